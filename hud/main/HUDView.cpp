/*
 * Drives the local player's HUD: it shows and hides elements, binds clicks to the shortcut, skill
 * and revive helpers, refreshes the readouts and slides the anchored groups. OnInitialize comes
 * first: it records the anchors' rest positions, resets the screen through Reload and
 * InitializeDefaultStates, and then adds click listeners; later tweens aim at those recorded
 * positions. Game wishes about visibility go through SetHUDElementActive, where the player's
 * layout can overrule them, while SetActiveReload just toggles an object. Update runs
 * RefreshFrame, which keeps the body's stat subscription current each frame and does the heavier
 * work on selected frames. OnLoadDataUI and OnClosed slide the side anchors in and out.
 */
#include "hud/main/HUDView.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/utils/Numeric.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDLogger.h"
#include "hud/framework/HUDSystem.h"
#include "hud/main/WarningUI.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IItemUI.h"
#include "ui/ports/IPowerAnimation.h"
#include "ui/ports/IStatBlock.h"
#include "ui/ports/IWorldPlacementController.h"

using KDR::DataModels::BaseModels::LandType;
using KDR::DataModels::BaseModels::VipBonusType;
using Id = HUDElementId;

namespace {

using hudfeature::LocalPlayer;

// Null passes through, so callers can hand over the pointer of an unset reference without checking
// it first.
platform::GameObject* ObjectOf(const platform::Component* component) {
  return component ? &component->gameObject() : nullptr;
}

// What is shown or hidden for a hosted widget is the object registered under Parent, not the host
// itself. An unset host gives null, which the visibility methods accept.
platform::GameObject* HostParent(const platform::Ref<UIElementHost>& host) {
  UIElementHost* h = host.get();
  return h ? h->FindSceneObject(UIElementType::Parent) : nullptr;
}

// The nearest layout group at or above `start`, inactive objects included.
platform::LayoutGroup* NearestLayoutGroup(platform::GameObject* start) {
  for (platform::GameObject* go = start; go; go = go->parent())
    if (auto* group = go->GetComponent<platform::LayoutGroup>()) return group;
  return nullptr;
}

// The bonus counts as owned when its total is anything but zero.
bool HasVip(const ILocalPlayer& player, VipBonusType bonus) { return player.GetTotalVipStatValue(bonus) != 0; }

}  // namespace

HUDView::HUDView() {
  SetIsDefaultView(true);
  // The clan raid widget's own button reaches the same handler through BindEventButtons.
  schedule.onClickClanRaidEvent = [this] { shortcuts.OnClickClanRaidEvent(); };
}

// The subscription is made in OnInitialize, so a view destroyed before that has nothing to drop.
// The UI manager may also be gone already at shutdown.
HUDView::~HUDView() {
  if (UIManager* ui = UIManager::instance(); ui && minimizeSubscription_)
    ui->OnMinimizeModeChange().Unsubscribe(minimizeSubscription_);
}

// ---- visibility

platform::GameObject* HUDView::ResolveLayoutVisibilityTarget(platform::GameObject* fallback) {
  if (!fallback) return nullptr;
  // A layout group arranges its direct children, so hiding something deeper would leave its cell
  // standing in the row. With group > cell > button, a call for the button climbs to the cell,
  // whose parent is the group, and returns the cell.
  platform::LayoutGroup* group = NearestLayoutGroup(fallback);
  if (!group) return fallback;
  platform::GameObject* groupObject = &group->gameObject();
  for (platform::GameObject* go = fallback; go; go = go->parent()) {
    // The fallback, or a step on the way up, carries the group itself, so there is no cell to pick
    // and the fallback stays the target.
    if (go == groupObject) return fallback;
    if (go->parent() == groupObject) return go;
  }
  return fallback;
}

