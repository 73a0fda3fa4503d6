/*
 * Keeps the panel's two buttons in step with a list of registered ids. Init attaches the actions
 * and disables both buttons; each UpdateRegister then enables one and disables the other.
 * CanRegister and CanCancel read the state back from the buttons themselves, with no separate
 * flag.
 */
#include "ui/widgets/RegisterPanel.h"

#include <algorithm>
#include <utility>

#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"

// False also for a missing entry or one without a uiButton.
bool RegisterPanel::Usable(const TabButtonUI* button) {
  const platform::Button* b = button ? button->uiButton.get() : nullptr;
  return b && b->interactable();
}

void RegisterPanel::Enable(TabButtonUI* button, bool on) {
  if (!button) return;
  if (BlockInteractable* block = button->blockInteractable.get()) {
    if (on)
      block->Enable(true);
    else
      block->Disable(true);
  }
  if (platform::Button* b = button->uiButton.get()) b->SetInteractable(on);
}

void RegisterPanel::Init(std::function<void()> registerAction, std::function<void()> unregisterAction) {
  const auto bind = [](TabButtonUI* button, std::function<void()> action) {
    platform::Button* b = button ? button->uiButton.get() : nullptr;
    if (b && action) b->onClick.AddListener(std::move(action));
  };
  bind(buttonCancel.get(), std::move(unregisterAction));
  bind(buttonRegister.get(), std::move(registerAction));
  Enable(buttonCancel.get(), false);
  Enable(buttonRegister.get(), false);
}

void RegisterPanel::OnLoad(int32_t arenaCost) {
  if (platform::Text* t = cost.get()) t->SetText(arenaCost == -1 ? std::string("??") : std::to_string(arenaCost));
}

// Looks for myId as an exact match: for the players "a" and "b" and the id "b" the number is 2,
// Cancel is enabled and Register disabled. Without a list the number is blank rather than 0.
void RegisterPanel::UpdateRegister(const std::vector<std::string>* players, const std::string& myId) {
  if (!players) {
    if (platform::Text* t = numberOfRegister.get()) t->SetText("");
    Enable(buttonCancel.get(), false);
    Enable(buttonRegister.get(), true);
    return;
  }
  if (platform::Text* t = numberOfRegister.get()) {
    IUIManager* ui = platform::Service<IUIManager>::Get();
    t->SetText((ui ? ui->GetDialog(kRegisteredDialog) : std::string()) + std::to_string(players->size()));
  }
  const bool registered = std::find(players->begin(), players->end(), myId) != players->end();
  Enable(buttonCancel.get(), registered);
  Enable(buttonRegister.get(), !registered);
}
