#pragma once
// The widgets the automation window's list tabs share: one rarity toggle, one level drop-down, a
// setting row (an item id with its rarity toggles, dimmed as a group) and the bar of the four list
// actions. The layout places them; the panels find the toggles and drop-downs below their rows.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/ModelEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Toggle.h"
#include "ui/TabButtonUI.h"

class SettingAutoSellToggle : public platform::Component {
 public:
  int32_t ingredientId = 0;
  platform::Ref<platform::Toggle> toggle;
  KDR::DataModels::BaseModels::RareType rareType = KDR::DataModels::BaseModels::RareType::Common;

  // The toggle widget of this object when none was given.
  void OnValidate();
  bool isOn() const { return toggle && toggle->isOn(); }
  // Set from code: no change event.
  void SetQuietly(bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
  }
};

class SettingAutoMergeDropdown : public platform::Component {
 public:
  // The chosen level; below 1 stands for the first option.
  int32_t level = 0;
  platform::Ref<platform::Dropdown> dropdown;
  KDR::DataModels::BaseModels::RareType rareType = KDR::DataModels::BaseModels::RareType::Common;

  void OnValidate();
};

class SettingAutoSellElement : public platform::Component {
 public:
  platform::Ref<platform::CanvasGroup> group;
  platform::Ref<SettingAutoSellToggle> common, rare, epic, legend;
  // The row's toggle widgets for the permission hook; each carries its rarity toggle on its object.
  std::vector<platform::Ref<platform::Toggle>> toggles;
  std::vector<platform::Ref<SettingAutoSellToggle>> settingToggle;
  int32_t intId = 0;

  // The permission hook: every widget of `toggles` starts off and asks the callback on each change,
  // before any handler added later.
  void AddInitEvent(std::function<void(bool isOn, platform::Toggle* widget)> onCheckPermission);
  // The rarity toggles with a widget, in list order.
  std::vector<SettingAutoSellToggle*> Toggles() const;
  // The first toggle of a rarity with a widget; null without one.
  SettingAutoSellToggle* ToggleOf(KDR::DataModels::BaseModels::RareType rareType) const;
  // The level drop-downs below the row, inactive ones included.
  std::vector<SettingAutoMergeDropdown*> Dropdowns() const;
  void SetOpacity(float alpha) {
    if (group) group->SetAlpha(alpha);
  }
};

// The bar of the list tabs: enable all, disable all, save and discard.
class AutomationActionButtons : public platform::Component {
 public:
  platform::Ref<TabButtonUI> enableAllButton, disableAllButton, saveButton, discardChangeButton;

  void AddEventToButtons(std::function<void()> onEnableAll, std::function<void()> onDisableAll,
                         std::function<void()> save, std::function<void()> discard);
  void SetState(bool canEnableAll, bool canDisableAll, bool canSave, bool canDiscard);
  // Whether the button may be pressed (false for a missing one).
  static bool IsActive(const TabButtonUI* button);
};
