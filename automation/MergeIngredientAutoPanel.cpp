/*
 * Moves auto-merge rules between the client's copy of the settings, the widgets of the tab and the
 * element list that gets saved. Loading writes the copy into the widgets and a build reads the
 * widgets back, so the widgets hold the draft. Initialisation collects the rows and wires their
 * events; from then on a change handler either marks the draft dirty or puts the widget back when
 * the player may not change it. Code that sets widgets does so without notification, and loads and
 * bulk edits also raise suppressServerSync, which the change handlers test before acting.
 */
#include "automation/MergeIngredientAutoPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/utils/Numeric.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Debug.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;

namespace {

bool ContainsIgnoringCase(const std::string& text, std::string_view part) {
  // The casts to unsigned char are needed because std::tolower is undefined for negative values,
  // which the bytes of a non-ASCII object name can be.
  const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

// Brings a level into 1..10, so the 0 that GetValue gives for a key without an element reads as
// level 1.
int32_t ClampLevel(int32_t level) { return std::clamp(level, 1, 10); }

// NaN and infinity have no whole number to convert to and become 0; the callers clamp or snap that
// 0 to level 1.
int32_t NearestWhole(float value) { return std::isfinite(value) ? KDR::Numeric::RoundToInt(value) : 0; }

}  // namespace

// ---- levels

int32_t MergeIngredientAutoPanel::GetDropdownIndexByLevel(int32_t level) {
  int32_t best = 0;
  // The strict comparison keeps the earlier entry on a tie: level 3 is 2 away from both 1 and 5
  // and stays at index 0, while level 8 is 3 from 5 but 2 from 10 and gives index 2.
  for (int32_t i = 1; i < static_cast<int32_t>(Levels.size()); ++i)
    if (std::abs(Levels[static_cast<std::size_t>(i)] - level) <
        std::abs(Levels[static_cast<std::size_t>(best)] - level))
      best = i;
  return best;
}

// Snaps instead of clamping, so the result is always an entry of Levels: 7 gives 5, 40 gives 10,
// and 0 or less gives 1.
int32_t MergeIngredientAutoPanel::GetValidLevel(int32_t level) {
  return Levels[static_cast<std::size_t>(GetDropdownIndexByLevel(level))];
}

// A value that is not finite falls back to the lowest entry. Otherwise rounding comes before
// snapping: 7.6 becomes 8, which shows as 10.
int32_t MergeIngredientAutoPanel::LevelOfStoredValue(float value) {
  return GetValidLevel(std::isfinite(value) ? KDR::Numeric::RoundToInt(value) : Levels[0]);
}

void MergeIngredientAutoPanel::ConfigureLevelDropdownOptions(SettingAutoMergeDropdown& dropdown) {
  platform::Dropdown* widget = dropdown.dropdown.get();
  if (!widget) return;
  // Initialisation may run more than once; without clearing, the three levels would be appended
  // again and an index past the first three would no longer match Levels.
  widget->ClearOptions();
  std::vector<std::string> texts;
  for (int32_t level : Levels) texts.push_back(std::to_string(level));
  widget->AddOptions(texts);
  // Set without notification so that configuring is not mistaken for the player's choice. A level
  // below 1 selects the first option, and dropdown.level itself is left as it is.
  widget->SetValueWithoutNotify(GetDropdownIndexByLevel(dropdown.level < 1 ? Levels[0] : dropdown.level));
  widget->RefreshShownValue();
}

void MergeIngredientAutoPanel::SetDropdownLevel(SettingAutoMergeDropdown& dropdown, int32_t level) {
  // The snapped level is kept even when there is no widget. OnRowLevelChanged falls back on this
  // field as the last accepted level when the row has no usable id or there is no data.
  dropdown.level = GetValidLevel(level);
  if (platform::Dropdown* widget = dropdown.dropdown.get()) {
    widget->SetValueWithoutNotify(GetDropdownIndexByLevel(dropdown.level));
    widget->RefreshShownValue();
  }
}

// Reads the widget and not dropdown.level, because a choice by the player reaches the widget first
// and is copied to the field only once it is permitted.
int32_t MergeIngredientAutoPanel::GetDropdownLevel(const SettingAutoMergeDropdown& dropdown) {
  const platform::Dropdown* widget = dropdown.dropdown.get();
  if (!widget) return 1;
  // Keeps the array access in range for an index such as -1 or 3.
  const int index = std::clamp(widget->value(), 0, static_cast<int>(Levels.size()) - 1);
  return Levels[static_cast<std::size_t>(index)];
}

// The first drop-down of the rarity decides; a row without one for that rarity yields level 1.
int32_t MergeIngredientAutoPanel::GetLevelForRarity(const SettingAutoSellElement& row, RareType rarity) {
  for (const SettingAutoMergeDropdown* dropdown : row.Dropdowns())
    if (dropdown->rareType == rarity) return ClampLevel(GetDropdownLevel(*dropdown));
  return 1;
}

// ---- rows

void MergeIngredientAutoPanel::EnsureAllowedIngredientSettings() {
  for (SettingAutoSellElement* row : gameObject().GetComponentsInChildren<SettingAutoSellElement>(true)) {
    // Rows with id 0 or below stay out of the list; the event row has id 0 and is held separately
    // in toggleEventItem.
    if (row->intId <= 0) continue;
    // Rows already in the list are not added again, so this can be called before each load or bulk
    // edit. A row held twice would put its elements into the saved list twice.
    const bool held = std::any_of(allowedIngredientSettings.begin(), allowedIngredientSettings.end(),
                                  [row](const platform::Ref<SettingAutoSellElement>& r) { return r.get() == row; });
    if (!held) allowedIngredientSettings.emplace_back(row);
  }
}

SettingAutoSellElement* MergeIngredientAutoPanel::EnsureEventItemSetting() {
  // Only a successful search is remembered. While no row matches, each call walks the children
  // again and logs the warning again.
  if (toggleEventItem) return toggleEventItem.get();
  for (SettingAutoSellElement* row : gameObject().GetComponentsInChildren<SettingAutoSellElement>(true)) {
    const std::string& name = row->gameObject().name();
    // Both conditions must hold: the id alone could match a row that was never given one, and the
    // name alone could match an ingredient row.
    if (row->intId == 0 && (ContainsIgnoringCase(name, "EventItem") || ContainsIgnoringCase(name, "Event Item"))) {
      toggleEventItem = row;
      return row;
    }
  }
  platform::Debug::LogWarning(
      "[MergeIngredientAutoPanel] Không tìm thấy Row_EventItem để bind event ingredient setting");
  return nullptr;
}

SettingAutoSellElement* MergeIngredientAutoPanel::RowAbove(const platform::Component* widget) {
  return widget ? widget->gameObject().GetComponentInParent<SettingAutoSellElement>() : nullptr;
}

// Wires one row's widgets to the handlers of its kind. The eventRow flag is captured by each
// listener and later decides which setting kinds and which item id a refused change is restored
// from.
void MergeIngredientAutoPanel::RegisterRow(SettingAutoSellElement& row, bool eventRow) {
  std::vector<SettingAutoSellToggle*> toggles;
  for (const auto& ref : row.settingToggle)
    if (ref) toggles.push_back(ref.get());
  // The search among the children is used only if the row's own list is empty; a list holding
  // nothing but null references leaves no toggles to wire.
  if (row.settingToggle.empty()) toggles = row.gameObject().GetComponentsInChildren<SettingAutoSellToggle>(true);
  for (SettingAutoSellToggle* toggle : toggles) {
    if (!toggle->toggle) continue;
    // Clearing first keeps a repeated Initialize from running the handler twice per click. It
    // removes every listener on the widget, unlike the three head switches, where only this
    // panel's own listener is replaced.
    toggle->toggle->onValueChanged.RemoveAllListeners();
    platform::Ref<SettingAutoSellToggle> kept(toggle);
    toggle->toggle->onValueChanged.AddListener([this, kept, eventRow](bool isOn) {
      if (eventRow)
        OnEventItemToggleChanged(isOn, kept.get());
      else
        OnAllowedIngredientToggleChanged(isOn, kept.get());
    });
  }
  for (SettingAutoMergeDropdown* dropdown : row.Dropdowns()) {
    if (!dropdown->dropdown) continue;
    // The options must be in place before the listener is of use, since GetDropdownLevel
    // translates the chosen index through Levels.
    ConfigureLevelDropdownOptions(*dropdown);
    dropdown->dropdown->onValueChanged.RemoveAllListeners();
    platform::Ref<SettingAutoMergeDropdown> kept(dropdown);
    dropdown->dropdown->onValueChanged.AddListener([this, kept, eventRow](int index) {
      if (eventRow)
        OnEventItemLevelChanged(kept.get(), index);
      else
        OnAllowedIngredientLevelChanged(kept.get(), index);
    });
  }
}

// ---- initialisation and loading

void MergeIngredientAutoPanel::Initialize(std::function<void(int32_t)> onNavigationToShop,
                                          std::function<void()> onConfirm, std::function<void()> enableAll,
                                          std::function<void()> disableAll, std::function<void()> save,
                                          std::function<void()> discard) {
  // The panel is active while it is being wired and ends up hidden, whatever its state was before
  // the call.
  gameObject().SetActive(true);
  InitializeCallbacks(std::move(onNavigationToShop), std::move(onConfirm), std::move(enableAll), std::move(disableAll),
                      std::move(save), std::move(discard));
  // Exactly one handler of ours on each switch, however often this runs.
  const auto bind = [this](platform::Toggle* toggle, platform::UIListenerId& id,
                           void (MergeIngredientAutoPanel::*f)(bool)) {
    if (!toggle) return;
    // The stored id lets a second run remove just the handler added by the first and leave
    // listeners from elsewhere in place.
    if (id) toggle->onValueChanged.RemoveListener(id);
    id = toggle->onValueChanged.AddListener([this, f](bool on) { (this->*f)(on); });
  };
  bind(toggleOnOffAutoMerge.get(), masterListener_, &MergeIngredientAutoPanel::OnClickAutoMerge);
  bind(toggleMixIngredient.get(), mixListener_, &MergeIngredientAutoPanel::OnToggleMixIngredientChange);
  bind(toggleMixRarity.get(), mixRarityListener_, &MergeIngredientAutoPanel::OnToggleMergeWhenFullBagChange);
  // Rows must be collected before the loop below, because a row missing from the list would get no
  // listeners.
  EnsureAllowedIngredientSettings();
  for (const auto& row : allowedIngredientSettings)
    if (row) RegisterRow(*row, false);
  if (SettingAutoSellElement* row = EnsureEventItemSetting()) RegisterRow(*row, true);
  gameObject().SetActive(false);
}

void MergeIngredientAutoPanel::LoadSetting() {
  const ClientAutomationData* data = source->DataForLoad("[SettingAutoPanel] LoadSetting");
  // Without data nothing is touched: the widgets and the dirty mark keep their state.
  if (!data) return;
  suppressServerSync = true;
  SetQuietly(toggleOnOffAutoMerge.get(), data->IsEnabled(AutoType::AutoMergeIngredient));
  SetQuietly(toggleMixIngredient.get(), data->IsEnabled(AutoType::MixIngredient));
  SetQuietly(toggleMixRarity.get(), data->IsEnabled(AutoType::MixRarity));
  EnsureAllowedIngredientSettings();
  for (const auto& row : allowedIngredientSettings) {
    // The same test is used in BuildDraftElements, so a row that is not loaded is not saved
    // either.
    if (!row || row->intId < 1 || row->settingToggle.empty()) continue;
    for (SettingAutoSellToggle* t : row->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoMergeAllowedIngredient, row->intId, t->rareType));
    // A level never stored comes back as 0 and is shown as 1; a stored 6 passes the clamp
    // unchanged and is snapped to 5.
    for (SettingAutoMergeDropdown* d : row->Dropdowns())
      SetDropdownLevel(
          *d,
          ClampLevel(NearestWhole(data->GetValue(AutoType::AutoMergeAllowedIngredientLevel, row->intId, d->rareType))));
  }
  if (SettingAutoSellElement* row = EnsureEventItemSetting(); row && !row->settingToggle.empty()) {
    // The event item is not keyed by its own id: its rules lie under item id 0, one per rarity.
    for (SettingAutoSellToggle* t : row->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoMergeAllowedEventItem, EventItemWildcardId, t->rareType));
    for (SettingAutoMergeDropdown* d : row->Dropdowns())
      SetDropdownLevel(*d, ClampLevel(NearestWhole(data->GetValue(AutoType::AutoMergeAllowedEventItemLevel,
                                                                  EventItemWildcardId, d->rareType))));
  }
  suppressServerSync = false;
  // Comes after all widgets are set and before the buttons are refreshed, since the bar is given
  // the dirty mark.
  SetDirty(false);
  LoadEventIcon(iconEventItem.get(), kIconSuffix);
  RefreshActionButtons();
}

