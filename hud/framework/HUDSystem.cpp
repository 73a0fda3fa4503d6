/*
 * Decides the state of the HUD's elements and hands it to the element registry. Initialize loads
 * the layouts, so mode changes before it do nothing; panels registered after it get the current
 * layout at once, while window rebuilds wait for CompleteInitialConfigLoad. Later mode changes,
 * resets and player edits run as bursts: ResolveRuntimeAwareState works out the states, pending
 * flags collect the rebuild requests, and EndConfigApply flushes them once the depth is back at
 * zero. The methods share layoutConfig_, the layout in use, and runtimeStates_, the game's wishes,
 * which outlive mode changes and resets.
 */
#include "hud/framework/HUDSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "core/utils/Numeric.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"

using KDR::Numeric::FormatText;
using State = HUDElementState;
using Mode = HUDLayoutSettingMode;

namespace {

constexpr std::string_view kCategory = "System";

// A number that names no mode counts as Normal everywhere, so "is it the current mode" stays true
// for the layout actually shown.
Mode Normalise(Mode mode) { return mode == Mode::Minimize || mode == Mode::Placement ? mode : Mode::Normal; }

// Turns a caught exception into log text by throwing it again. The pointer must not be null, so
// call it with std::current_exception() inside a catch block; anything not derived from
// std::exception gets the fixed text.
std::string What(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

IHudWindow* HudWindow() {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindViewWith<IHudWindow>() : nullptr;
}

}  // namespace

// ---- life

void HUDSystem::Awake() {
  if (HUDSystem* existing = Instance(); existing && existing != this) {
    // Out of the scene at once; freed at the end of the frame.
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  binding_.emplace(this);
}

// Also runs for a duplicate that Awake turned away: its binding_ is empty, and
// ClearInstanceIf(this) leaves the real instance registered.
void HUDSystem::OnDestroy() {
  binding_.reset();
  ClearInstanceIf(this);
}

// ---- start-up

void HUDSystem::Initialize() {
  if (isInitialized_) {
    HUDLogger::LogError(kCategory, "HUDSystem already initialized, skipping");
    return;
  }
  HUDLogger::Log(kCategory, "=== HUD System Initializing ===");
  if (!registry) {
    // The UI manager calls Initialize once: going on with the new registry keeps the HUD working.
    registry = gameObject().AddComponent<HUDElementRegistry>();
    HUDLogger::Log(kCategory, "Created HUDElementRegistry component");
    // isInitialized_ is still false here, so a later call can try again.
    if (!registry) return;
  }
  registry->Initialize();
  normalLayoutConfig_ = HUDLayoutConfig::LoadOrCreateDefault(Mode::Normal);
  minimizeLayoutConfig_ = HUDLayoutConfig::LoadOrCreateDefault(Mode::Minimize);
  placementLayoutConfig_ = HUDLayoutConfig::CreateDefault(Mode::Placement);
  // Shares the object with normalLayoutConfig_ rather than copying it, so an edit made through
  // GetLayoutConfig(Normal) is also an edit of the current layout.
  layoutConfig_ = normalLayoutConfig_;
  currentSettingMode_ = Mode::Normal;
  HUDLogger::Log(kCategory, FormatText("Config loaded: normal={0}, minimize={1}, placement={2} entries",
                                       normalLayoutConfig_->EntryCount(), minimizeLayoutConfig_->EntryCount(),
                                       placementLayoutConfig_->EntryCount()));
  isInitialized_ = true;
  // From here EndConfigApply withholds the rebuild at the end of a burst. Requests pile up in the
  // pending flags until CompleteInitialConfigLoad clears this one, so without that call the
  // windows are not rebuilt.
  initialConfigLoadInProgress_ = true;
  HUDLogger::Log(kCategory, "=== HUD System Initialized, ready to receive panels from BaseView ===");
}

void HUDSystem::RegisterPanel(platform::Component& panel) {
  if (auto* hudPanel = dynamic_cast<HUDPanel*>(&panel))
    RegisterPanel(hudPanel);
  else
    HUDLogger::LogError(kCategory, "'" + panel.gameObject().name() + "' is not a HUD panel, skipping");
}

// Before a layout exists the panel is only registered; its elements get their states when a layout
// is applied later. Elements without an entry in the layout keep the state they have.
void HUDSystem::RegisterPanel(HUDPanel* panel) {
  if (!panel) return;
  if (HUDElementRegistry* r = registry.get()) r->RegisterPanel(panel);
  if (!layoutConfig_ || panel->elements.empty()) return;
  // A state change can run code that alters the panel's list, so the loop walks a copy.
  const std::vector<platform::Ref<HUDElement>> list = panel->elements;
  InBurst([&] {
    for (const auto& ref : list) {
      HUDElement* element = ref.get();
      if (!element) continue;
      const HUDElementConfigEntry* entry = layoutConfig_->GetEntry(element->ElementId());
      if (!entry) continue;
      const State effective = ResolveRuntimeAwareState(element->ElementId(), entry->defaultState);
      if (HUDElementRegistry* r = registry.get()) r->SetElementState(element->ElementId(), effective);
      QueueEquipmentGroupStateSideEffects(element->ElementId(), effective);
    }
    // A view that opens during Placement must not bring its elements on screen, whatever the
    // states applied above.
    HideEverythingInPlacement();
  });
}

// Does nothing before Initialize or on a second call. It opens and closes the burst by hand
// instead of using InBurst, because a failed apply is logged here and start-up goes on.
void HUDSystem::CompleteInitialConfigLoad() {
  if (!isInitialized_ || !initialConfigLoadInProgress_) return;
  BeginConfigApply();
  try {
    ApplyConfig(true);
    QueuePostConfigLayoutRefresh();
  } catch (...) {
    HUDLogger::LogError(kCategory,
                        FormatText("Initial config apply failed before flush: {0}", What(std::current_exception())));
  }
  // Must be cleared before EndConfigApply, which would otherwise skip the flush and leave the
  // collected rebuilds waiting for another burst.
  initialConfigLoadInProgress_ = false;
  EndConfigApply();
  ScheduleFinalPostConfigLayoutRefresh();
  HUDLogger::Log(kCategory, "Initial config load completed and post-layout refresh flushed");
}

// On false, `state` is left untouched, so the caller's own default survives an unknown element.
bool HUDSystem::TryGetElementState(int32_t elementId, int32_t& state) const {
  const HUDElement* element = GetElement(static_cast<HUDElementId>(elementId));
  if (!element) return false;
  state = static_cast<int32_t>(element->CurrentState());
  return true;
}

// ---- modes

void HUDSystem::ApplyLayoutSettingMode(HUDLayoutSettingMode mode) {
  if (!isInitialized_) return;
  // Unknown numbers become Normal first, so the stored mode matches the layout chosen below.
  // Asking for the mode already in use applies it again.
  mode = Normalise(mode);
  if (mode == Mode::Placement) {
    EnterPlacementSettingMode();
    return;
  }
  currentSettingMode_ = mode;
  layoutConfig_ = mode == Mode::Minimize ? minimizeLayoutConfig_ : normalLayoutConfig_;
  InBurst([&] {
    ApplyConfig(true);
    QueuePostConfigLayoutRefresh();
  });
}

void HUDSystem::EnterPlacementSettingMode() {
  // The second test protects settingModeBeforePlacement_: entering twice would otherwise overwrite
  // the mode to go back to.
  if (!isInitialized_ || IsPlacementSettingModeActive()) return;
  // The UI manager's own minimize flag takes precedence over currentSettingMode_, so leaving
  // Placement returns to the layout that fits the UI as it was on entry.
  if (UIManager* ui = UIManager::instance())
    settingModeBeforePlacement_ = ui->IsMinimizeMode() ? Mode::Minimize : Mode::Normal;
  else
    settingModeBeforePlacement_ = currentSettingMode_;
  currentSettingMode_ = Mode::Placement;
  layoutConfig_ = placementLayoutConfig_;
  InBurst([&] {
    // Passing false keeps this apply from queueing a rebuild of its own, which could show elements
    // again.
    ApplyConfig(false);
    if (HUDElementRegistry* r = registry.get()) r->SetAllElementsState(State::Off);
  });
  // The rebuild at the end of the burst may have shown something again.
  if (HUDElementRegistry* r = registry.get()) r->SetAllElementsState(State::Off);
}

// Goes through ApplyLayoutSettingMode, so the earlier layout is applied in full and a window
// rebuild is queued; elements hidden by SetAllElementsState come back where layout, group and wish
// allow.
void HUDSystem::ExitPlacementSettingMode() {
  if (!isInitialized_ || !IsPlacementSettingModeActive()) return;
  ApplyLayoutSettingMode(settingModeBeforePlacement_ == Mode::Placement ? Mode::Normal : settingModeBeforePlacement_);
}

// ---- the player's edits

void HUDSystem::SetElementUserState(HUDElementId elementId, HUDElementState state) {
  SetElementUserState(currentSettingMode_, elementId, state);
}

void HUDSystem::SetElementUserState(HUDLayoutSettingMode settingMode, HUDElementId elementId, HUDElementState state) {
  settingMode = Normalise(settingMode);
  HUDLayoutConfig* layout = GetLayoutConfig(settingMode);
  if (!layout) return;
  // The mode is read before the burst, so the comparison below uses the mode in force when the
  // edit was made, even if code run by the edit switches it.
  const Mode current = currentSettingMode_;
  InBurst([&] {
    layout->SetState(elementId, state);
    // The player's On beats an earlier wish of the game. With Off still remembered,
    // ResolveRuntimeAwareState would return Off and the element would stay hidden despite the
    // edit.
    if (state == State::On) runtimeStates_.erase(elementId);
    if (settingMode == current) {
      // The layout already holds the new state at this point, which matters because the permission
      // check reads it back. On can still resolve to Off when the element's group is off.
      const State effective = ResolveRuntimeAwareState(elementId, state);
      if (HUDElementRegistry* r = registry.get()) r->SetElementState(elementId, effective);
      QueueEquipmentGroupStateSideEffects(elementId, effective);
    }
    layout->Save();
  });
  HUDLogger::Log(kCategory, FormatText("User state changed: '{0}' -> {1} ({2}, saved)", elementId, state, settingMode));
}

void HUDSystem::SaveConfig() {
  if (layoutConfig_) layoutConfig_->Save();
}

void HUDSystem::ResetConfig() { ResetConfig(currentSettingMode_); }

// Replaces the mode's layout object, so pointers taken earlier from GetLayoutConfig no longer
// refer to the layout in use. The game's wishes are kept: an element it asked to hide stays hidden
// after the reset.
void HUDSystem::ResetConfig(HUDLayoutSettingMode settingMode) {
  settingMode = Normalise(settingMode);
  HUDLayoutConfig::ResetToDefault(settingMode);
  std::shared_ptr<HUDLayoutConfig> fresh;
  switch (settingMode) {
    case Mode::Minimize: fresh = minimizeLayoutConfig_ = HUDLayoutConfig::LoadOrCreateDefault(Mode::Minimize); break;
    case Mode::Placement: fresh = placementLayoutConfig_ = HUDLayoutConfig::CreateDefault(Mode::Placement); break;
    default: fresh = normalLayoutConfig_ = HUDLayoutConfig::LoadOrCreateDefault(Mode::Normal); break;
  }
  if (settingMode == currentSettingMode_) {
    // Without this layoutConfig_ would go on holding the replaced object, and the apply below
    // would bring back the old choices.
    layoutConfig_ = fresh;
    InBurst([&] {
      ApplyConfig(true);
      QueuePostConfigLayoutRefresh();
    });
  }
  HUDLogger::Log(kCategory, FormatText("Config reset to default and applied ({0})", settingMode));
}

// ---- wishes and plain state access

bool HUDSystem::TrySetElementRuntimeState(HUDElementId elementId, HUDElementState requestedState) {
  HUDElementRegistry* r = registry.get();
  if (!r) return false;
  // Stored before resolving, since ResolveRuntimeAwareState reads this map: with an older Off
  // still in it, a new On would resolve to Off. The wish is remembered even if the registry then
  // reports failure, and takes part in later applies.
  runtimeStates_[elementId] = requestedState;
  State toSet = requestedState;
  if (requestedState == State::On) {
    const HUDElementConfigEntry* entry = layoutConfig_ ? layoutConfig_->GetEntry(elementId) : nullptr;
    // An element without an entry counts as On, yet its group may still forbid it. With an entry
    // of Off, a wish of On gives Off for now and takes effect once the layout allows the element.
    toSet = ResolveRuntimeAwareState(elementId, entry ? entry->defaultState : State::On);
  }
  return r->TrySetElementState(elementId, toSet);
}

// Bypasses layout, group and wishes and remembers nothing, so the next ApplyConfig may replace the
// state of an element that has an entry.
bool HUDSystem::TryApplyElementStateWithoutRuntimeCache(HUDElementId elementId, HUDElementState state) {
  HUDElementRegistry* r = registry.get();
  return r && r->TrySetElementState(elementId, state);
}

bool HUDSystem::TrySetElementState(HUDElementId elementId, HUDElementState state) {
  HUDElementRegistry* r = registry.get();
  return r && r->TrySetElementState(elementId, state);
}

void HUDSystem::SetElementState(HUDElementId elementId, HUDElementState state) {
  if (HUDElementRegistry* r = registry.get()) r->SetElementState(elementId, state);
}

HUDElement* HUDSystem::GetElement(HUDElementId elementId) const {
  HUDElementRegistry* r = registry.get();
  return r ? r->GetElement(elementId) : nullptr;
}

// ---- layouts and permission

HUDLayoutConfig* HUDSystem::GetLayoutConfig(HUDLayoutSettingMode mode) const {
  switch (Normalise(mode)) {
    case Mode::Placement: return placementLayoutConfig_.get();
    case Mode::Minimize: return minimizeLayoutConfig_.get();
    default: return normalLayoutConfig_.get();
  }
}

bool HUDSystem::IsElementAllowedInCurrentLayout(HUDElementId elementId) const {
  return IsElementAllowedInConfig(layoutConfig_.get(), elementId);
}

bool HUDSystem::IsElementAllowedInConfig(const HUDLayoutConfig* layout, HUDElementId elementId) const {
  if (!layout) return true;
  const HUDElementId parent = HUDElementIds::ParentOf(elementId);
  // Climbs through the groups first: one that is not allowed rules out everything below it, even a
  // child whose own entry is On.
  if (parent != HUDElementId::None && !IsElementAllowedInConfig(layout, parent)) return false;
  const HUDElementConfigEntry* entry = layout->GetEntry(elementId);
  return !entry || entry->defaultState == State::On;
}

void HUDSystem::RefreshAll() {
  if (!isInitialized_) return;
  if (HUDElementRegistry* r = registry.get()) r->RefreshAll();
}

// ---- applying

HUDElementState HUDSystem::ResolveRuntimeAwareState(HUDElementId elementId, HUDElementState layoutState) const {
  if (layoutState != State::On) return layoutState;
  if (!IsElementAllowedInCurrentLayout(elementId)) return State::Off;
  auto wish = runtimeStates_.find(elementId);
  if (wish != runtimeStates_.end() && wish->second != State::On) return State::Off;
  return State::On;
}

// All states are worked out before the first one is set, so code run by a state change cannot
// affect the decisions for the elements after it. Null entries and elements the registry does not
// know are skipped. With queueSideEffects false the states are set without queueing a rebuild.
void HUDSystem::ApplyConfig(bool queueSideEffects) {
  HUDElementRegistry* r = registry.get();
  if (!layoutConfig_ || !r) return;
  // The layout may be swapped by code the state changes run; hold this one.
  const std::shared_ptr<HUDLayoutConfig> layout = layoutConfig_;
  std::vector<std::pair<HUDElementId, State>> resolved;
  resolved.reserve(layout->entries.size());
  for (const auto& entry : layout->entries)
    if (entry && r->HasElement(entry->elementId))
      resolved.emplace_back(entry->elementId, ResolveRuntimeAwareState(entry->elementId, entry->defaultState));

  // Hiding before showing, so nothing is on screen twice while a layout changes.
  for (const auto& [id, state] : resolved) {
    if (state == State::On) continue;
    r->TrySetElementState(id, state);
    if (!queueSideEffects) continue;
    if (id == HUDElementId::EquipmentGroup) {
      QueuePostConfigLayoutRefresh();
    } else if (id == HUDElementId::InventoryGroup) {
      // Cancels an opening requested earlier in the same burst, so the flush does not open the
      // inventory for a group that is now hidden.
      pendingOpenInventoryGroup_ = false;
      QueuePostConfigLayoutRefresh();
    }
  }
  for (const auto& [id, state] : resolved) {
    if (state != State::On) continue;
    r->TrySetElementState(id, state);
    if (!queueSideEffects) continue;
    if (id == HUDElementId::EquipmentGroup) {
      QueuePostConfigLayoutRefresh();
    } else if (id == HUDElementId::InventoryGroup) {
      pendingOpenInventoryGroup_ = true;
      QueuePostConfigLayoutRefresh();
    }
  }
}

// Does for a single element what ApplyConfig does for a whole layout; elements other than these
// two groups need no rebuild. For InventoryGroup the last state set in a burst decides whether the
// window opens.
void HUDSystem::QueueEquipmentGroupStateSideEffects(HUDElementId elementId, HUDElementState state) {
  if (elementId == HUDElementId::EquipmentGroup) {
    QueuePostConfigLayoutRefresh();
  } else if (elementId == HUDElementId::InventoryGroup) {
    pendingOpenInventoryGroup_ = state == State::On;
    QueuePostConfigLayoutRefresh();
  }
}

void HUDSystem::HideEverythingInPlacement() {
  if (!IsPlacementSettingModeActive()) return;
  if (HUDElementRegistry* r = registry.get()) r->SetAllElementsState(State::Off);
}

void HUDSystem::EndConfigApply() {
  if (configApplyDepth_ > 0) --configApplyDepth_;
  // Nested bursts share one flush. With depth 2 the inner end lowers it to 1 and does nothing
  // more; the outer end reaches 0 and flushes.
  if (configApplyDepth_ == 0 && !initialConfigLoadInProgress_) FlushPostConfigLayoutRefresh();
}

void HUDSystem::FlushPostConfigLayoutRefresh() {
  if (!pendingReloadBasementView_ && !pendingReloadHUDGroups_) return;
  const bool openInventory = pendingOpenInventoryGroup_;
  const bool reloadBasement = pendingReloadBasementView_;
  const bool reloadGroups = pendingReloadHUDGroups_;
  // Cleared before the windows are touched, so a request made while they rebuild is kept for a
  // later flush instead of being wiped afterwards.
  pendingOpenInventoryGroup_ = pendingReloadBasementView_ = pendingReloadHUDGroups_ = false;

  UIManager* ui = UIManager::instance();
  // Opening the inventory window slides it in; the local player's bag is loaded into it here.
  if (openInventory && ui) {
    ui->OpenViewWith<IInventoryWindow>();
    ILocalPlayer* player = UIManager::LocalPlayer();
    if (IInventoryWindow* inventory = ui->FindViewWith<IInventoryWindow>(); inventory && player)
      inventory->LoadData(player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory),
                          player->GetFinalInventorySlot());
  }
  if (reloadBasement && ui) ui->ReloadBasementView();
  if (reloadGroups)
    if (IHudWindow* hud = HudWindow()) hud->ReloadHUDGroups(false);
  // Rebuilding the windows may show elements again, so Placement hides them once more at the end.
  HideEverythingInPlacement();
}

void HUDSystem::ScheduleFinalPostConfigLayoutRefresh() {
  if (!isActiveAndEnabled()) {
    ForceFinalPostConfigLayoutRefresh();
    return;
  }
  // Stops a refresh that is still waiting, so scheduling twice leads to one final refresh.
  if (finalPostConfigReloadRoutine_) StopCoroutine(finalPostConfigReloadRoutine_);
  finalPostConfigReloadRoutine_ = StartCoroutine(FinalRefreshNextFrame());
}

platform::Routine HUDSystem::FinalRefreshNextFrame() {
  co_yield nullptr;
  // The handle is dropped before the work starts; otherwise a refresh scheduled from within that
  // work would try to stop the routine that is running it.
  finalPostConfigReloadRoutine_ = {};
  ForceFinalPostConfigLayoutRefresh();
}

// Each step has its own try block, so a failing basement reload still lets the groups reload and
// the states be enforced. The states come last because the two reloads may change what is visible.
void HUDSystem::ForceFinalPostConfigLayoutRefresh() {
  try {
    if (UIManager* ui = UIManager::instance()) ui->ReloadBasementView();
  } catch (...) {
    HUDLogger::LogError(kCategory, FormatText("Final ReloadBasementView failed: {0}", What(std::current_exception())));
  }
  try {
    if (IHudWindow* hud = HudWindow()) hud->ReloadHUDGroups(false);
  } catch (...) {
    HUDLogger::LogError(kCategory, FormatText("Final ReloadHUDGroups failed: {0}", What(std::current_exception())));
  }
  try {
    InBurst([&] {
      ApplyConfig(false);
      HideEverythingInPlacement();
    });
  } catch (...) {
    HUDLogger::LogError(kCategory,
                        FormatText("Final layout visibility enforce failed: {0}", What(std::current_exception())));
  }
}
