#pragma once
// Turns the stored layouts into what the player sees. Each element's state comes from three sources:
// the layout of the current mode (the player's choice), the group the element belongs to, and the
// game's latest wish for it. Mode changes, the Placement mode (everything hidden while something is
// placed in the world) and the player's edits go through here, in bursts: the window rebuild that
// EquipmentGroup and InventoryGroup need runs once at the end of the outermost burst, and not at all
// before the first layout load is complete.
//
// One per engine context (Instance()); a second one destroys its own object. The UI manager drives it
// through IHud.
#include <map>
#include <memory>
#include <optional>

#include "hud/framework/HUDElementRegistry.h"
#include "hud/framework/HUDLayoutConfig.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "ui/ports/IHud.h"

class HUDSystem : public platform::Component, public IHud, public platform::SingleInstance<HUDSystem> {
 public:
  // Configured on the HUD system's object; made by Initialize when missing.
  platform::Ref<HUDElementRegistry> registry;

  HUDElementRegistry* Registry() const { return registry.get(); }
  // The current layout; null before Initialize.
  HUDLayoutConfig* LayoutConfig() const { return layoutConfig_.get(); }
  HUDLayoutSettingMode CurrentSettingMode() const { return currentSettingMode_; }
  bool IsInitialized() const { return isInitialized_; }
  bool IsPlacementSettingModeActive() const { return currentSettingMode_ == HUDLayoutSettingMode::Placement; }
  // During the first load and inside a burst.
  bool IsApplyingConfig() const { return initialConfigLoadInProgress_ || configApplyDepth_ > 0; }

  // ---- start-up (IHud)
  // Loads the layouts and opens the first-load phase.
  void Initialize() override;
  // A view's panel: registered, and the current layout applied to its elements.
  void RegisterPanel(HUDPanel* panel);
  void RegisterPanel(platform::Component& panel) override;
  // Ends the first-load phase: one full apply, one rebuild, and a final one a frame later.
  void CompleteInitialConfigLoad();
  void NotifyInitialLayoutLoadComplete() override { CompleteInitialConfigLoad(); }
  bool TryGetElementState(int32_t elementId, int32_t& state) const override;

  // ---- modes
  void ApplyLayoutSettingMode(HUDLayoutSettingMode mode);
  void EnterPlacementSettingMode();
  void ExitPlacementSettingMode();

  // ---- the player's edits, saved at once; an edit of another mode than the current one changes
  // nothing on screen
  void SetElementUserState(HUDElementId elementId, HUDElementState state);
  void SetElementUserState(HUDLayoutSettingMode settingMode, HUDElementId elementId, HUDElementState state);
  void SaveConfig();
  void ResetConfig();
  void ResetConfig(HUDLayoutSettingMode settingMode);

  // ---- the game's wishes and plain state access
  // Remembers the wish; On shows the element only where the layout and its group allow it.
  bool TrySetElementRuntimeState(HUDElementId elementId, HUDElementState requestedState);
  bool TryApplyElementStateWithoutRuntimeCache(HUDElementId elementId, HUDElementState state);
  bool TrySetElementState(HUDElementId elementId, HUDElementState state);
  void SetElementState(HUDElementId elementId, HUDElementState state);
  HUDElement* GetElement(HUDElementId elementId) const;
  template <class T>
  T* GetElement(HUDElementId elementId) const {
    return dynamic_cast<T*>(GetElement(elementId));
  }

  // ---- layouts and permission
  // Placement, Minimize, else Normal; null before Initialize.
  HUDLayoutConfig* GetLayoutConfig(HUDLayoutSettingMode mode) const;
  bool IsElementAllowedInCurrentLayout(HUDElementId elementId) const;
  // A group's child needs its group allowed; an element needs no entry or an On entry.
  bool IsElementAllowedInConfig(const HUDLayoutConfig* layout, HUDElementId elementId) const;
  static HUDElementId GetParentElementId(HUDElementId elementId) { return HUDElementIds::ParentOf(elementId); }
  static bool IsFunctionGroupChild(HUDElementId elementId) { return HUDElementIds::IsFunctionGroupChild(elementId); }
  static bool IsSkillGroupChild(HUDElementId elementId) { return HUDElementIds::IsSkillGroupChild(elementId); }

  void QueuePostConfigHUDGroupsReload() { pendingReloadHUDGroups_ = true; }
  void RefreshAll();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Runs `work` as one burst: the end (and its rebuild) runs even when the work fails, and the failure
  // then goes on to the caller.
  template <class F>
  void InBurst(F&& work) {
    BeginConfigApply();
    try {
      work();
    } catch (...) {
      EndConfigApply();
      throw;
    }
    EndConfigApply();
  }
  void BeginConfigApply() { ++configApplyDepth_; }
  void EndConfigApply();
  void ApplyConfig(bool queueSideEffects);
  HUDElementState ResolveRuntimeAwareState(HUDElementId elementId, HUDElementState layoutState) const;
  void QueueEquipmentGroupStateSideEffects(HUDElementId elementId, HUDElementState state);
  void QueuePostConfigLayoutRefresh() { pendingReloadBasementView_ = pendingReloadHUDGroups_ = true; }
  void FlushPostConfigLayoutRefresh();
  void ScheduleFinalPostConfigLayoutRefresh();
  void ForceFinalPostConfigLayoutRefresh();
  platform::Routine FinalRefreshNextFrame();
  void HideEverythingInPlacement();

  std::shared_ptr<HUDLayoutConfig> normalLayoutConfig_, minimizeLayoutConfig_, placementLayoutConfig_;
  std::shared_ptr<HUDLayoutConfig> layoutConfig_;
  HUDLayoutSettingMode currentSettingMode_ = HUDLayoutSettingMode::Normal;
  HUDLayoutSettingMode settingModeBeforePlacement_ = HUDLayoutSettingMode::Normal;
  bool isInitialized_ = false;
  bool initialConfigLoadInProgress_ = false;
  int configApplyDepth_ = 0;
  bool pendingReloadBasementView_ = false;
  bool pendingReloadHUDGroups_ = false;
  bool pendingOpenInventoryGroup_ = false;
  platform::RoutineHandle finalPostConfigReloadRoutine_;
  std::map<HUDElementId, HUDElementState> runtimeStates_;
  // Made only once this object is the instance, so a duplicate never answers for the HUD.
  std::optional<platform::ServiceBinding<IHud>> binding_;
};
