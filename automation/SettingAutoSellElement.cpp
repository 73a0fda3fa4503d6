/*
 * Gives the automation list tabs access to their row widgets and wires their action bar. Rows hand
 * out only toggles that have a widget, so callers can use `toggle->toggle` unchecked. In the
 * action bar, AddEventToButtons attaches the actions, SetState decides which may be pressed, and
 * IsActive reads that state back from the button.
 */
#include "automation/SettingAutoSellElement.h"

#include <utility>

#include "platform/widgets/Selectable.h"
#include "ui/BaseView.h"

namespace BM = KDR::DataModels::BaseModels;

void SettingAutoSellToggle::OnValidate() {
  if (!toggle) toggle = gameObject().GetComponent<platform::Toggle>();
}

void SettingAutoMergeDropdown::OnValidate() {
  if (!dropdown) dropdown = gameObject().GetComponent<platform::Dropdown>();
}

void SettingAutoSellElement::AddInitEvent(std::function<void(bool isOn, platform::Toggle* widget)> onCheckPermission) {
  for (const platform::Ref<platform::Toggle>& ref : toggles) {
    platform::Toggle* widget = ref.get();
    if (!widget) continue;
    // Switched off before this listener is added and without an event, so the reset never asks for
    // permission.
    widget->SetIsOnWithoutNotify(false);
    // Each listener keeps its own copy of the callback and its widget, which lets the callback
    // tell which toggle changed and set it back.
    widget->onValueChanged.AddListener([onCheckPermission, widget](bool isOn) {
      if (onCheckPermission) onCheckPermission(isOn, widget);
    });
  }
}

std::vector<SettingAutoSellToggle*> SettingAutoSellElement::Toggles() const {
  std::vector<SettingAutoSellToggle*> out;
  out.reserve(settingToggle.size());
  for (const platform::Ref<SettingAutoSellToggle>& ref : settingToggle)
    if (SettingAutoSellToggle* toggle = ref.get(); toggle && toggle->toggle) out.push_back(toggle);
  return out;
}

SettingAutoSellToggle* SettingAutoSellElement::ToggleOf(BM::RareType rareType) const {
  for (const platform::Ref<SettingAutoSellToggle>& ref : settingToggle)
    if (SettingAutoSellToggle* toggle = ref.get(); toggle && toggle->toggle && toggle->rareType == rareType)
      return toggle;
  return nullptr;
}

std::vector<SettingAutoMergeDropdown*> SettingAutoSellElement::Dropdowns() const {
  return gameObject().GetComponentsInChildren<SettingAutoMergeDropdown>(true);
}

void AutomationActionButtons::AddEventToButtons(std::function<void()> onEnableAll, std::function<void()> onDisableAll,
                                                std::function<void()> save, std::function<void()> discard) {
  const auto bind = [](TabButtonUI* button, std::function<void()> action) {
    // An empty action leaves its button unbound. Earlier listeners stay in place, so a second call
    // with the same actions would run each twice per click.
    if (!button || !button->uiButton || !action) return;
    button->uiButton->onClick.AddListener(std::move(action));
  };
  bind(enableAllButton.get(), std::move(onEnableAll));
  bind(disableAllButton.get(), std::move(onDisableAll));
  bind(saveButton.get(), std::move(save));
  bind(discardChangeButton.get(), std::move(discard));
}

void AutomationActionButtons::SetState(bool canEnableAll, bool canDisableAll, bool canSave, bool canDiscard) {
  // Button and blocker change together so that look and behaviour agree; either may be missing.
  const auto set = [](TabButtonUI* button, bool on) {
    if (!button) return;
    if (button->uiButton) button->uiButton->SetInteractable(on);
    if (BlockInteractable* block = button->blockInteractable.get()) {
      if (on)
        block->Enable(true);
      else
        block->Disable(true);
    }
  };
  set(enableAllButton.get(), canEnableAll);
  set(disableAllButton.get(), canDisableAll);
  set(saveButton.get(), canSave);
  set(discardChangeButton.get(), canDiscard);
}

bool AutomationActionButtons::IsActive(const TabButtonUI* button) {
  return button && button->uiButton && button->uiButton->interactable();
}
