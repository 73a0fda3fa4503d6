#pragma once
// The registration panel of the arena windows: the price, the number registered, and the register
// and cancel buttons, one of which is open at a time. Both stay blocked until the first update.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

class ArenaRegisterPanel : public platform::Component {
 public:
  platform::Ref<platform::Text> costText;
  platform::Ref<platform::Text> registeredText;
  platform::Ref<platform::Button> registerButton;
  platform::Ref<platform::Button> cancelButton;

  void Bind(std::function<void()> onRegister, std::function<void()> onCancel);
  // "??" for a price of -1 (no price known).
  void SetCost(int32_t value);
  // `label` followed by the count; the cancel button opens for a registered player, else the
  // register button.
  void UpdateRegister(const std::string& label, std::size_t count, bool registered);
  bool CanRegister() const { return registerButton && registerButton->interactable(); }
  bool CanCancel() const { return cancelButton && cancelButton->interactable(); }
  std::string RegisteredText() const { return registeredText ? registeredText->text() : std::string(); }
};