// ---- the player's changes

bool MergeIngredientAutoPanel::HasPermissionAutoMerge() {
  if (!source->HasPlayer()) return false;
  if (!HasMergeBonus()) {
    NotifyTwoButtons(NoMixBonusDialog);
    NavigateToShop(VipBonusType::AutoMerge);
    return false;
  }
  return !source->IsInBeginnerLand();
}

void MergeIngredientAutoPanel::OnClickAutoMerge(bool isOn) {
  if (suppressServerSync) return;
  if (!source->HasPlayer()) {
    SetQuietly(toggleOnOffAutoMerge.get(), false);
  } else if (isOn && !HasMergeBonus()) {
    // Only switching on needs the bonus. A player who has lost it can still switch auto-merge off,
    // and that counts as an edit of the draft.
    NotifyOk(NoMergeBonusDialog);
    SetQuietly(toggleOnOffAutoMerge.get(), false);
    NavigateToShop(VipBonusType::AutoMerge);
  } else {
    SetDirty(true);
  }
  RefreshActionButtons();
}

void MergeIngredientAutoPanel::OnMixChange(platform::Toggle* toggle, bool isOn) {
  if (suppressServerSync) return;
  if (!source->HasPlayer() || !source->IsDataInitialized() || !source->HasAutoPlay() || !source->Data()) return;
  if (isOn && !HasMergeBonus()) {
    // The toggle has already flipped when this runs, so a refusal has to turn it back, quietly, or
    // this handler would be entered again.
    SetQuietly(toggle, false);
    NotifyOk(NoMixBonusDialog);
    NavigateToShop(VipBonusType::AutoMerge);
  } else {
    SetDirty(true);
  }
  RefreshActionButtons();
}

