#pragma once
// The window in which a player types a gift code. The server decides what the code grants; the
// window sends it in upper case and lets one request through every ten seconds.
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/IGiftcodeWindow.h"

namespace platform {
class InputField;
}

class GiftcodeView : public BaseView, public IGiftcodeWindow {
 public:
  static constexpr float kCooldownSeconds = 10.0f;

  platform::Ref<platform::InputField> inputField;
  float cooldown = 0;

  void Reload();
  void OnClickRequestGiftcode();
  // The redeem reply: accepted (the cooldown ends, the window closes) or refused.
  void OnSuccess() override;
  void OnFail() override;
  void OnManagerReload() override;

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
};
