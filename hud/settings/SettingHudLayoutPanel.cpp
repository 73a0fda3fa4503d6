/*
 * Edits the HUD layout of one mode at a time and keeps the unapplied edits of each mode in
 * pendingStatesByMode_. A tap on a slot runs OnHaveChange, which rebuilds the current mode's list
 * from the dirty slots, then redraws previews and buttons. LoadConfig goes the other way: stored
 * states first, pending edits on top. Applying and resetting therefore remove the list before they
 * reload, and whatever changes the mode or reads the lists caches the slots first.
 */
#include "hud/settings/SettingHudLayoutPanel.h"

#include <algorithm>
#include <string>

#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/IUIManager.h"
#include "hud/framework/HUDLogger.h"
#include "hud/framework/HUDSystem.h"
#include "hud/main/HUDView.h"

using KDR::Numeric::FormatText;
using Mode = HUDLayoutSettingMode;

namespace {

constexpr std::string_view kCategory = "Settings";

std::string ModeName(Mode mode) { return std::string(KDR::EnumName(mode)); }

}  // namespace

std::vector<SettingHudPanelSlot*> SettingHudLayoutPanel::Panels() const {
  std::vector<SettingHudPanelSlot*> out;
  for (const auto& ref : panelSlots)
    if (SettingHudPanelSlot* panel = ref.get()) out.push_back(panel);
  return out;
}

void SettingHudLayoutPanel::OnOpen() {
  if (!materialGrey) HUDLogger::LogError(kCategory, "materialGrey is null - assign UIManager grey material");
  // Opening starts afresh: unapplied edits of both modes are dropped before the slots load.
  pendingStatesByMode_.clear();
  for (SettingHudPanelSlot* panel : Panels()) panel->Initialize(materialGrey, [this] { OnHaveChange(); });
  HUDSystem* system = HUDSystem::Instance();
  currentSettingMode_ = system ? system->CurrentSettingMode() : Mode::Normal;
  LoadConfig();
  if (platform::Button* apply = applyButton.get()) {
    apply->onClick.RemoveAllListeners();
    apply->onClick.AddListener([this] { OnApplyClicked(); });
  }
  if (platform::Button* reset = resetButton.get()) {
    reset->onClick.RemoveAllListeners();
    reset->onClick.AddListener([this] { OnClickReset(); });
  }
  RefreshActionButtons();
  HUDLogger::Log(kCategory, "SettingHudLayoutPanel opened");
}

void SettingHudLayoutPanel::LoadConfig() {
  // Without a layout the slots keep what they showed before.
  HUDSystem* system = HUDSystem::Instance();
  const HUDLayoutConfig* layout = system ? system->GetLayoutConfig(currentSettingMode_) : nullptr;
  if (!layout) {
    HUDLogger::LogError(kCategory, "Cannot load config - HUDSystem not available");
    return;
  }
  for (SettingHudPanelSlot* panel : Panels()) panel->LoadConfig(layout);
  // Edits kept for this mode are laid over the stored states, so going from Normal to Minimize and
  // back brings them up again. SetPendingState raises no change callback, so the list is not
  // rebuilt while this loop walks it.
  if (const PendingStates* pending = GetPendingStates(currentSettingMode_, false))
    for (const auto& [id, state] : *pending)
      for (SettingHudPanelSlot* panel : Panels())
        for (SettingHudElementSlot* slot : panel->ElementSlots())
          if (slot->ElementId() == id) slot->SetPendingState(state);
  RefreshEffectiveVisualStates();
}

void SettingHudLayoutPanel::OnHaveChange() {
  CacheCurrentModeChanges();
  RefreshEffectiveVisualStates();
  RefreshActionButtons();
}