void MergeIngredientAutoPanel::OnToggleMixIngredientChange(bool isOn) { OnMixChange(toggleMixIngredient.get(), isOn); }

void MergeIngredientAutoPanel::OnToggleMergeWhenFullBagChange(bool isOn) { OnMixChange(toggleMixRarity.get(), isOn); }

// A row's change without the permission goes back to the stored rule: kind 39/40 under the row's
// id for the allowed rows, 41/42 under the wildcard for the event row.
void MergeIngredientAutoPanel::OnRowToggleChanged(SettingAutoSellToggle* toggle, bool eventRow) {
  if (suppressServerSync || !toggle || !toggle->toggle) return;
  if (!HasPermissionAutoMerge()) {
    const SettingAutoSellElement* row = eventRow ? nullptr : RowAbove(toggle);
    const ClientAutomationData* data = source->Data();
    // Without a row above it or with an id below 1, the toggle has no stored rule to return to and
    // is turned off.
    const bool keyed = eventRow || (row && row->intId > 0);
    const int32_t itemId = eventRow ? EventItemWildcardId : (row ? row->intId : 0);
    const AutoType kind = eventRow ? AutoType::AutoMergeAllowedEventItem : AutoType::AutoMergeAllowedIngredient;
    toggle->SetQuietly(keyed && data && data->IsEnabled(kind, itemId, toggle->rareType));
  } else {
    SetDirty(true);
  }
  RefreshActionButtons();
}

