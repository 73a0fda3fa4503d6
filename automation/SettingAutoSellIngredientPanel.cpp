/*
 * Edits auto-sell choices for ingredients and event items as a draft, with one toggle per rarity
 * in each row. Taps go through a shared hook to a permission check, which either marks the draft
 * dirty or switches the toggle back off. Loading, bulk actions and server updates set toggles
 * under suppressServerSync, so the handler does not take them for taps. The rows in settings are
 * the ones loaded and saved, while toggleSettingsIngredientT1 only tells which of them are free.
 */
#include "automation/SettingAutoSellIngredientPanel.h"

#include <algorithm>
#include <memory>

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;

void SettingAutoSellIngredientPanel::Initialize(std::function<void(int32_t)> onNavigationToShop,
                                                std::function<void()> onConfirm, std::function<void()> enableAll,
                                                std::function<void()> disableAll, std::function<void()> save,
                                                std::function<void()> discard) {
  InitializeCallbacks(std::move(onNavigationToShop), std::move(onConfirm), std::move(enableAll), std::move(disableAll),
                      std::move(save), std::move(discard));
  // One hook serves every row because the widget passed in identifies the toggle. It captures the
  // panel by plain pointer, so the panel must outlive the events.
  const auto hook = [this](bool isOn, platform::Toggle* widget) { OnToggleValueChangedWrapper(isOn, widget); };
  for (const auto& row : settings)
    if (row) row->AddInitEvent(hook);
  if (toggleEventItem) toggleEventItem->AddInitEvent(hook);
}

// Tests membership by object identity. A null row would match a null entry in the list, so callers
// check the row first.
bool SettingAutoSellIngredientPanel::IsFreeRow(const SettingAutoSellElement* row) const {
  return std::any_of(toggleSettingsIngredientT1.begin(), toggleSettingsIngredientT1.end(),
                     [row](const platform::Ref<SettingAutoSellElement>& r) { return r.get() == row; });
}

bool SettingAutoSellIngredientPanel::IsEventToggle(const SettingAutoSellToggle* toggle) const {
  if (!toggleEventItem || !toggle) return false;
  for (const auto& ref : toggleEventItem->settingToggle)
    if (ref.get() == toggle) return true;
  return false;
}

bool SettingAutoSellIngredientPanel::CanSelectFreeIngredientAutoSell() const {
  return source->HasPlayer() && !source->IsInBeginnerLand();
}

// Builds on the free rule, so the bonus does not help in the beginner land; the equipment tab's
// check of the same name lets a bonus holder through there.
bool SettingAutoSellIngredientPanel::CanUseVipAutoSell() const {
  return CanSelectFreeIngredientAutoSell() && source->HasBonus(VipBonusType::AutoSellIngredient);
}

void SettingAutoSellIngredientPanel::LoadSettings() {
  // Without a player or auto-play the data is treated as absent, and toggles and dirty flag stay
  // untouched.
  const ClientAutomationData* data = source->HasPlayer() && source->HasAutoPlay() ? source->Data() : nullptr;
  if (!data) return;
  suppressServerSync = true;
  // The row's intId is the item id of the setting. BuildDraftElements and the server update use
  // the same key, so the three must stay in step.
  for (const auto& row : settings)
    if (row)
      for (SettingAutoSellToggle* t : row->Toggles())
        t->SetQuietly(data->IsEnabled(AutoType::AutoSellIngredient, row->intId, t->rareType));
  if (toggleEventItem)
    for (SettingAutoSellToggle* t : toggleEventItem->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoSellEventItem, -1, t->rareType));
  suppressServerSync = false;
  // Must precede RefreshActionButtons, which passes the dirty flag on to the buttons.
  SetDirty(false);
  // Dimmed rows stay clickable; the free rows keep their look.
  const float opacity = source->HasBonus(VipBonusType::AutoSellIngredient) ? 1.0f : 0.3f;
  for (const auto& row : settings)
    if (row && !IsFreeRow(row.get())) row->SetOpacity(opacity);
  if (toggleEventItem) toggleEventItem->SetOpacity(opacity);
  LoadEventIcon(iconEventItem.get(), kIconSuffix);
  RefreshActionButtons();
}

// Not a plain query: a refusal for lack of the bonus also opens the notice and the shop. Refusals
// in the beginner land, or for a toggle without a valid ingredient id, are silent. A tier-two
// ingredient without the bonus, for example, passes both early tests, fails the tier test and ends
// at the notice.
bool SettingAutoSellIngredientPanel::HasPermissionForToggle(const SettingAutoSellToggle* toggle) {
  if (!toggle || source->IsInBeginnerLand()) return false;
  // Event toggles skip the ingredient and tier tests and depend on the bonus alone.
  if (!IsEventToggle(toggle)) {
    // The toggle's own ingredient decides, not its row's.
    if (toggle->ingredientId < 1) return false;
    if (source->IngredientTier(toggle->ingredientId) == 1) return true;
  }
  if (source->HasBonus(VipBonusType::AutoSellIngredient)) return true;
  NotifyTwoButtons(NoVipAutoSellDialog);
  NavigateToShop(VipBonusType::AutoSellIngredient);
  return false;
}

// Widgets that carry no SettingAutoSellToggle component are ignored.
void SettingAutoSellIngredientPanel::OnToggleValueChangedWrapper(bool isOn, platform::Toggle* widget) {
  if (!widget) return;
  if (SettingAutoSellToggle* toggle = widget->gameObject().GetComponent<SettingAutoSellToggle>())
    OnAutoSellToggleChanged(isOn, toggle);
}

