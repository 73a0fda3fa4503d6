/*
 * Fills the panel through optional widget references: Bind attaches the callbacks, and
 * UpdateRegister later decides which button accepts input.
 */
#include "arenas/ui/ArenaRegisterPanel.h"

void ArenaRegisterPanel::Bind(std::function<void()> onRegister, std::function<void()> onCancel) {
  if (platform::Button* b = registerButton.get()) {
    b->SetInteractable(false);
    // An empty callback is skipped here, because invoking an empty std::function on a click would
    // throw.
    if (onRegister) b->onClick.AddListener(std::move(onRegister));
  }
  if (platform::Button* b = cancelButton.get()) {
    b->SetInteractable(false);
    if (onCancel) b->onClick.AddListener(std::move(onCancel));
  }
}

void ArenaRegisterPanel::SetCost(int32_t value) {
  // Only -1 is special: 0 prints "0" and -2 prints "-2".
  if (platform::Text* t = costText.get()) t->SetText(value == -1 ? std::string("??") : std::to_string(value));
}

void ArenaRegisterPanel::UpdateRegister(const std::string& label, std::size_t count, bool registered) {
  if (platform::Text* t = registeredText.get()) {
    std::string text = label;
    text += std::to_string(count);
    t->SetText(text);
  }
  // The two buttons take opposite values of the same flag.
  if (platform::Button* b = registerButton.get()) b->SetInteractable(!registered);
  if (platform::Button* b = cancelButton.get()) b->SetInteractable(registered);
}