void MergeIngredientAutoPanel::OnRowLevelChanged(SettingAutoMergeDropdown* dropdown, bool eventRow) {
  if (suppressServerSync || !dropdown || !dropdown->dropdown) return;
  if (!HasPermissionAutoMerge()) {
    const SettingAutoSellElement* row = eventRow ? nullptr : RowAbove(dropdown);
    const ClientAutomationData* data = source->Data();
    const bool keyed = eventRow || (row && row->intId > 0);
    const int32_t itemId = eventRow ? EventItemWildcardId : (row ? row->intId : 0);
    const AutoType kind =
        eventRow ? AutoType::AutoMergeAllowedEventItemLevel : AutoType::AutoMergeAllowedIngredientLevel;
    // The widget already shows the refused choice while dropdown->level still holds the earlier
    // one. With 5 stored and 10 chosen, the drop-down goes back to 5.
    const int32_t stored =
        keyed && data ? NearestWhole(data->GetValue(kind, itemId, dropdown->rareType)) : dropdown->level;
    SetDropdownLevel(*dropdown, ClampLevel(stored));
  } else {
    // An accepted choice is copied from the widget into the field, so a later refusal can return
    // to it.
    dropdown->level = GetDropdownLevel(*dropdown);
    SetDirty(true);
  }
  RefreshActionButtons();
}