void SettingHudLayoutPanel::CacheCurrentModeChanges() {
  PendingStates& pending = *GetPendingStates(currentSettingMode_, true);
  // Rebuilt from nothing, so an element switched off and on again, which is no longer dirty,
  // leaves the list.
  pending.clear();
  for (SettingHudPanelSlot* panel : Panels())
    for (SettingHudElementSlot* slot : panel->ElementSlots()) {
      if (!slot->IsDirty()) continue;
      // One entry per element: a second slot of the same id overrides the first.
      auto it =
          std::find_if(pending.begin(), pending.end(), [&](const auto& e) { return e.first == slot->ElementId(); });
      if (it != pending.end())
        it->second = slot->PendingState();
      else
        pending.emplace_back(slot->ElementId(), slot->PendingState());
    }
  // A mode without edits has no entry at all, not an empty one.
  if (pending.empty()) pendingStatesByMode_.erase(currentSettingMode_);
}

void SettingHudLayoutPanel::RefreshEffectiveVisualStates() {
  // A child is drawn active only if its group is active too. With SkillGroup off and a child on,
  // the child turns grey but its pending state stays On, so it does not become dirty and shows
  // again once the group is on. A group without a slot counts as on.
  const bool functionGroup = GetSlotPendingActive(HUDElementId::FunctionGroup, true);
  const bool skillGroup = GetSlotPendingActive(HUDElementId::SkillGroup, true);
  for (SettingHudPanelSlot* panel : Panels())
    for (SettingHudElementSlot* slot : panel->ElementSlots()) {
      bool active = slot->PendingActive();
      if (IsFunctionGroupChild(slot->ElementId())) active = active && functionGroup;
      if (IsSkillGroupChild(slot->ElementId())) active = active && skillGroup;
      slot->SetVisualActive(active);
    }
}

void SettingHudLayoutPanel::RefreshActionButtons() {
  // Reads the cached list, not the slots, so CacheCurrentModeChanges has to run before this after
  // an edit.
  if (platform::Button* apply = applyButton.get()) apply->SetInteractable(HasPendingChanges(currentSettingMode_));
  if (platform::Button* reset = resetButton.get()) reset->SetInteractable(true);
}

void SettingHudLayoutPanel::SelectSettingMode(Mode mode) {
  if (mode == currentSettingMode_) {
    RefreshActionButtons();
    return;
  }
  // Must precede the change of mode: the cache is keyed by currentSettingMode_, and LoadConfig
  // overwrites the slots with the other mode's states.
  CacheCurrentModeChanges();
  currentSettingMode_ = mode;
  LoadConfig();
  RefreshActionButtons();
  HUDLogger::Log(kCategory, FormatText("HUD layout setting mode selected: {0}", ModeName(mode)));
}

int SettingHudLayoutPanel::ApplyPending(Mode mode) {
  HUDSystem* system = HUDSystem::Instance();
  const PendingStates* pending = GetPendingStates(mode, false);
  if (!system || !pending) return 0;
  // The loop works on a copy, so it does not depend on the map entry while the HUD system is being
  // called.
  const PendingStates copy = *pending;
  for (const auto& [id, state] : copy) {
    // A locked element refuses every state but Unlock: the player switching it on lifts the lock
    // first, where it is on screen now.
    if (state == HUDElementState::On && mode == system->CurrentSettingMode())
      if (HUDElement* element = system->GetElement(id)) element->Unlock();
    system->SetElementUserState(mode, id, state);
  }
  // Counts the entries handed over, whether or not the HUD system took each one.
  return static_cast<int>(copy.size());
}

void SettingHudLayoutPanel::RefreshMainHud() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (HUDView* hud = ui ? ui->FindViewWith<HUDView>() : nullptr) hud->RefreshEquipmentSetRuntimeStates();
}