void SettingAutoSellIngredientPanel::OnAutoSellToggleChanged(bool isOn, SettingAutoSellToggle* toggle) {
  if (suppressServerSync || !toggle) return;
  // Switching off short-circuits the permission check, so it is always accepted and never raises
  // the notice. A refused tap leaves the dirty flag unchanged.
  if (!isOn || HasPermissionForToggle(toggle))
    SetDirty(true);
  else
    toggle->SetQuietly(false);
  RefreshActionButtons();
}

// Checks no permission and touches neither dirty flag nor buttons; both callers pass false and
// settle those themselves.
void SettingAutoSellIngredientPanel::SetAll(bool on) {
  suppressServerSync = true;
  for (const auto& row : settings)
    if (row)
      for (SettingAutoSellToggle* t : row->Toggles()) t->SetQuietly(on);
  if (toggleEventItem)
    for (SettingAutoSellToggle* t : toggleEventItem->Toggles()) t->SetQuietly(on);
  suppressServerSync = false;
}

// Sets every toggle to what the player may choose, so forbidden ones go off. In the beginner land
// all end up off; elsewhere without the bonus only free rows go on. The row decides here, whereas
// a single tap is judged by the toggle's own ingredient.
void SettingAutoSellIngredientPanel::SelectAllDraft() {
  const bool free = CanSelectFreeIngredientAutoSell();
  const bool vip = CanUseVipAutoSell();
  suppressServerSync = true;
  for (const auto& row : settings)
    if (row)
      for (SettingAutoSellToggle* t : row->Toggles()) t->SetQuietly(IsFreeRow(row.get()) ? free : vip);
  if (toggleEventItem)
    for (SettingAutoSellToggle* t : toggleEventItem->Toggles()) t->SetQuietly(vip);
  suppressServerSync = false;
  SetDirty(true);
  RefreshActionButtons();
}

void SettingAutoSellIngredientPanel::DeselectAllDraft() {
  SetAll(false);
  SetDirty(true);
  RefreshActionButtons();
}

// Leaves the draft not dirty, so OnLoadDataUI will load the stored settings again.
void SettingAutoSellIngredientPanel::ClearSettings() {
  SetAll(false);
  SetDirty(false);
  RefreshActionButtons();
}

// Emits on and off states alike, so a choice that was switched off is written as 0 rather than
// left out.
AutomationCommands::ElementList SettingAutoSellIngredientPanel::BuildDraftElements() const {
  AutomationCommands::ElementList out;
  for (const auto& row : settings) {
    // Rows without a positive ingredient id have no setting to write to and are skipped.
    if (!row || row->intId < 1) continue;
    for (const SettingAutoSellToggle* t : row->Toggles())
      out.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoSellIngredient, t->isOn() ? 1.0f : 0.0f,
                                                             row->intId, t->rareType));
  }
  if (toggleEventItem)
    for (const SettingAutoSellToggle* t : toggleEventItem->Toggles())
      out.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoSellEventItem, t->isOn() ? 1.0f : 0.0f, -1,
                                                             t->rareType));
  return out;
}

void SettingAutoSellIngredientPanel::UpdateIngredientToggleFromServer(const BM::AutoSettingElement& element) {
  // Takes the first row with the element's id; a null row is passed over by the test in front.
  const auto row = std::find_if(settings.begin(), settings.end(), [&](const platform::Ref<SettingAutoSellElement>& r) {
    return r && r->intId == element.itemId;
  });
  // With no matching row no toggle can have changed, so the buttons need no refresh.
  if (row == settings.end()) return;
  if (SettingAutoSellToggle* t = (*row)->ToggleOf(element.rareType)) {
    suppressServerSync = true;
    t->SetQuietly(element.value > 0.5f);
    suppressServerSync = false;
  }
  RefreshActionButtons();
}

void SettingAutoSellIngredientPanel::UpdateEventItemToggleFromServer(const BM::AutoSettingElement& element) {
  // Event item choices are stored under item id -1 only, matching LoadSettings, so an element for
  // a specific item is ignored.
  if (element.itemId != -1) return;
  if (SettingAutoSellToggle* t = toggleEventItem ? toggleEventItem->ToggleOf(element.rareType) : nullptr) {
    suppressServerSync = true;
    t->SetQuietly(element.value > 0.5f);
    suppressServerSync = false;
  }
  RefreshActionButtons();
}

// An element has one type, so at most one branch runs; other types do not concern this tab.
void SettingAutoSellIngredientPanel::OnSettingUpdated(const BM::AutoSettingElement& element) {
  if (element.autoType == AutoType::AutoSellIngredient) UpdateIngredientToggleFromServer(element);
  if (element.autoType == AutoType::AutoSellEventItem) UpdateEventItemToggleFromServer(element);
}

void SettingAutoSellIngredientPanel::RefreshActionButtons() {
  AutomationActionButtons* bar = actionButtons.get();
  if (!bar) return;
  const bool free = CanSelectFreeIngredientAutoSell();
  const bool vip = CanUseVipAutoSell();
  bool canEnable = false, canDisable = false;
  for (const auto& row : settings) {
    if (!row) continue;
    // Only a toggle that SelectAllDraft would switch on may make canEnable true, so the same free
    // and VIP split is used.
    const bool chooseable = IsFreeRow(row.get()) ? free : vip;
    for (const SettingAutoSellToggle* t : row->Toggles()) {
      if (!t->isOn() && chooseable) canEnable = true;
      // Counted even where the row is not chooseable, so choices made while the bonus was held can
      // still be switched off.
      if (t->isOn()) canDisable = true;
    }
  }
  if (toggleEventItem)
    for (const SettingAutoSellToggle* t : toggleEventItem->Toggles()) {
      if (!t->isOn() && vip) canEnable = true;
      if (t->isOn()) canDisable = true;
    }
  bar->SetState(canEnable, canDisable, HasDirtyChanges(), HasDirtyChanges());
}