void HUDView::RebuildNearestLayout(platform::GameObject* start) {
  // Just the closest group is rebuilt; groups further up are left to the engine's normal layout
  // pass.
  platform::LayoutGroup* group = start ? NearestLayoutGroup(start) : nullptr;
  if (!group) return;
  if (auto* rect = group->gameObject().GetComponent<platform::RectTransform>())
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void HUDView::SetVisibilityTargetActive(platform::GameObject* target, bool active) {
  // An unchanged target returns before the rebuild, which keeps repeated calls from the periodic
  // refresh cheap.
  if (!target || target->activeSelf() == active) return;
  target->SetActive(active);
  // The search starts at the parent because the target may carry a layout group of its own, while
  // the one that has to close or open the gap is the group around it.
  RebuildNearestLayout(target->parent());
}

// Toggles the object alone: no layout veto, no recorded element state and no layout rebuild.
void HUDView::SetActiveReload(platform::GameObject* target, bool active) {
  if (target && target->activeSelf() != active) target->SetActive(active);
}

// The object to toggle is found first, then the HUD system is told, then the object follows.
// Without a HUD system the object is still toggled, but nothing is recorded.
void HUDView::SetHUDElementActive(HUDElementId id, platform::GameObject* fallback, bool active) {
  platform::GameObject* target = ResolveLayoutVisibilityTarget(fallback);
  if (HUDSystem* system = HUDSystem::Instance()) {
    // The veto applies only to requests to show, and only once the system is initialized. If the
    // game asks for On and the layout forbids the element, it is set Off, the target is hidden and
    // the method returns before the runtime state is touched.
    if (active && system->IsInitialized() && !system->IsElementAllowedInConfig(system->LayoutConfig(), id)) {
      // The player's layout has it off: that wins over the game's wish, which is not remembered.
      system->TryApplyElementStateWithoutRuntimeCache(id, HUDElementState::Off);
      SetVisibilityTargetActive(target, false);
      return;
    }
    // The wish is recorded for hiding as well as showing. The result is not checked, so the scene
    // object follows the request even if the system did not take the state.
    system->TrySetElementRuntimeState(id, active ? HUDElementState::On : HUDElementState::Off);
  }
  SetVisibilityTargetActive(target, active);
}

void HUDView::SetHUDTabButtonActive(HUDElementId id, TabButtonUI* button, bool active) {
  SetHUDElementActive(id, ObjectOf(button), active);
}

void HUDView::SetHUDItemActive(HUDElementId id, platform::Component* itemSlot, bool active) {
  SetHUDElementActive(id, ObjectOf(itemSlot), active);
}

void HUDView::CacheButton(UIElementHost* host, UIElementType type, std::function<void()> action) {
  TabButtonUI* button = host ? host->FindButtonUI(type) : nullptr;
  // An event widget's tap is a plain button of its host.
  platform::Button* click = button ? button->uiButton.get() : host ? host->FindButton(type) : nullptr;
  // Listeners add up, so binding the same button twice would run the action twice for one tap.
  if (click) click->onClick.AddListener(std::move(action));
}

// ---- context buttons

TabButtonUI* HUDView::ContextTabButton(int which) const {
  // The number is 0 for the NPC button and 1 for the building button. Another value gives null,
  // which the label and action setters treat as nothing to do.
  if (which == 0) return buttonNPC.get();
  if (which == 1) return buttonBuilding.get();
  return nullptr;
}

platform::GameObject* HUDView::ContextButton(int which) { return ObjectOf(ContextTabButton(which)); }

void HUDView::SetContextButtonLabel(int which, const std::string& text) {
  TabButtonUI* button = ContextTabButton(which);
  if (platform::Text* label = button ? button->text.get() : nullptr) label->SetText(text);
}

void HUDView::SetContextButtonAction(int which, std::function<void()> action) {
  TabButtonUI* button = ContextTabButton(which);
  if (!button) return;
  // A non-null button means `which` is 0 or 1 here, so the second branch can only be the building
  // panel.
  KDR::Signal<>& clicked = which == 0 ? shortcuts.OnClickButtonNpcPanel : shortcuts.OnClickButtonBuildingPanel;
  // Clearing first drops the action of the place the player was at before. An empty action then
  // leaves the event without a handler, so a tap raises it with no effect.
  clicked.Clear();
  if (action) clicked.Subscribe(std::move(action));
  // The button's click is the panel's handler, which raises the event whose only handler is now the
  // place's action.
  if (platform::Button* click = button->uiButton.get()) {
    // This method runs again for every new action; without the removal each run would add another
    // listener, and one tap would raise the event several times.
    click->onClick.RemoveAllListeners();
    click->onClick.AddListener([self = platform::Ref<HUDView>(this), which] {
      if (HUDView* view = self.get())
        which == 0 ? view->shortcuts.OnClickNpcPanel() : view->shortcuts.OnClickBuildingPanel();
    });
  }
}

void HUDView::SetRepairButton(bool visible, bool busy, const std::string& trapId, int64_t repairDeadlineUnixSeconds) {
  // Only a trap awaiting its repair is ever offered, so an offered trap is in that state.
  const TrapRepairState trap{TrapRepairState::kAwaitingRepair, repairDeadlineUnixSeconds};
  // A visible request with an empty trap id still offers nothing: the button state is then set
  // with false and a null trap.
  const bool offered = visible && !trapId.empty();
  // The trap is a local variable, so the pointer is valid only for the duration of this call.
  shortcuts.SetTrapRepairButtonState(offered, busy, offered ? &trap : nullptr);
}

void HUDView::ShowBlessingStat(int32_t statType) {
  // A stat the game does not know shows the default icon, as a stat without one does.
  const bool known = statType >= 0 && statType < KDR::DataModels::BaseModels::kStatTypeCount;
  // The range is checked before the cast because the value arrives as a plain integer: -1 and
  // kStatTypeCount itself both take this path, while 0 and kStatTypeCount - 1 pass.
  if (!known) return shortcuts.ResetButtonBuildingBlessingBuff();
  shortcuts.OnLoadDataToButtonBuilding(static_cast<KDR::DataModels::BaseModels::StatType>(statType));
}

void HUDView::InitializeDefaultStates() {
  // These buttons are hidden directly, so no Off state is recorded for them and the layout is not
  // consulted.
  for (const auto* button : {&buttonNPC, &buttonBuilding, &buildButtonUI, &craftButton})
    SetActiveReload(ObjectOf(button->get()), false);
  // From here on hiding goes through the HUD system, so each element's runtime state becomes Off
  // along with its object.
  SetHUDElementActive(Id::Currency_Diamond, readouts.diamondElement.Parent.get(), false);
  SetHUDElementActive(Id::Currency_Shard, readouts.shardElement.Parent.get(), false);
  SetHUDElementActive(Id::Currency_ArenaCoin, readouts.arenaCoinElement.Parent.get(), false);
  const std::pair<Id, const HudEventElement*> events[] = {{Id::Event_GoldX2, &goldx2EventElement},
                                                          {Id::Event_DiamondX3, &diamondx3EventElement},
                                                          {Id::Event_ShardX2, &sharpx2EventElement},
                                                          {Id::Event_IngredientX2, &ingrex2EventElement},
                                                          {Id::Event_Hunting, &huntingEventElement},
                                                          {Id::Event_ClanMerchandise, &clanMerchandiseEventElement},
                                                          {Id::Event_PkLand, &pkLandEventElement},
                                                          {Id::Event_Werewolf, &wereWolfEventElement},
                                                          {Id::Event_VillageProtection, &villageProtectionEventElement},
                                                          {Id::Event_AreaClash, &areaClashEventElement},
                                                          {Id::Event_ClanRaid, &clanRaidEventElement}};
  for (const auto& [id, element] : events) SetHUDElementActive(id, element->parent.get(), false);
  // These need a second table because a host has to be asked for its Parent object, whereas the
  // event elements above hold theirs directly.
  const std::pair<Id, const platform::Ref<UIElementHost>*> hosts[] = {{Id::Event_TRex, &redTRexUi},
                                                                      {Id::Event_UndeadTRex, &undeadTRexUi},
                                                                      {Id::Event_OrcRevenge, &orcRevengeUi},
                                                                      {Id::Arena_ClanWar, &clanWarUi},
                                                                      {Id::Arena_Pvp, &pvpUi},
                                                                      {Id::Arena_FactionWar, &factionWarUi},
                                                                      {Id::Arena_Survival, &survivalLandUi},
                                                                      {Id::Merchandise, &merchandiseUi},
                                                                      {Id::PoisonSlimeKing, &poisonSlimeKingUi}};
  for (const auto& [id, host] : hosts) SetHUDElementActive(id, HostParent(*host), false);
  // The potion shortcut shows only while the bag holds a potion, whatever the layout wishes: an
  // empty one was a blank plate in the skill row.
  const ILocalPlayer* player = LocalPlayer();
  // Without a local player an empty list is passed, which gives the same result as a bag without
  // potions.
  skills.LoadPotionShortcut(player ? player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory)
                                   : std::vector<HUDSkillButtons::EquipmentRef>{});
}

