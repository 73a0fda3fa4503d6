#pragma once
// The always-open gameplay HUD laid over the map. Every element the player can arrange has a
// HUDElementId and is shown or hidden only through SetHUDElementActive, which tells the HUD system
// the game's wish and lets the player's stored layout win: an element the layout turns off stays
// hidden whatever a feature asks.
//
// The features live in parts that the view owns: the readouts and currency counters (HUDReadouts),
// the skill buttons (HUDSkillButtons) and the buff and effect rows (HUDStatusIcons). The view holds
// the visibility rules, the layout modes and anchors, the land rules and the per-frame cadence:
// readouts on every tenth frame and the schedule widgets on every thirtieth, both on phase 8.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Signal.h"
#include "data/records/CharacterKinds.h"
#include "hud/framework/HUDElementId.h"
#include "hud/main/HUDAdEntry.h"
#include "hud/main/HUDEventSchedule.h"
#include "hud/main/HUDMatchOverlay.h"
#include "hud/main/HUDReadouts.h"
#include "hud/main/HUDReviveQuit.h"
#include "hud/main/HUDShortcuts.h"
#include "hud/main/HUDSkillButtons.h"
#include "hud/main/HUDStatusIcons.h"
#include "hud/widgets/HUDMenu.h"
#include "hud/widgets/NavigationPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IArenaMatchHud.h"
#include "ui/ports/IHUDView.h"

// One event widget of the HUD: the whole widget and its two texts.
struct HudEventElement {
  platform::Ref<platform::GameObject> parent;
  platform::Ref<platform::Text> textTop;
  platform::Ref<platform::Text> textBottom;
};

class PlayerBehavior;

