#pragma once
// The jail unlock window (`UnlockJailView`). The UI manager finds and opens it by this interface.
class IUnlockJailWindow {
 public:
  virtual ~IUnlockJailWindow() = default;
};