// Puts the HUD back to its starting look. OnInitialize runs it after caching the anchors, and the
// steps tolerate missing managers and unset widgets.
void HUDView::Reload() {
  if (UIManager* ui = UIManager::instance()) ui->SetMinimizeMode(false);
  // The mode is read back from the UI manager, so the flag must be cleared on the line above
  // first; 0 is the normal layout and 1 the minimized one.
  ApplyHUDLayoutSettingMode(IsMinimizeMode() ? 1 : 0);
  for (const auto* button : {&buttonNPC, &buttonBuilding, &buildButtonUI})
    SetActiveReload(ObjectOf(button->get()), false);
  if (UIElementHost* host = Host()) SetActiveReload(host->FindSceneObject(UIElementType::Quit), false);
  readouts.goldElement.OnReload();
  readouts.diamondElement.OnReload();
  SetActiveReload(menuButtonNotifyDot.get(), false);
  if (HUDMenu* menu = menuPanel.get()) {
    menu->ActiveNewNotify(UIElementType::Friend, false);
    menu->ActiveNewNotify(UIElementType::Mail, false);
  }
  if (INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get()) dots->RefreshAllNotifications();
  // Closes the menu whatever its state and clears the open flag with it. During start-up this is
  // what shuts the menu that OnInitialize opened for measuring.
  CloseMenuPanel();
  for (const auto& [id, host] :
       {std::pair{Id::Arena_ClanWar, &clanWarUi}, std::pair{Id::Arena_Pvp, &pvpUi},
        std::pair{Id::Arena_FactionWar, &factionWarUi}, std::pair{Id::Arena_Survival, &survivalLandUi}})
    SetHUDElementActive(id, HostParent(*host), false);
  skills.ResetArtifactSkillUI();
  SetHUDElementActive(Id::Event_PkLand, pkLandEventElement.parent.get(), false);
  SetHUDElementActive(Id::Event_AreaClash, areaClashEventElement.parent.get(), false);
  SetHUDElementActive(Id::Event_ClanRaid, clanRaidEventElement.parent.get(), false);
  statusIcons.ClearEffect();
  statusIcons.ClearBuff();
  skills.cooldownComplete = true;
  revive.DisableButtonRevive();
  adEntry.HideAdEntry();
  matchOverlay.Reload();
  isInMatch = false;
  SetHUDTabButtonActive(Id::FocusArena, cameraZoomArenaButtonUI.get(), false);
  // The flag and the icon are reset together: the first entry of the zoom icons is the one shown
  // after a reset. Without a database or icons the sprite stays as it is.
  isNormalCamera = true;
  if (TabButtonUI* zoom = cameraZoomNormalButtonUI.get(); zoom && zoom->uiImage)
    if (const UIResourceDatabase* db = UIRes::DB(); db && !db->zoomCameraNormalIcon.empty())
      zoom->uiImage->SetSprite(db->zoomCameraNormalIcon.front());
}

void HUDView::OnLocalPlayerLandTypeChange(LandType type) {
  // Stored so that RefreshEquipmentSetRuntimeStates can apply the same beginner land rule later,
  // when no land event is at hand.
  land_ = type;
  if (HUDMenu* menu = menuPanel.get()) menu->OnLocalPlayerLandTypeChange(type);
  if (INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get()) dots->RefreshAllNotifications();
  // Beginner land is the only land that hides this group of buttons.
  const bool visible = type != LandType::BeginnerLand;
  SetHUDTabButtonActive(Id::Announcement, announcementButtonUI.get(), visible);
  SetHUDTabButtonActive(Id::Quest, questButtonUI.get(), visible);
  SetHUDTabButtonActive(Id::ExpandCamera, cameraZoomNormalButtonUI.get(), visible);
  SetHUDTabButtonActive(Id::HiddenName, hidenNameButtonUI.get(), visible);
  SetHUDTabButtonActive(Id::EquipmentSet1Skill, skills.buttonEquipmentSet1.get(), visible);
  SetHUDTabButtonActive(Id::EquipmentSet2Skill, skills.buttonEquipmentSet2.get(), visible);
  if (UIElementHost* host = Host()) SetActiveReload(host->FindSceneObject(UIElementType::Notify), visible);
  if (!visible) {
    SetHUDTabButtonActive(Id::EquipmentSet3Skill, skills.buttonEquipmentSet3.get(), false);
    SetHUDElementActive(Id::Merchandise, HostParent(merchandiseUi), false);
  } else {
    const ILocalPlayer* player = LocalPlayer();
    // The third set needs the VIP bonus as well as the right land. Entering WarLand with a bonus
    // total of 0 leaves sets 1 and 2 on, set 3 off and the merchandise hidden.
    SetHUDTabButtonActive(Id::EquipmentSet3Skill, skills.buttonEquipmentSet3.get(),
                          player && HasVip(*player, VipBonusType::EquipmentSet3));
    // Merchandise is only ever hidden here, in beginner land and WarLand; for other lands its
    // state is left alone.
    if (type == LandType::WarLand) SetHUDElementActive(Id::Merchandise, HostParent(merchandiseUi), false);
  }
  HUDLogger::Log("View", KDR::Numeric::FormatText("LandType changed to {0}", KDR::EnumName(type)));
}

