/*
 * Shows saved auto-sell choices as five rows of toggles, one toggle per rarity, lets the player
 * edit them as a draft and turns that draft into setting elements. Initialize attaches the
 * listeners through which a tap reaches the permission checks and then the dirty flag. Loading,
 * bulk selection and server updates write toggles directly, with suppressServerSync raised so that
 * the change handler ignores them. Each of these paths finishes by recomputing the action buttons
 * from the toggles and the dirty flag.
 */
#include "automation/SettingAutoSellEquipmentPanel.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Debug.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;

namespace {

// Asks for each kind under item id -1 and stops at the first one enabled. A mixed set, say one
// kind on and four off, therefore shows as on, and BuildDraftElements would then write that single
// state to all five kinds.
bool AnyKindEnabled(const ClientAutomationData& data, const std::array<AutoType, 5>& kinds, BM::RareType rarity) {
  return std::any_of(kinds.begin(), kinds.end(), [&](AutoType kind) { return data.IsEnabled(kind, -1, rarity); });
}

}  // namespace

// Entries are null for rows that are not assigned, so callers test each one before use.
std::array<SettingAutoSellElement*, 5> SettingAutoSellEquipmentPanel::Rows() const {
  return {togglePoiton.get(), toggleEquipment.get(), toggleEventEquipment.get(), toggleHorse.get(), togglePet.get()};
}

// Compares by identity. The null test matters because RowOf may return null, which would otherwise
// equal an unassigned row and count as a VIP row.
bool SettingAutoSellEquipmentPanel::IsVipRow(const SettingAutoSellElement* row) const {
  return row && (row == toggleEventEquipment.get() || row == toggleHorse.get() || row == togglePet.get());
}

// Finds the owner by searching the rows for the same toggle object; null means that no row holds
// it.
SettingAutoSellElement* SettingAutoSellEquipmentPanel::RowOf(const SettingAutoSellToggle* toggle) const {
  for (SettingAutoSellElement* row : Rows())
    if (row)
      for (const auto& ref : row->settingToggle)
        if (ref.get() == toggle) return row;
  return nullptr;
}

void SettingAutoSellEquipmentPanel::Initialize(std::function<void(int32_t)> onNavigationToShop,
                                               std::function<void()> onConfirm, std::function<void()> enableAll,
                                               std::function<void()> disableAll, std::function<void()> save,
                                               std::function<void()> discard) {
  InitializeCallbacks(std::move(onNavigationToShop), std::move(onConfirm), std::move(enableAll), std::move(disableAll),
                      std::move(save), std::move(discard));
  // Only the VIP rows get the permission hook; the change listener below goes on all five rows.
  for (SettingAutoSellElement* row : {toggleHorse.get(), togglePet.get(), toggleEventEquipment.get()})
    if (row) row->AddInitEvent([this](bool isOn, platform::Toggle* widget) { CheckPermission(isOn, widget); });
  for (SettingAutoSellElement* row : Rows()) {
    if (!row) continue;
    for (const auto& ref : row->settingToggle) {
      SettingAutoSellToggle* toggle = ref.get();
      if (!toggle || !toggle->toggle) continue;
      // The listener holds its own Ref to the toggle and a plain pointer to the panel, so the
      // panel must still exist whenever the event fires.
      platform::Ref<SettingAutoSellToggle> kept(toggle);
      toggle->toggle->onValueChanged.AddListener(
          [this, kept](bool isOn) { OnAutoSellToggleChanged(kept.get(), isOn); });
    }
  }
}