void MergeIngredientAutoPanel::OnAllowedIngredientToggleChanged(bool isOn, SettingAutoSellToggle* toggle) {
  (void)isOn;
  OnRowToggleChanged(toggle, false);
}

void MergeIngredientAutoPanel::OnEventItemToggleChanged(bool isOn, SettingAutoSellToggle* toggle) {
  (void)isOn;
  OnRowToggleChanged(toggle, true);
}

void MergeIngredientAutoPanel::OnAllowedIngredientLevelChanged(SettingAutoMergeDropdown* dropdown, int index) {
  (void)index;
  OnRowLevelChanged(dropdown, false);
}

void MergeIngredientAutoPanel::OnEventItemLevelChanged(SettingAutoMergeDropdown* dropdown, int index) {
  (void)index;
  OnRowLevelChanged(dropdown, true);
}

// ---- bulk operations and the draft

void MergeIngredientAutoPanel::ForEachRowToggle(const std::function<void(SettingAutoSellToggle&)>& action) {
  // Reaches only the row toggles, so selecting or deselecting all leaves the master switch, the
  // two mix toggles and the levels alone.
  for (const auto& row : allowedIngredientSettings)
    if (row)
      for (SettingAutoSellToggle* t : row->Toggles()) action(*t);
  if (SettingAutoSellElement* row = EnsureEventItemSetting())
    for (SettingAutoSellToggle* t : row->Toggles()) action(*t);
}

void MergeIngredientAutoPanel::SelectAllDraft() {
  EnsureAllowedIngredientSettings();
  // Checked once before the loop, so a refusal changes no toggle and shows a single dialog.
  if (!HasMergeBonus()) {
    NotifyTwoButtons(NoMixBonusDialog);
    NavigateToShop(VipBonusType::AutoMerge);
    return;
  }
  suppressServerSync = true;
  ForEachRowToggle([](SettingAutoSellToggle& t) { t.SetQuietly(true); });
  suppressServerSync = false;
  SetDirty(true);
  RefreshActionButtons();
}

// Needs no bonus, in line with the head switches, which can also be turned off without it.
void MergeIngredientAutoPanel::DeselectAllDraft() {
  EnsureAllowedIngredientSettings();
  suppressServerSync = true;
  ForEachRowToggle([](SettingAutoSellToggle& t) { t.SetQuietly(false); });
  suppressServerSync = false;
  SetDirty(true);
  RefreshActionButtons();
}

// Unlike DeselectAllDraft this also turns off the three head switches and leaves the draft clean,
// so the cleared state is not offered as a change. Levels keep their last choice.
void MergeIngredientAutoPanel::ClearSettings() {
  SetQuietly(toggleMixIngredient.get(), false);
  SetQuietly(toggleMixRarity.get(), false);
  SetQuietly(toggleOnOffAutoMerge.get(), false);
  suppressServerSync = true;
  ForEachRowToggle([](SettingAutoSellToggle& t) { t.SetQuietly(false); });
  suppressServerSync = false;
  SetDirty(false);
  RefreshActionButtons();
}

AutomationCommands::ElementList MergeIngredientAutoPanel::BuildDraftElements() const {
  AutomationCommands::ElementList out;
  // Each element is a new object, so changing the widgets afterwards does not alter a list already
  // built.
  const auto add = [&out](AutoType kind, float value, int32_t itemId, RareType rarity) {
    out.push_back(std::make_shared<BM::AutoSettingElement>(kind, value, itemId, rarity));
  };
  // Item id -1 and Common are the defaults of IsEnabled, so LoadSetting finds these elements again
  // without naming them. A missing toggle is written as 0.
  const auto head = [&](AutoType kind, const platform::Ref<platform::Toggle>& toggle) {
    add(kind, toggle && toggle->isOn() ? 1.0f : 0.0f, -1, RareType::Common);
  };
  head(AutoType::AutoMergeIngredient, toggleOnOffAutoMerge);
  head(AutoType::MixIngredient, toggleMixIngredient);
  head(AutoType::MixRarity, toggleMixRarity);
  for (const auto& row : allowedIngredientSettings) {
    if (!row || row->intId < 1 || row->settingToggle.empty()) continue;
    // Every toggle gives two elements, also when it is off, so its level is not lost. For id 7,
    // Common, switched on at level 5, these are the rule with value 1 and the level with value 5,
    // both under item 7 and Common.
    for (const SettingAutoSellToggle* t : row->Toggles()) {
      add(AutoType::AutoMergeAllowedIngredient, t->isOn() ? 1.0f : 0.0f, row->intId, t->rareType);
      add(AutoType::AutoMergeAllowedIngredientLevel, static_cast<float>(GetLevelForRarity(*row, t->rareType)),
          row->intId, t->rareType);
    }
  }
  // A build never searches: the event row is the one found at initialisation or load.
  if (const SettingAutoSellElement* row = toggleEventItem.get(); row && !row->settingToggle.empty())
    for (const SettingAutoSellToggle* t : row->Toggles()) {
      add(AutoType::AutoMergeAllowedEventItem, t->isOn() ? 1.0f : 0.0f, EventItemWildcardId, t->rareType);
      add(AutoType::AutoMergeAllowedEventItemLevel, static_cast<float>(GetLevelForRarity(*row, t->rareType)),
          EventItemWildcardId, t->rareType);
    }
  return out;
}