void HUDView::RefreshEquipmentSetRuntimeStates() {
  const ILocalPlayer* player = LocalPlayer();
  // Without a player neither the land nor the bonus can be judged, so the buttons keep their
  // current state.
  if (!player) return;
  // Both the last land event and the player's own answer must say the player is out of beginner
  // land; if either still says otherwise, all three sets stay hidden.
  const bool outside = land_ != LandType::BeginnerLand && !player->IsInBeginnerLand();
  SetHUDTabButtonActive(Id::EquipmentSet1Skill, skills.buttonEquipmentSet1.get(), outside);
  SetHUDTabButtonActive(Id::EquipmentSet2Skill, skills.buttonEquipmentSet2.get(), outside);
  SetHUDTabButtonActive(Id::EquipmentSet3Skill, skills.buttonEquipmentSet3.get(),
                        outside && HasVip(*player, VipBonusType::EquipmentSet3));
}

void HUDView::ShowResultBanner(int kind) {
  switch (kind) {
    case 0: matchOverlay.EnableArenaWin(); break;
    case 1: matchOverlay.EnableArenaLose(); break;
    case 2: matchOverlay.EnableArenaDraw(); break;
    default: break;
  }
}

// ---- the frame

void HUDView::Update() { RefreshFrame(); }

namespace {

// Gives the concrete component of the network's local player, for the stats and body that this
// code reads from PlayerBehavior. Null while the client has no local player.
PlayerBehavior* HudLocalBehavior() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

}  // namespace

void HUDView::RefreshFrame() {
  schedule.DisplayFinalWarEvent();
  // Checked every frame because the body can appear late or be replaced; when it is unchanged the
  // call returns early.
  SubscribeBodyStats();
  // This countdown is fed the time of a single frame, so it has to run before the frame filter
  // below; otherwise the skipped frames' time would be lost.
  skills.CountDownSwitchSetPendingTime(platform::Time::deltaTime());
  const int frame = platform::Time::frameCount();
  // Only one frame in every kReadoutPeriod goes further, which spreads the cost of the text and
  // icon refreshes.
  if (frame % kReadoutPeriod != kRefreshPhase) return;
  readouts.DisplayPing();
  const ILocalPlayer* player = LocalPlayer();
  // Everything below reads the player, so it waits until the player is initialized. The ping above
  // is shown even before that.
  if (!player || !player->isInitialized()) return;
  // This is reached only on a readout frame, so schedule work needs both remainders to match. With
  // periods of 10 and 30 and a phase of 3, for example, frame 33 does both kinds of work and frame
  // 43 only the readouts.
  const bool scheduleFrame = frame % kSchedulePeriod == kRefreshPhase;
  readouts.UpdateClanChatIcon();
  skills.DisplayProtectionTime();
  readouts.DisplayRegionTime();
  readouts.DisplayGold();
  readouts.DisplayCurrency(player->GetCurrency(KDR::DataModels::BaseModels::CurrencyID::Diamond),
                           readouts.diamondElement, Id::Currency_Diamond);
  readouts.DisplayMapPosition();
  if (scheduleFrame) {
    onScheduleRefresh.Raise();
    schedule.RefreshArenaDisplay();
    matchOverlay.DisplayKey();
    matchOverlay.DisplayUnDeadKey();
    matchOverlay.DisplayChest();
    matchOverlay.DisplayUndeadChest();
  }
  // The holder is a general component, so the cast finds out whether it really is a stat block; if
  // not, the stats are skipped.
  if (auto* block = dynamic_cast<IStatBlock*>(statUiHolder.get()))
    if (const PlayerBehavior* behavior = HudLocalBehavior())
      block->Display(behavior->statData.get(), behavior->GetHealth(), behavior->hitSpeed);
  // Health below 1 counts as dead. The other branch runs on each readout frame while the player
  // lives, so the revive UI goes away soon after a revival without a separate event.
  if (player->health() < 1)
    revive.CountDownRevive();
  else
    revive.DisableReviveUI();
  revive.DisplayQuitProgress();
  matchOverlay.DisplayChestOpening();
  matchOverlay.DisplayUndeadChestOpening();
  if (scheduleFrame) schedule.RefreshGameEvents();
  shortcuts.RefreshZoneButtons();
  if (scheduleFrame) {
    adEntry.RefreshAdDisplay();
    shortcuts.OnCheckWarning();
  }
  skills.DisplayCooldown();
  skills.DisplayCooldownEquipmentSet();
  readouts.RefreshAutoIcon();
  skills.DisplayEquipmentSet3();
  // Raised last, so listeners run after the view's own readouts have been refreshed.
  onReadoutRefresh.Raise();
}

// ---- lifecycle