// Overwrites whatever the toggles show, so an edited draft is lost; OnLoadData guards against
// that. Without data it returns early and leaves toggles, dirty flag and buttons as they were.
void SettingAutoSellEquipmentPanel::LoadSettings() {
  const ClientAutomationData* data = source->DataForLoad("[SettingAutoSellEquipmentPanel] LoadSettings");
  if (!data) return;
  suppressServerSync = true;
  // Potions are stored under PotionItemId, while the other rows use -1. BuildDraftElements has to
  // write the same ids, or a saved choice would not be found here again.
  if (togglePoiton)
    for (SettingAutoSellToggle* t : togglePoiton->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoSellBuffItem, PotionItemId, t->rareType));
  if (toggleEquipment)
    for (SettingAutoSellToggle* t : toggleEquipment->Toggles())
      t->SetQuietly(AnyKindEnabled(*data, AutomationKinds::BasicGearAutoTypes, t->rareType));
  if (toggleEventEquipment)
    for (SettingAutoSellToggle* t : toggleEventEquipment->Toggles())
      t->SetQuietly(AnyKindEnabled(*data, AutomationKinds::EventEquipmentAutoTypes, t->rareType));
  if (toggleHorse)
    for (SettingAutoSellToggle* t : toggleHorse->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoSellHorse, -1, t->rareType));
  if (togglePet)
    for (SettingAutoSellToggle* t : togglePet->Toggles())
      t->SetQuietly(data->IsEnabled(AutoType::AutoSellPet, -1, t->rareType));
  suppressServerSync = false;
  // The toggles now equal the stored data. This has to come before RefreshActionButtons, which
  // reads the dirty flag.
  SetDirty(false);
  // Opacity only signals the missing bonus; refusing a tap is left to the permission checks.
  const float opacity = source->HasBonus(VipBonusType::AutoSellIngredient) ? 1.0f : 0.3f;
  for (SettingAutoSellElement* row : {toggleEventEquipment.get(), toggleHorse.get(), togglePet.get()})
    if (row) row->SetOpacity(opacity);
  LoadEventIcon(iconEventEquipemt.get(), kIconSuffix);
  RefreshActionButtons();
}

// With showNotify false this is a plain query, as SelectAllDraft uses it. The bonus is tested
// before the beginner land, so a player who holds it passes there too.
bool SettingAutoSellEquipmentPanel::CanUseVipAutoSell(bool showNotify) {
  if (!source->HasPlayer()) return false;
  if (source->HasBonus(VipBonusType::AutoSellIngredient)) return true;
  if (!showNotify || source->IsInBeginnerLand()) return false;
  NotifyTwoButtons(NoVipAutoSellDialog);
  NavigateToShop(VipBonusType::AutoSellIngredient);
  return false;
}

// Steps in only when a toggle is switched on by a player without the bonus and the data is
// initialized; switching off is never blocked. The toggle is marked and reset first, and only then
// does the notice open.
void SettingAutoSellEquipmentPanel::CheckPermission(bool isOn, platform::Toggle* widget) {
  if (!isOn || !widget || !source->HasPlayer()) return;
  if (!source->IsDataInitialized() || source->HasBonus(VipBonusType::AutoSellIngredient)) return;
  // The change handler that follows on this widget skips this change once.
  if (const SettingAutoSellToggle* toggle = widget->gameObject().GetComponent<SettingAutoSellToggle>())
    skipServerOnce_.insert(toggle);
  // Resetting without notification keeps the undo from firing the listeners again.
  widget->SetIsOnWithoutNotify(false);
  // The toggle is already off here, so in the beginner land the refusal is silent.
  if (source->IsInBeginnerLand()) return;
  NotifyTwoButtons(NoVipAutoSellDialog);
  NavigateToShop(VipBonusType::AutoSellIngredient);
}

