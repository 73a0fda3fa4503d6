#pragma once
// The new-player protection timer and its end-protection buttons; hidden without protection and in
// the beginner land.
#include <string>

#include "hud/framework/HUDElement.h"
#include "platform/widgets/Selectable.h"
#include "ui/UIElementHost.h"

class HUDProtectionElement : public HUDElement {
 public:
  // Holds the `Time` text and the `Parent` object.
  platform::Ref<UIElementHost> protectionUI;
  platform::Ref<platform::Button> endProtectionButton;
  platform::Ref<platform::Button> endProtectionButtonMinimize;

  void EnableProtection();
  void DisableProtection();
  void SetEndProtectionButtonActive(bool active);

 protected:
  void OnInitialize() override;
  void OnRefresh() override;

 private:
  void ShowTimer(bool visible);
  std::string stringBuilder_;
};