void HUDView::CachingUIElementType() {
  // Must come before BindEventButtons, which reads this widget's parent to bind its tap.
  schedule.EnsureVikingRushEventElement();
  UIElementHost* host = Host();
  // Called even without an own host, because the event widgets bring their own hosts; only the map
  // position button depends on this one.
  BindEventButtons(host);
  if (!host) return;
  // Pairs each button field with the role it is registered under. The fields are held by pointer,
  // so the loop below can overwrite them in place.
  const std::pair<platform::Ref<TabButtonUI>*, UIElementType> buttons[] = {
      {&minimizeButtonUI, UIElementType::Minimize},
      {&buttonNPC, UIElementType::NPC},
      {&buttonBuilding, UIElementType::ClanBuilding},
      {&historyRewardButtonUI, UIElementType::HistoryReward},
      {&bagButtonUI, UIElementType::Bag},
      {&craftButton, UIElementType::Craft},
      {&questButtonUI, UIElementType::Quest},
      {&announcementButtonUI, UIElementType::Announcement},
      {&automationButtonUI, UIElementType::Automation},
      {&cameraZoomNormalButtonUI, UIElementType::Normal},
      {&clanButtonUI, UIElementType::Clan},
      {&buildButtonUI, UIElementType::Build},
      {&cameraZoomArenaButtonUI, UIElementType::Zoom},
      {&watchButtonUI, UIElementType::Watch},
      {&hidenBodyButtonUI, UIElementType::HiddenBody},
      {&hidenNameButtonUI, UIElementType::HidenName},
      // The revive buttons, which the death shows.
      {&revive.buttonRevive, UIElementType::Revive},
      {&revive.buttonReviveFar, UIElementType::ReviveFar},
      {&revive.buttonReviveFarQM, UIElementType::ReviveFarQM},
      {&revive.buttonUnlockLimitReviveFar, UIElementType::UnlockReviveFar}};
  // A role the registry does not hold keeps the button the scene set.
  for (const auto& [field, type] : buttons)
    if (TabButtonUI* found = host->FindButtonUI(type)) *field = found;
  if (TabButtonUI* found = host->FindButtonUI(UIElementType::TrapRepair)) shortcuts.buttonTrapRepair = found;
  if (platform::Text* found = host->FindText(UIElementType::RepairTimeLeft)) shortcuts.trapRepairTimeLeft = found;
  // One role, BlessingBuff, covers both an image and a text; the Find method used decides which of
  // the two comes back.
  if (platform::Image* found = host->FindImage(UIElementType::BlessingBuff)) shortcuts.iconStatBlessingBuff = found;
  if (platform::Text* found = host->FindText(UIElementType::BlessingBuff)) shortcuts.costReceiveBlessingBuff = found;
}

void HUDView::BindEventButtons(UIElementHost* ownHost) {
  using Handler = void (HUDShortcuts::*)();
  // Turns a shortcut method into a click callback. It holds a reference that is checked at the
  // tap, so a tap that arrives after the view is gone does nothing.
  const auto tap = [this](Handler handler) {
    return [self = platform::Ref<HUDView>(this), handler] {
      if (HUDView* view = self.get()) (view->shortcuts.*handler)();
    };
  };
  CacheButton(ownHost, UIElementType::Position, tap(&HUDShortcuts::OnClickMapPos));
  using T = UIElementType;
  // The role is the one each host registered its button under, so two hosts may share one, as both
  // T. rex widgets do. All of these taps lead to the same handler.
  const std::pair<const platform::Ref<UIElementHost>*, UIElementType> seasonHosts[] = {
      {&clanWarUi, T::ClanWar},
      {&pvpUi, T::PVP},
      {&factionWarUi, T::BattleTeam},
      {&survivalLandUi, T::Survival},
      {&redTRexUi, T::Trex},
      {&undeadTRexUi, T::Trex},
      {&orcRevengeUi, T::OrcVillage},
      {&wereWolfUi, T::WereWolf},
      {&goldx2EventUi, T::Gold},
      {&diamondx3EventUi, T::Diamond},
      {&sharpx2EventUi, T::Shard},
      {&ingrex2EventUi, T::Ingredient},
      {&huntingEventUi, T::Hunting},
      {&clanMerchandiseEventUi, T::Event},
      {&seasonBossEventUi, T::SeasonBoss},
      {&pkLandEventUi, T::UndeadZone},
      {&poisonSlimeKingUi, T::PoisonSlimeKing}};
  for (const auto& [host, type] : seasonHosts) CacheButton(host->get(), type, tap(&HUDShortcuts::OnClickGameEvent));
  // Each widget's own host, on its object: a copied widget carries a copy of it.
  const std::pair<const HudEventElement*, Handler> widgets[] = {
      {&villageProtectionEventElement, &HUDShortcuts::OnClickGameEvent},
      {&areaClashEventElement, &HUDShortcuts::OnClickAreaClash},
      {&clanRaidEventElement, &HUDShortcuts::OnClickClanRaidEvent},
      {&vikingRushEventElement, &HUDShortcuts::OnClickVikingRushEvent}};
  // All four widgets are looked up under the Gold role, whatever event they show, since that is
  // the role in their copied hosts. A widget without a parent is passed over, and CacheButton
  // ignores an object without a host.
  for (const auto& [widget, handler] : widgets)
    if (platform::GameObject* object = widget->parent.get())
      CacheButton(object->GetComponent<UIElementHost>(), T::Gold, tap(handler));
}

void HUDView::OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) {
  if (!config) return;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  // Without an event manager the name is empty, and the icon then keeps its current picture.
  const std::string boss = events ? events->SeasonBossName(config->seasonEventType) : std::string();
  UIElementHost* host = seasonBossEventUi.get();
  platform::Image* icon = host ? host->FindImage(UIElementType::Icon) : nullptr;
  if (boss.empty() || !icon) return;
  // The picture's name is the boss name plus a suffix: a boss called Hydra is looked up as "Hydra
  // Icon".
  UIExtension::DisplayByName(boss + " Icon", icon, nullptr, KDR::DataModels::BaseModels::RareType::Common);
}