void SettingAutoSellEquipmentPanel::OnAutoSellToggleChanged(SettingAutoSellToggle* toggle, bool isOn) {
  if (!toggle || !toggle->toggle || suppressServerSync) return;
  // erase returns 1 when CheckPermission left a mark, and uses it up, so the undone tap does not
  // make the draft dirty. The suppress test stands earlier, so a write made by the panel does not
  // consume the mark.
  if (skipServerOnce_.erase(toggle) > 0) return;
  if (!source->HasPlayer() || !source->IsDataInitialized()) return;
  // The order of the tests keeps the notice away from free rows and from switching off, since
  // CanUseVipAutoSell runs last. On refusal the dirty flag keeps its earlier value.
  if (isOn && IsVipRow(RowOf(toggle)) && !CanUseVipAutoSell(true)) {
    suppressServerSync = true;
    toggle->SetQuietly(false);
    suppressServerSync = false;
    RefreshActionButtons();
    return;
  }
  SetDirty(true);
  RefreshActionButtons();
}

// Changes the toggles only. Callers raise suppressServerSync around it and set the dirty flag and
// buttons afterwards.
void SettingAutoSellEquipmentPanel::SetRow(SettingAutoSellElement* row, bool on) {
  if (!row) return;
  for (SettingAutoSellToggle* t : row->Toggles()) t->SetQuietly(on);
}

void SettingAutoSellEquipmentPanel::SelectAllDraft() {
  // Asked without notice, since selecting everything is valid without the bonus: potions and basic
  // gear go on, while event gear, horses and pets are switched off rather than left alone.
  const bool vip = CanUseVipAutoSell(false);
  suppressServerSync = true;
  SetRow(togglePoiton.get(), true);
  SetRow(toggleEquipment.get(), true);
  SetRow(toggleEventEquipment.get(), vip);
  SetRow(toggleHorse.get(), vip);
  SetRow(togglePet.get(), vip);
  suppressServerSync = false;
  SetDirty(true);
  RefreshActionButtons();
}

// Needs no permission, as switching off is open to everyone. The result is an unsaved draft,
// unlike ClearSettings, which ends with a draft that is not dirty.
void SettingAutoSellEquipmentPanel::DeselectAllDraft() {
  suppressServerSync = true;
  for (SettingAutoSellElement* row : Rows()) SetRow(row, false);
  suppressServerSync = false;
  SetDirty(true);
  RefreshActionButtons();
}

void SettingAutoSellEquipmentPanel::ClearSettings() {
  suppressServerSync = true;
  for (SettingAutoSellElement* row : Rows()) SetRow(row, false);
  suppressServerSync = false;
  // A mark left behind would swallow the next real change of its toggle.
  skipServerOnce_.clear();
  SetDirty(false);
  RefreshActionButtons();
}

// Writes the state of every toggle, off ones included, not just the differences from the stored
// data. A shared gear toggle yields five elements, so three rarities in the basic row give 15.
AutomationCommands::ElementList SettingAutoSellEquipmentPanel::BuildDraftElements() const {
  AutomationCommands::ElementList out;
  const auto add = [&out](AutoType kind, const SettingAutoSellToggle* t, int32_t itemId) {
    out.push_back(std::make_shared<BM::AutoSettingElement>(kind, t->isOn() ? 1.0f : 0.0f, itemId, t->rareType));
  };
  if (togglePoiton)
    for (const SettingAutoSellToggle* t : togglePoiton->Toggles()) add(AutoType::AutoSellBuffItem, t, PotionItemId);
  if (toggleEquipment)
    for (const SettingAutoSellToggle* t : toggleEquipment->Toggles())
      for (AutoType kind : AutomationKinds::BasicGearAutoTypes) add(kind, t, -1);
  if (toggleEventEquipment)
    for (const SettingAutoSellToggle* t : toggleEventEquipment->Toggles())
      for (AutoType kind : AutomationKinds::EventEquipmentAutoTypes) add(kind, t, -1);
  if (toggleHorse)
    for (const SettingAutoSellToggle* t : toggleHorse->Toggles()) add(AutoType::AutoSellHorse, t, -1);
  if (togglePet)
    for (const SettingAutoSellToggle* t : togglePet->Toggles()) add(AutoType::AutoSellPet, t, -1);
  return out;
}