void SettingHudLayoutPanel::OnApplyClicked() {
  if (!HUDSystem::Instance()) {
    HUDLogger::LogError(kCategory, "HUDSystem not available");
    return;
  }
  CacheCurrentModeChanges();
  if (!HasPendingChanges(currentSettingMode_)) {
    RefreshActionButtons();
    return;
  }
  const int count = ApplyPending(currentSettingMode_);
  // Removed before LoadConfig, which would otherwise lay the old edits over the states just
  // stored. The slots then show what the HUD system really holds.
  pendingStatesByMode_.erase(currentSettingMode_);
  LoadConfig();
  RefreshActionButtons();
  RefreshMainHud();
  HUDLogger::Log(kCategory, FormatText("Applied {0} changes ({1})", count, ModeName(currentSettingMode_)));
}

void SettingHudLayoutPanel::OnApplyAllPendingClicked() {
  if (!HUDSystem::Instance()) {
    HUDLogger::LogError(kCategory, "HUDSystem not available");
    return;
  }
  CacheCurrentModeChanges();
  // Covers the mode that is not on screen as well: two edits in Normal and one in Minimize are
  // logged as 3.
  const int count = ApplyPending(Mode::Normal) + ApplyPending(Mode::Minimize);
  pendingStatesByMode_.clear();
  LoadConfig();
  RefreshActionButtons();
  RefreshMainHud();
  HUDLogger::Log(kCategory, FormatText("Applied {0} pending changes before close", count));
}

void SettingHudLayoutPanel::OnClickReset() {
  HUDSystem* system = HUDSystem::Instance();
  if (!system) return;
  // Only the current mode loses its edits and is reset; pending edits of the other mode stay.
  pendingStatesByMode_.erase(currentSettingMode_);
  system->ResetConfig(currentSettingMode_);
  LoadConfig();
  RefreshActionButtons();
  RefreshMainHud();
  HUDLogger::Log(kCategory, FormatText("Config reset to default ({0})", ModeName(currentSettingMode_)));
}

void SettingHudLayoutPanel::CheckSaveBeforeClose(std::function<void()> close) {
  if (!HasAnyPendingChanges()) {
    if (close) close();
    return;
  }
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // With nobody to ask, the window still closes and the edits are not applied.
  if (!notices) {
    if (close) close();
    return;
  }
  // The panel may be gone when the answer comes, so it is looked up through the reference then;
  // `close` runs in either case.
  const platform::Ref<SettingHudLayoutPanel> self(this);
  notices->Notify(
      ui ? ui->GetDialog(1313) : std::string(),
      [self, close] {
        if (SettingHudLayoutPanel* p = self.get()) p->OnApplyAllPendingClicked();
        if (close) close();
      },
      [close] {
        if (close) close();
      });
}

bool SettingHudLayoutPanel::HasPendingChanges(Mode mode) const {
  auto it = pendingStatesByMode_.find(mode);
  return it != pendingStatesByMode_.end() && !it->second.empty();
}

bool SettingHudLayoutPanel::HasAnyPendingChanges() {
  // Takes in the slots on screen first, which is why this check is not const.
  CacheCurrentModeChanges();
  return HasPendingChanges(Mode::Normal) || HasPendingChanges(Mode::Minimize);
}

// Returns null for a mode without edits unless `create` is set, which inserts an empty list. The
// pointer leads into the map and holds until that mode's entry is erased.
SettingHudLayoutPanel::PendingStates* SettingHudLayoutPanel::GetPendingStates(Mode mode, bool create) {
  auto it = pendingStatesByMode_.find(mode);
  if (it != pendingStatesByMode_.end()) return &it->second;
  if (!create) return nullptr;
  return &pendingStatesByMode_[mode];
}

// The first slot with the id decides; `defaultValue` is returned only when no panel lists the
// element.
bool SettingHudLayoutPanel::GetSlotPendingActive(HUDElementId elementId, bool defaultValue) const {
  for (SettingHudPanelSlot* panel : Panels())
    for (SettingHudElementSlot* slot : panel->ElementSlots())
      if (slot->ElementId() == elementId) return slot->PendingActive();
  return defaultValue;
}