// A coroutine that spans at least one frame. The order matters: subscribe, let the layout settle,
// record the anchors, reset, and only then bind the clicks.
platform::Routine HUDView::OnInitialize() {
  co_yield BaseView::OnInitialize();
  if (UIManager* ui = UIManager::instance()) {
    // Subscribed before the mode is set below, so that a change raised by that call already
    // reaches the minimize button's icon.
    minimizeSubscription_ = ui->OnMinimizeModeChange().Subscribe([self = platform::Ref<HUDView>(this)](bool minimised) {
      if (HUDView* view = self.get()) view->NormalModeChangeValue(minimised);
    });
    ui->SetMinimizeMode(false);
  }
  // The menu is opened for one frame, and the canvases are then updated at once, so that the
  // positions read next come from a finished layout. Reload closes it again.
  if (HUDMenu* menu = menuPanel.get()) menu->Open();
  co_yield platform::NextFrame{};
  platform::Canvas::ForceUpdateCanvases();
  // Has to run before Reload or any anchor tween: a position read after an anchor has moved would
  // become its rest position for good.
  CacheHudAnchorOriginalPositions();
  Reload();
  if (auto* block = dynamic_cast<IStatBlock*>(statUiHolder.get())) block->Init();
  InitializeDefaultStates();
  // Gold is the one currency turned on at the start; InitializeDefaultStates has just hidden the
  // other three.
  SetActiveReload(readouts.goldElement.Parent.get(), true);
  if (UIElementHost* host = Host()) SetActiveReload(host->FindSceneObject(UIElementType::Map), true);
  BindSkillAndReviveButtons();
  if (WarningUI* warning = shortcuts.warningUI.get()) warning->OnInitialize();
  if (auto* power = dynamic_cast<IPowerAnimation*>(powerStat.get())) power->InitializePower();
  using Action = void (*)(HUDView&);
  // The table holds plain function pointers, which is why its lambdas capture nothing and receive
  // the view as an argument.
  const std::pair<TabButtonUI*, Action> clicks[] = {
      {clanButtonUI.get(),
       [](HUDView&) {
         if (UIManager* ui = UIManager::instance()) ui->OnClickClan(-1);
       }},
      {buildButtonUI.get(),
       [](HUDView&) {
         if (UIManager* ui = UIManager::instance()) ui->OnBuildingListView();
       }},
      {automationButtonUI.get(), [](HUDView& view) { view.shortcuts.OnClickAutoButton(); }},
      {questButtonUI.get(), [](HUDView& view) { view.shortcuts.OnClickDailyQuest(); }},
      {craftButton.get(), [](HUDView& view) { view.shortcuts.OnClickCraft(); }},
      {cameraZoomNormalButtonUI.get(), [](HUDView& view) { view.shortcuts.OnClickZoomCameraNormal(); }}};
  // Each listener copies its function pointer out of the table, because the table no longer exists
  // when the click comes.
  for (const auto& [button, action] : clicks)
    if (button && button->uiButton)
      button->uiButton->onClick.AddListener([self = platform::Ref<HUDView>(this), action = action] {
        if (HUDView* view = self.get()) action(*view);
      });
}

void HUDView::BindSkillAndReviveButtons() {
  // Shared binding for tab buttons: an unset button, or one without a click component, is skipped,
  // and the handler runs only while the view still exists.
  const auto onClick = [this](TabButtonUI* button, auto handler) {
    if (button && button->uiButton)
      button->uiButton->onClick.AddListener([self = platform::Ref<HUDView>(this), handler] {
        if (HUDView* view = self.get()) handler(*view);
      });
  };
  const std::pair<TabButtonUI*, int> sets[] = {{skills.buttonEquipmentSet1.get(), 0},
                                               {skills.buttonEquipmentSet2.get(), 1},
                                               {skills.buttonEquipmentSet3.get(), 2}};
  // The index is copied into the handler and is zero-based, so the button of set 1 switches to
  // index 0.
  for (const auto& [button, index] : sets)
    onClick(button, [i = index](HUDView& view) { view.skills.OnSwitchEquipmentSet(i); });
  // The artifact button is a plain button rather than a tab button, so it cannot go through the
  // helper above.
  if (platform::Button* artifact = skills.artifactButton.get())
    artifact->onClick.AddListener([self = platform::Ref<HUDView>(this)] {
      if (HUDView* view = self.get()) view->skills.OnClickUseSkill();
    });
  // The argument tells the two apart: false for the revive button, true for the far one.
  onClick(revive.buttonRevive.get(), [](HUDView& view) { view.OnRevie(false); });
  onClick(revive.buttonReviveFar.get(), [](HUDView& view) { view.OnRevie(true); });
  onClick(revive.buttonReviveFarQM.get(), [](HUDView& view) { view.revive.OnClickButtonReviveFarQM(); });
  onClick(revive.buttonUnlockLimitReviveFar.get(), [](HUDView& view) { view.revive.OnClickButtonUnlockLimitRevive(); });
  onClick(skills.endProtectionButton.get(), [](HUDView& view) { view.skills.OnEndProtection(); });
  if (auto* potion = dynamic_cast<IItemUI*>(skills.potionShortcut.get()))
    potion->SetOnClick([self = platform::Ref<HUDView>(this)](const auto& item) {
      if (HUDView* view = self.get()) view->skills.OnRequestUsePotion(item);
    });
}