class HUDView : public BaseView,
                public IHudWindow,
                public IHudPlayerEvents,
                public IHudWorld,
                public IHudArenaControls,
                public IHudContextButtons,
                public IHiddenNameButton,
                public IArenaMatchHud {
 public:
  using LandType = KDR::DataModels::BaseModels::LandType;

  static constexpr int kReadoutPeriod = 10;
  static constexpr int kSchedulePeriod = 30;
  static constexpr int kRefreshPhase = 8;
  static constexpr float kSideSlide = 260;
  static constexpr float kGroupSlide = 145;
  static constexpr float kBasementRow = 160;

  HUDView();
  ~HUDView() override;

  // ---- authored with the scene (every reference may be missing)
  platform::Ref<TabButtonUI> minimizeButtonUI;
  platform::Ref<platform::GameObject> menuButtonNotifyDot;
  platform::Ref<UIElementHost> keyUi, chestUi, pvpUi, clanWarUi, factionWarUi, survivalLandUi, redTRexUi, undeadTRexUi,
      orcRevengeUi, merchandiseUi, poisonSlimeKingUi;
  // Event hosts whose button only opens the season window; the season boss's also shows its icon.
  platform::Ref<UIElementHost> goldx2EventUi, diamondx3EventUi, sharpx2EventUi, ingrex2EventUi, huntingEventUi,
      clanMerchandiseEventUi, seasonBossEventUi, pkLandEventUi, wereWolfUi;
  HudEventElement factionWarEventElement, survivalEventElement, goldx2EventElement, diamondx3EventElement,
      sharpx2EventElement, ingrex2EventElement, redTRexEventElement, undeadTRexEventElement, orcRevengeEventElement,
      huntingEventElement, clanMerchandiseEventElement, seasonBossEventElement, pkLandEventElement,
      wereWolfEventElement, poisonSlimeKingEventElement, villageProtectionEventElement, areaClashEventElement,
      clanRaidEventElement, vikingRushEventElement;
  // Not a layout element: the final war shows and hides it directly.
  HudEventElement finalWarEventElement;
  platform::Ref<HUDMenu> menuPanel;
  platform::Ref<TabButtonUI> historyRewardButtonUI, bagButtonUI, questButtonUI, announcementButtonUI,
      automationButtonUI, cameraZoomNormalButtonUI, clanButtonUI, buildButtonUI, cameraZoomArenaButtonUI, watchButtonUI,
      hidenBodyButtonUI, hidenNameButtonUI, buttonNPC, buttonBuilding, craftButton;
  platform::Ref<platform::RectTransform> functionAnchor, skillAnchor, leftAnchor, rightAnchor;
  platform::Vector3 functionAnchorOriginal, skillAnchorOriginal, leftAnchorOriginal, rightAnchorOriginal;
  bool isNormalCamera = true;

  // The character panel's stat rows (an IStatBlock) and power number (an IPowerAnimation).
  platform::Ref<platform::Component> statUiHolder;
  platform::Ref<platform::Component> powerStat;

  HUDReadouts readouts{*this};
  HUDSkillButtons skills{*this};
  HUDStatusIcons statusIcons{*this};
  HUDAdEntry adEntry{*this};
  HUDReviveQuit revive{*this};
  HUDEventSchedule schedule{*this};
  HUDMatchOverlay matchOverlay{*this};
  HUDShortcuts shortcuts{*this};

  // The later schedule features (events, arenas, keys, chests, ads, warnings) hook in here: raised on
  // the frames of the 30-frame refresh, with a ready local player.
  KDR::Signal<> onScheduleRefresh;
  // Raised on the frames of the 10-frame refresh, with a ready local player, after the readouts.
  KDR::Signal<> onReadoutRefresh;

  // ---- visibility (every HUD feature shows and hides its elements through these)
  void SetHUDElementActive(HUDElementId id, platform::GameObject* fallback, bool active);
  void SetHUDTabButtonActive(HUDElementId id, TabButtonUI* button, bool active);
  // An item slot (an ItemUI component) by its object.
  void SetHUDItemActive(HUDElementId id, platform::Component* itemSlot, bool active);
  // The button registered under `type` in `host` runs `action` when clicked; nothing without one.
  static void CacheButton(UIElementHost* host, UIElementType type, std::function<void()> action);
  // The direct child of the nearest layout group that holds `fallback`, else `fallback`.
  static platform::GameObject* ResolveLayoutVisibilityTarget(platform::GameObject* fallback);
  static void SetVisibilityTargetActive(platform::GameObject* target, bool active);
  static void RebuildNearestLayout(platform::GameObject* start);
  static void SetActiveReload(platform::GameObject* target, bool active);
  void InitializeDefaultStates();
  void Reload();
  void OnLocalPlayerLandTypeChange(LandType type) override;
  void RefreshEquipmentSetRuntimeStates();
  void RefreshLayoutRuntimeStates() { RefreshEquipmentSetRuntimeStates(); }
  // The frame's work; runs from the view's own update while its object is active.
  void RefreshFrame();
  // The power number counts from what it shows to the local character's power.
  void RefreshPowerStat();
  void OnCharacterBodyUpdateStat(PlayerBehavior* player);

  // ---- layout modes, anchors and the menu
  void ApplyHUDLayoutSettingMode(int mode);
  void OnClickMinimizeButton();
  void NormalModeChangeValue(bool minimised);
  void ReloadFunctionAndSkillGroups();
  float GetHudBasementYOffset() const;
  platform::Vector2 GetFunctionAnchorPosition(float x) const;
  platform::Vector2 GetSkillAnchorPosition(float x) const;
  platform::Vector2 GetLeftAnchorClosedPosition() const {
    return {leftAnchorOriginal.x - kSideSlide, leftAnchorOriginal.y};
  }
  platform::Vector2 GetRightAnchorClosedPosition() const {
    return {rightAnchorOriginal.x + kSideSlide, rightAnchorOriginal.y};
  }
  static void TweenAnchor(platform::RectTransform* rect, float x, float y, float duration);
  void CacheHudAnchorOriginalPositions();
  void OnCloseLeftRightAnchor();
  void OnOpenLeftRightAnchor();
  void OnClickMenu();
  void CloseMenuPanel() override;

  // ---- IArenaMatchHud
  void StartMatchCountdown(int32_t seconds) override { matchOverlay.CountdownStartMatch(seconds); }
  void StartProgressCountdown(int32_t seconds) override { matchOverlay.CountdownWithProgress(seconds); }

  // ---- IHudWindow
  bool IsMinimizeMode() const override;
  void ApplyLayoutMode(int mode) override { ApplyHUDLayoutSettingMode(mode); }
  bool IsMenuPanelOpen() const override { return isMenuPanelOpen_; }
  void ReloadHUDGroups(bool isMinimizeModeCall) override;
  bool IsInMatch() const override { return isInMatch; }
  void SpawnAds() override { adEntry.SpawnAds(); }
  void ActiveAd() override { adEntry.ActiveAd(); }
  void TweenGold() override { readouts.TweenGold(); }
  void TweenShard() override { readouts.TweenShard(); }
  void SetSwitchSetPendingTime(float seconds) override { skills.SetSwitchSetPendingTime(seconds); }
  void LoadSettingIsFirstAnyZone() override { shortcuts.LoadSettingIsFirstAnyZone(); }
  void OnLimitReviveClanChange() override { revive.OnLimitReviveClanChange(); }
  void OnRevie(bool far) override { revive.OnRevie(far); }
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) override {
    revive.DisplayTimeRegenReviveClan(seconds, lastTimeAddRevive);
  }
  // The clicks of the revive buttons (in place, in the clan village, paid, the limit raise), the
  // equipment-set and artifact buttons, the potion shortcut and the end of protection.
  void BindSkillAndReviveButtons();
  bool isInMatch = false;

  // ---- IHudPlayerEvents
  void OnPlayerDead() override { revive.OnDead(); }
  void IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyID) override {
    readouts.IncreaseCurrency(current, increase, currencyID);
  }
  void OnAddBuff(const BuffPtr& buff) override { statusIcons.OnAddBuff(buff); }
  void OnSetBuff(const BuffPtr& buff) override { statusIcons.OnSetBuff(buff); }
  void RemoveBuff(int32_t buffId) override { statusIcons.RemoveBuff(buffId); }
  void ClearBuff() override { statusIcons.ClearBuff(); }
  void OnAddEffect(const EffectPtr& effect) override { statusIcons.OnAddEffect(effect); }
  void ClearEffect() override { statusIcons.ClearEffect(); }
  void LoadPotionShortcut(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& items) override {
    skills.LoadPotionShortcut(items);
  }
  void SetArtifactChange() override { skills.SetArtifactChange(); }
  void NotifyMenuPanel(int32_t notifyMenuPanel, bool active) override {
    shortcuts.NotifyMenuPanel(notifyMenuPanel, active);
  }

  // ---- IHudWorld
  // The season boss's icon for the configuration's season event.
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) override;
  KDR::Signal<std::string>& OnClickNavigationStop() override { return onClickNavigationStop_; }
  void DisplayMerchandise(float x, float y) override { matchOverlay.DisplayMerchandise({x, y}); }
  void DisableMerchandise() override { matchOverlay.DisableMerchandise(); }
  // The navigation panel: its kind (-1 while closed) and the distance text it shows.
  void OpenNavigationPanel(int32_t kind) override {
    navigationKind = kind;
    if (navigationPanel) navigationPanel->Open(kind);
  }
  void SetNavigationDistance(int32_t distance) override {
    navigationDistanceText = std::to_string(distance);
    if (navigationPanel) navigationPanel->OnUpdate(distance);
  }
  std::string PotionShortcutItemId() const override { return skills.PotionItemId(); }
  void CloseNavigationPanel() override {
    navigationKind = -1;
    navigationDistanceText.clear();
    if (navigationPanel) navigationPanel->Close();
  }
  // The auto-play banner; its stop button raises OnClickNavigationStop.
  void SetNavigationPanel(NavigationPanel* panel) {
    navigationPanel = panel;
    if (panel) panel->onClickStop.Subscribe([this](const std::string& token) { onClickNavigationStop_.Raise(token); });
  }
  platform::Ref<NavigationPanel> navigationPanel;
  bool IsActiveAdUi() const override { return adEntry.IsActiveAdUi(); }
  void RequestAd() override { adEntry.RequestAd(); }
  int32_t navigationKind = -1;
  std::string navigationDistanceText;

  // ---- IHudArenaControls
  void OnWatchModeChange(bool watching) override {
    (void)watching;
    shortcuts.OnWatchModeChange();
  }
  void DisableArenaUI() override { matchOverlay.DisableArenaUI(); }
  void SetIsInMatch(bool inMatch) override { matchOverlay.SetIsInMatch(inMatch); }
  void ShowResultBanner(int kind) override;
  void SetMiddleNotice(const std::string& text) override { shortcuts.OnNotifyMiddle(text); }

  // ---- IHiddenNameButton
  void OnChangeSpriteHiddenName(bool isHidden) override { shortcuts.OnChangeSpriteHiddenName(isHidden); }

  // ---- IHudContextButtons: the NPC (0) and building (1) buttons, the village build button, the
  // trap repair button and the blessing tower's offer.
  platform::GameObject* ContextButton(int which) override;
  void SetContextButtonLabel(int which, const std::string& text) override;
  void SetContextButtonAction(int which, std::function<void()> action) override;
  void SetBuildButtonActive(bool active) override { shortcuts.SetActiveBuildButtonUI(active); }
  void SetRepairButton(bool visible, bool busy, const std::string& trapId, int64_t repairDeadlineUnixSeconds) override;
  void ResetBlessingButton() override { shortcuts.ResetButtonBuildingBlessingBuff(); }
  void ShowBlessingStat(int32_t statType) override;

  // The land the local player was last reported in.
  LandType CurrentLand() const { return land_; }
  UIElementHost* Host() const { return uiElementHost.get(); }

 protected:
  bool CanLoadBeforePlayer() const override { return true; }
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnManagerReload() override { Reload(); }
  void Update() override;

 private:
  TabButtonUI* ContextTabButton(int which) const;
  // The taps of the map-position button, the event hosts and the event widgets (the copied
  // viking-rush one included, which answers with its own handler).
  void BindEventButtons(UIElementHost* ownHost);
  // Exactly one subscription to the local body's stat updates while the HUD is open.
  void SubscribeBodyStats();
  void UnsubscribeBodyStats();

  platform::Ref<platform::Component> statBody_;
  int statBodySubscription_ = 0;
  bool isMenuPanelOpen_ = false;
  LandType land_ = LandType::CenterLand;
  int minimizeSubscription_ = 0;
  KDR::Signal<std::string> onClickNavigationStop_;
};