// ---- the server's single updates (applied to a dirty draft too, without touching its mark)

void MergeIngredientAutoPanel::OnSettingUpdated(const BM::AutoSettingElement& element) {
  // Switches travel as floats, 1 for on and 0 for off; the threshold lies halfway between.
  const bool on = element.value > 0.5f;
  switch (element.autoType) {
    case AutoType::AutoMergeIngredient: SetQuietly(toggleOnOffAutoMerge.get(), on); break;
    case AutoType::MixIngredient: SetQuietly(toggleMixIngredient.get(), on); break;
    case AutoType::MixRarity: SetQuietly(toggleMixRarity.get(), on); break;
    case AutoType::AutoMergeAllowedIngredientLevel: {
      if (element.itemId <= 0) break;
      for (const auto& row : allowedIngredientSettings) {
        if (!row || row->intId != element.itemId) continue;
        const auto dropdowns = row->Dropdowns();
        const auto it = std::find_if(dropdowns.begin(), dropdowns.end(), [&](const SettingAutoMergeDropdown* d) {
          return d->rareType == element.rareType;
        });
        // A row with the right id but no drop-down of this rarity does not end the search, as
        // another row may carry the same id.
        if (it == dropdowns.end()) continue;
        suppressServerSync = true;
        // No clamp is needed because SetDropdownLevel snaps to Levels: 12 shows as 10 and 0 as 1.
        SetDropdownLevel(**it, NearestWhole(element.value));
        suppressServerSync = false;
        break;
      }
      break;
    }
    case AutoType::AutoMergeAllowedEventItem:
    case AutoType::AutoMergeAllowedEventItemLevel: {
      SettingAutoSellElement* row = EnsureEventItemSetting();
      // Event rules are accepted only under the wildcard id. This return also skips the button
      // refresh, since no widget was changed.
      if (element.itemId != EventItemWildcardId || !row) return;
      suppressServerSync = true;
      if (element.autoType == AutoType::AutoMergeAllowedEventItemLevel) {
        for (SettingAutoMergeDropdown* d : row->Dropdowns())
          if (d->rareType == element.rareType) {
            SetDropdownLevel(*d, NearestWhole(element.value));
            break;
          }
      } else if (SettingAutoSellToggle* t = row->ToggleOf(element.rareType)) {
        t->SetQuietly(on);
      }
      suppressServerSync = false;
      break;
    }
    case AutoType::MergeByRarity: return;
    default: return;
  }
  RefreshActionButtons();
}

void MergeIngredientAutoPanel::RefreshActionButtons() {
  AutomationActionButtons* bar = actionButtons.get();
  if (!bar) return;
  bool canEnable = false, canDisable = false;
  const auto count = [&](const SettingAutoSellElement* row) {
    if (!row || row->settingToggle.empty()) return;
    // One toggle that is off is enough to offer enabling, and one that is on to offer disabling; a
    // mixed set offers both.
    for (const SettingAutoSellToggle* t : row->Toggles()) (t->isOn() ? canDisable : canEnable) = true;
  };
  // With no ingredient rows the event row is not counted either, and both bulk buttons stay off.
  if (!allowedIngredientSettings.empty()) {
    for (const auto& row : allowedIngredientSettings) count(row.get());
    count(toggleEventItem.get());
  }
  bar->SetState(canEnable, canDisable, HasDirtyChanges(), HasDirtyChanges());
}