void HUDView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // As in Reload, the flag is cleared before the layout mode is derived from it.
  if (UIManager* ui = UIManager::instance()) ui->SetMinimizeMode(false);
  ApplyHUDLayoutSettingMode(IsMinimizeMode() ? 1 : 0);
  // Slides the side anchors back to the rest positions recorded in OnInitialize, undoing the slide
  // made by OnClosed.
  TweenAnchor(leftAnchor.get(), leftAnchorOriginal.x, leftAnchorOriginal.y, UIManager::TweenDuration);
  TweenAnchor(rightAnchor.get(), rightAnchorOriginal.x, rightAnchorOriginal.y, UIManager::TweenDuration);
  // OnClosed dropped the stat subscription, so it is renewed here, and the power is refreshed at
  // once to catch changes made in between.
  SubscribeBodyStats();
  RefreshPowerStat();
}

void HUDView::OnClosed() {
  BaseView::OnClosed();
  UnsubscribeBodyStats();
  if (UIManager* ui = UIManager::instance()) ui->SetMinimizeMode(true);
  OnCloseLeftRightAnchor();
  ReloadFunctionAndSkillGroups();
  // OnClickMenu is a toggle, so calling it without this check would open a menu that was closed.
  if (isMenuPanelOpen_) OnClickMenu();
}

// ---- layout modes and anchors

bool HUDView::IsMinimizeMode() const {
  const UIManager* ui = UIManager::instance();
  return ui && ui->IsMinimizeMode();
}

void HUDView::ApplyHUDLayoutSettingMode(int mode) {
  HUDSystem* system = HUDSystem::Instance();
  if (!system || !system->IsInitialized()) return;
  const auto requested = static_cast<HUDLayoutSettingMode>(mode);
  // Nothing happens while the player is arranging the layout, or when the mode is already in
  // force, so callers may ask as often as they like.
  if (system->IsPlacementSettingModeActive() || system->CurrentSettingMode() == requested) return;
  system->ApplyLayoutSettingMode(requested);
  readouts.UpdateClanChatIcon();
  // The equipment set rules on land and VIP bonus are stated again once the new layout has been
  // applied.
  RefreshEquipmentSetRuntimeStates();
}

void HUDView::OnClickMinimizeButton() {
  UIManager* ui = UIManager::instance();
  // The click time is noted first, so a tap counts even when placing a building blocks the switch.
  if (ui) ui->SetLastTimeClick();
  if (const auto* placement = platform::Service<IWorldPlacementController>::Get(); placement && placement->IsPlacing())
    return;
  if (!ui) return;
  ui->SetMinimizeMode(!ui->IsMinimizeMode());
  ApplyHUDLayoutSettingMode(ui->IsMinimizeMode() ? 1 : 0);
}

void HUDView::NormalModeChangeValue(bool minimised) {
  TabButtonUI* button = minimizeButtonUI.get();
  const UIResourceDatabase* db = UIRes::DB();
  // Two icons are needed, index 0 for the normal view and 1 for the minimized one; a shorter list
  // leaves the sprite alone.
  if (!button || !button->uiImage || !db || db->minimizeIcon.size() < 2) return;
  button->uiImage->SetSprite(db->minimizeIcon[minimised ? 1 : 0]);
}

void HUDView::ReloadHUDGroups(bool isMinimizeModeCall) {
  (void)isMinimizeModeCall;
  // While a config is being applied the group states may still change, so the slide is queued
  // until that is done instead of aiming at a passing state.
  if (HUDSystem* system = HUDSystem::Instance(); system && system->IsApplyingConfig()) {
    system->QueuePostConfigHUDGroupsReload();
    return;
  }
  ReloadFunctionAndSkillGroups();
}

void HUDView::ReloadFunctionAndSkillGroups() {
  HUDSystem* system = HUDSystem::Instance();
  HUDElementRegistry* registry = system ? system->Registry() : nullptr;
  HUDElement* group = registry ? registry->GetElement(Id::EquipmentGroup) : nullptr;
  if (!group || !functionAnchor || !skillAnchor) return;
  const float b = GetHudBasementYOffset();
  float slide = 0;
  // The equipment group's state decides for both anchors. Any state other than On or Off leaves
  // them where they are.
  switch (group->CurrentState()) {
    case HUDElementState::Off: slide = kGroupSlide; break;
    case HUDElementState::On: slide = 0; break;
    default: return;
  }
  // The two groups move apart, function to the left and skill to the right. With a slide of 300,
  // for example, rest positions of x = 100 and x = -100 become -200 and 200. The basement offset
  // moves both by the same height.
  TweenAnchor(functionAnchor.get(), functionAnchorOriginal.x - slide, functionAnchorOriginal.y + b,
              UIManager::TweenDuration);
  TweenAnchor(skillAnchor.get(), skillAnchorOriginal.x + slide, skillAnchorOriginal.y + b, UIManager::TweenDuration);
}

float HUDView::GetHudBasementYOffset() const {
  HUDSystem* system = HUDSystem::Instance();
  HUDElementRegistry* registry = system ? system->Registry() : nullptr;
  const HUDElement* inventory = registry ? registry->GetElement(Id::InventoryGroup) : nullptr;
  if (!inventory) return 0;
  // With the inventory hidden, the groups drop by one row into the space it left.
  if (inventory->CurrentState() == HUDElementState::Off) return -kBasementRow;
  const UIManager* ui = UIManager::instance();
  // Extra rows push the groups up one row height each: 2 rows give 2 * kBasementRow and none gives
  // 0. A negative count, or no UI manager, is treated as 0.
  const int rows = ui ? std::max(0, ui->activeInventoryExtraRowCount) : 0;
  return kBasementRow * static_cast<float>(rows);
}

platform::Vector2 HUDView::GetFunctionAnchorPosition(float x) const {
  // The caller picks x; the height is the rest position plus the offset, matching the target used
  // in ReloadFunctionAndSkillGroups.
  return {x, functionAnchorOriginal.y + GetHudBasementYOffset()};
}

