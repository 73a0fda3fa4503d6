#pragma once
// The gift code window (`GiftcodeView`, session/): told the server's answer to a code. Found through
// IUIManager::FindViewWith.
class IGiftcodeWindow {
 public:
  virtual ~IGiftcodeWindow() = default;
  // Accepted: the cooldown ends and the window closes.
  virtual void OnSuccess() = 0;
  // Refused: the refusal notice.
  virtual void OnFail() = 0;
};
