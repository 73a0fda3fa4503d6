#pragma once
// The local player's remaining new-player protection as "HH:MM:SS" (more hour digits past 99),
// hidden without protection and in the beginner land. Its owner drives the updates.
#include <string>

#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Component.h"
#include "ui/UIElementHost.h"

class ProtectionTimeUI : public platform::Component {
 public:
  platform::Ref<UIElementHost> protectionUi;  // the text (`Time`) and the root object (`Parent`)
  bool usingOwnUpdate = false;
  float updatePerSecond = 1;
  float timer = 0;

  void Init(ILocalPlayer* myCharacter);
  void UpdateProtectionTime(ILocalPlayer* myCharacter);
  static std::string FormatProtectionTime(float seconds);

 private:
  bool initialized_ = false;
  std::string stringBuilder_;
};