platform::Vector2 HUDView::GetSkillAnchorPosition(float x) const {
  return {x, skillAnchorOriginal.y + GetHudBasementYOffset()};
}

void HUDView::TweenAnchor(platform::RectTransform* rect, float x, float y, float duration) {
  if (!rect) return;
  // A tween still running on this anchor would keep pulling it to the old target, so it is stopped
  // before the new one starts.
  platform::Tweens::Kill(rect);
  platform::Tweens::AnchorPos(rect, {x, y}, duration);
}

void HUDView::CacheHudAnchorOriginalPositions() {
  const std::pair<const platform::Ref<platform::RectTransform>*, platform::Vector3*> anchors[] = {
      {&functionAnchor, &functionAnchorOriginal},
      {&skillAnchor, &skillAnchorOriginal},
      {&leftAnchor, &leftAnchorOriginal},
      {&rightAnchor, &rightAnchorOriginal}};
  // An unset anchor is skipped and its recorded position keeps the value it had.
  for (const auto& [rect, original] : anchors)
    if (platform::RectTransform* r = rect->get()) {
      const platform::Vector2 at = r->anchoredPosition();
      *original = {at.x, at.y, 0};
    }
}

void HUDView::OnCloseLeftRightAnchor() {
  // The sides move as a pair: if one anchor is missing, the other stays put too.
  if (!leftAnchor || !rightAnchor) return;
  const platform::Vector2 left = GetLeftAnchorClosedPosition(), right = GetRightAnchorClosedPosition();
  TweenAnchor(leftAnchor.get(), left.x, left.y, UIManager::TweenDuration);
  TweenAnchor(rightAnchor.get(), right.x, right.y, UIManager::TweenDuration);
}

void HUDView::OnOpenLeftRightAnchor() {
  if (!leftAnchor || !rightAnchor) return;
  TweenAnchor(leftAnchor.get(), leftAnchorOriginal.x, leftAnchorOriginal.y, UIManager::TweenDuration);
  TweenAnchor(rightAnchor.get(), rightAnchorOriginal.x, rightAnchorOriginal.y, UIManager::TweenDuration);
}

void HUDView::OnClickMenu() {
  UIManager* ui = UIManager::instance();
  if (ui) ui->SetLastTimeClick();
  if (ui && ui->IsWatchMode()) return;
  HUDMenu* menu = menuPanel.get();
  if (!menu) return;
  // The menu's real state decides, not the flag. OnInitialize opens the menu without setting the
  // flag, so the two can differ; the next line brings them back in step.
  const bool wasOpen = menu->IsOpen();
  isMenuPanelOpen_ = !wasOpen;
  if (wasOpen)
    menu->Close();
  else
    menu->Open();
}

void HUDView::CloseMenuPanel() {
  // Unlike OnClickMenu this is no toggle, so it can be called whether the menu is open or not.
  isMenuPanelOpen_ = false;
  if (HUDMenu* menu = menuPanel.get()) menu->Close();
}

// ---- combat power

void HUDView::RefreshPowerStat() {
  auto* power = dynamic_cast<IPowerAnimation*>(powerStat.get());
  const PlayerBehavior* player = HudLocalBehavior();
  if (!power || !player) return;
  const float now = player->statData ? ClientManager::GetTotalPower(*player->statData) : 0;
  // The animation starts from the number now on screen. Until that text has been read, the start
  // equals the target, which shows no movement.
  float shown = now;
  const std::string text = power->ShownPowerText();
  if (!text.empty()) {
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The text counts only if all of it is a finite number. With a new power of 1400, a shown
    // "1250" animates from 1250 to 1400, while "1.2K" stops at the K and the start stays 1400.
    if (end && *end == '\0' && std::isfinite(parsed)) shown = parsed;
  }
  power->OnStartAnimation(shown, now);
}

void HUDView::OnCharacterBodyUpdateStat(PlayerBehavior* player) {
  // The player is compared by identity, so a notice about someone else's body does not touch this
  // display.
  if (player && player == HudLocalBehavior()) RefreshPowerStat();
}

void HUDView::SubscribeBodyStats() {
  PlayerBehavior* player = HudLocalBehavior();
  ICharacterBody* body = player ? player->Body() : nullptr;
  // The body interface is turned into its component, because that is what statBody_ holds and can
  // be compared with.
  auto* bodyComponent = dynamic_cast<platform::Component*>(body);
  if (bodyComponent && bodyComponent == statBody_.get()) return;
  // Reached when the body is new or missing, so the old subscription goes first; otherwise a
  // replaced body could still trigger refreshes.
  UnsubscribeBodyStats();
  KDR::Signal<PlayerBehavior*>* event = body ? body->UpdateStatEvent() : nullptr;
  // statBody_ is still null on this way out, so the next frame tries again until the body offers
  // its event.
  if (!event || !bodyComponent) return;
  statBody_ = bodyComponent;
  statBodySubscription_ = event->Subscribe([self = platform::Ref<HUDView>(this)](PlayerBehavior* p) {
    if (HUDView* view = self.get()) view->OnCharacterBodyUpdateStat(p);
  });
}

void HUDView::UnsubscribeBodyStats() {
  // A body that is gone took its subscriptions with it.
  if (auto* body = dynamic_cast<ICharacterBody*>(statBody_.get()))
    if (KDR::Signal<PlayerBehavior*>* event = body->UpdateStatEvent()) event->Unsubscribe(statBodySubscription_);
  // Both are cleared even if the body was already gone, so a second call finds nothing to do and
  // SubscribeBodyStats can start afresh with the current body.
  statBody_ = nullptr;
  statBodySubscription_ = 0;
}