// Applies one changed element to the toggle of its rarity and leaves the dirty flag alone.
void SettingAutoSellEquipmentPanel::UpdateToggleFromServer(const BM::AutoSettingElement& element) {
  const ClientAutomationData* data = source->Data();
  const auto setFirst = [&](SettingAutoSellElement* row, bool on) {
    SettingAutoSellToggle* t = row ? row->ToggleOf(element.rareType) : nullptr;
    if (!t) return;
    suppressServerSync = true;
    t->SetQuietly(on);
    suppressServerSync = false;
  };
  const auto isIn = [&](const std::array<AutoType, 5>& kinds) {
    return std::find(kinds.begin(), kinds.end(), element.autoType) != kinds.end();
  };
  // For shared toggles the element's own value is not enough: if one kind went off while another
  // of the five is still on, the toggle must stay on. The state is therefore read from the data,
  // which must already contain the change.
  if (isIn(AutomationKinds::BasicGearAutoTypes) || isIn(AutomationKinds::EventEquipmentAutoTypes)) {
    const bool basic = isIn(AutomationKinds::BasicGearAutoTypes);
    SettingAutoSellElement* row = basic ? toggleEquipment.get() : toggleEventEquipment.get();
    if (!row || element.itemId != -1 || !data) return;
    // One toggle stands for the five kinds: on while any of them is.
    setFirst(row, AnyKindEnabled(*data,
                                 basic ? AutomationKinds::BasicGearAutoTypes : AutomationKinds::EventEquipmentAutoTypes,
                                 element.rareType));
    RefreshActionButtons();
    return;
  }
  SettingAutoSellElement* row = nullptr;
  bool itemMatches = element.itemId == -1;
  switch (element.autoType) {
    case AutoType::AutoSellArtifact: row = toggleEquipment.get(); break;
    case AutoType::AutoSellHorse: row = toggleHorse.get(); break;
    case AutoType::AutoSellPet: row = togglePet.get(); break;
    case AutoType::AutoSellBuffItem:
      // The potion row loads and saves under its own item id, so its updates carry that id.
      row = togglePoiton.get();
      itemMatches = element.itemId == PotionItemId || element.itemId == -1;
      break;
    default: return;
  }
  if (!row || row->settingToggle.empty()) return;
  // Values above 0.5 count as on, so 1 is on and exactly 0.5 is off. An element for another item
  // leaves the toggle as it is.
  if (itemMatches) setFirst(row, element.value > 0.5f);
  RefreshActionButtons();
}

void SettingAutoSellEquipmentPanel::RefreshActionButtons() {
  AutomationActionButtons* bar = actionButtons.get();
  if (!bar) return;
  const auto anyOff = [](const SettingAutoSellElement* row) {
    if (!row) return false;
    for (const SettingAutoSellToggle* t : row->Toggles())
      if (!t->isOn()) return true;
    return false;
  };
  const auto anyOn = [](const SettingAutoSellElement* row) {
    if (!row) return false;
    for (const SettingAutoSellToggle* t : row->Toggles())
      if (t->isOn()) return true;
    return false;
  };
  // VIP rows count towards enabling only with the bonus. Without it, once potions and basic gear
  // are all on, canEnable is false even if horses are off.
  const bool vip = source->HasPlayer() && source->HasBonus(VipBonusType::AutoSellIngredient);
  const bool canEnable =
      anyOff(togglePoiton.get()) || anyOff(toggleEquipment.get()) ||
      (vip && (anyOff(toggleEventEquipment.get()) || anyOff(toggleHorse.get()) || anyOff(togglePet.get())));
  // All rows count here, bonus or not, so choices in VIP rows can still be switched off.
  bool canDisable = false;
  for (const SettingAutoSellElement* row : Rows()) canDisable = canDisable || anyOn(row);
  bar->SetState(canEnable, canDisable, HasDirtyChanges(), HasDirtyChanges());
}
