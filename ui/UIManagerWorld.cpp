// The UI manager's world interaction: the HUD's animated NPC and building context buttons with the
// window each NPC leads to, and the repair button of the player's own traps.
#include "core/ports/ISoundManager.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "events/ClientWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Tween.h"
#include "ui/UIManager.h"
#include "ui/ports/IArenaWindow.h"
#include "ui/ports/IArtifactWindow.h"
#include "ui/ports/IAssasinWindow.h"
#include "ui/ports/IBlessingTower.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/IClanManagerWindow.h"
#include "ui/ports/ICosmeticShopWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IFAQWindow.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/ports/IItemShopWindow.h"
#include "ui/ports/IMergeIngredientWindow.h"
#include "ui/ports/IRoyalForceWindow.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "ui/ports/IShipLandWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/ports/ISurvivalBattleWindow.h"
#include "ui/ports/ITeleportBackToCenterLandWindow.h"
#include "ui/ports/ITeleportWindow.h"
#include "ui/ports/IUndeadTeleportWindow.h"
#include "ui/ports/IUnlockJailWindow.h"
#include "ui/ports/IWorldPlacementController.h"

namespace {
// These indices select both the HUD's button and its slot in contextButtonTweens, so the two must
// stay in step.
constexpr int kNpcButton = 0;
constexpr int kBuildingButton = 1;
// Width at which a button starts to grow when shown. Hiding does not stop here but shrinks to 0.
constexpr float kHiddenScale = 0.15f;

void PlayFoundItem() {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("FoundItem", 0);
}

// Changes the width only: the scale is copied, altered and written back, which keeps y and z.
void SetScaleX(platform::GameObject& go, float x) {
  platform::Vector3 s = go.transform().localScale;
  s.x = x;
  go.transform().localScale = s;
}
}  // namespace

IHudContextButtons* UIManager::HudButtons() const { return FindViewWith<IHudContextButtons>(); }

void UIManager::EnableContextButton(int which, const std::string& text, std::function<void()> action) {
  // A hide animation may still be running, and its completion would switch off the button just
  // shown, so it is stopped before anything else, even if no HUD is found.
  contextButtonTweens[which].Kill();
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  if (!hud || !button) return;
  hud->SetContextButtonLabel(which, text);
  hud->SetContextButtonAction(which, std::move(action));
  SetScaleX(*button, kHiddenScale);
  // The animation runs over many frames, so it holds a reference that is checked at each step
  // instead of a raw pointer to a button that may be destroyed.
  platform::Ref<platform::GameObject> target(button);
  contextButtonTweens[which] = platform::Tweens::Value(kHiddenScale, 1, TweenDuration, [target](float v) {
                                 if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                               }).SetLink(button);
  // Activated after the width is set, so the button never appears at its old size before it grows
  // from 0.15 to 1.
  button->SetActive(true);
}

void UIManager::DisableContextButton(int which) {
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  // Leaves a button that is already off alone. One that is still shrinking counts as active, so a
  // second call restarts the shrinking from its present width.
  if (!button || !button->activeSelf()) return;
  contextButtonTweens[which].Kill();
  platform::Ref<platform::GameObject> target(button);
  // Starting from the present width avoids a jump when the player leaves during the show
  // animation: a button that has reached 0.6 shrinks from 0.6 to 0.
  const float from = button->transform().localScale.x;
  contextButtonTweens[which] = platform::Tweens::Value(from, 0, TweenDuration,
                                                       [target](float v) {
                                                         if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                                                       })
                                   .SetLink(button)
                                   .OnComplete([target] {
                                     // The object is switched off only when the shrinking is over,
                                     // so activeSelf stays true until then.
                                     if (platform::GameObject* go = target.get()) go->SetActive(false);
                                   });
}

void UIManager::EnableNpcButton(const std::string& text, std::function<void()> action) {
  EnableContextButton(kNpcButton, text, std::move(action));
}
void UIManager::DisableNpcButton() { DisableContextButton(kNpcButton); }
void UIManager::EnableBuildingButton(const std::string& text, std::function<void()> action) {
  EnableContextButton(kBuildingButton, text, std::move(action));
}
void UIManager::DisableBuildingButton() { DisableContextButton(kBuildingButton); }

// Hides without animation. The tween is stopped first, or a running one would go on changing the
// width of the hidden button.
void UIManager::HideNpcButtonNow() {
  contextButtonTweens[kNpcButton].Kill();
  IHudContextButtons* hud = HudButtons();
  if (platform::GameObject* button = hud ? hud->ContextButton(kNpcButton) : nullptr) button->SetActive(false);
}

// An NPC area: its label and the one action of the NPC button; `hideFirst` hides the button at
// once before it is shown again.
void UIManager::NpcEntry(int dialogId, bool hideFirst, std::function<void()> action) {
  // EnableContextButton restarts the width animation in any case; hiding first also switches the
  // object off and on again, even if it was already showing for another NPC.
  if (hideFirst) HideNpcButtonNow();
  EnableNpcButton(GetDialog(dialogId), std::move(action));
}

namespace {
// An action that opens the view that implements I (with that object name when one is given) of the
// running UI manager, if it is still there.
template <class I>
std::function<void()> Open(UIManager* m, std::string name = {}) {
  platform::Ref<UIManager> self(m);
  return [self, name = std::move(name)] {
    if (UIManager* u = self.get()) u->OpenViewWith<I>(name);
  };
}
// The general form of Open for actions with several steps. HUD buttons and notices keep these
// functions for later, so the manager is held by a checked reference, and the action does nothing
// once it is gone.
template <class F>
std::function<void()> With(UIManager* m, F f) {
  platform::Ref<UIManager> self(m);
  return [self, f = std::move(f)] {
    if (UIManager* u = self.get()) f(*u);
  };
}
}  // namespace

void UIManager::OnEnterMerge() { NpcEntry(625, false, Open<IMergeIngredientWindow>(this)); }
void UIManager::OnEnterVillageGovernor() {
  // The lambda runs on the click, not on entering the area. The button is gone before the quest
  // window appears.
  NpcEntry(686, false, With(this, [](UIManager& u) {
             u.HideNpcButtonNow();
             u.OpenViewWith<ICyclicQuestWindow>();
           }));
}
void UIManager::OnEnterClanManager() { NpcEntry(1116, false, Open<IClanManagerWindow>(this)); }
void UIManager::OnEnterShop() {
  // Hides any previous button at once; the sound and the window follow on the click. The object
  // name "ShopView" is needed because the healer's shop opens through the same interface.
  NpcEntry(503, true, With(this, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewWith<IItemShopWindow>("ShopView");
           }));
}
void UIManager::OnEnterArenaShop() {
  NpcEntry(1117, true, With(this, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewWith<IShopWindow>("ArenaShopView");
           }));
}
void UIManager::OnUnlockJailView() { NpcEntry(1121, true, Open<IUnlockJailWindow>(this)); }
// Colosseum and clan war share one window interface, so the object name decides which view opens.
void UIManager::OnEnterColosseum() { NpcEntry(333, false, Open<IArenaWindow>(this, "ColosseumView")); }
void UIManager::OnEnterClanWar() { NpcEntry(691, false, Open<IArenaWindow>(this, "ClanWarView")); }
void UIManager::OnEnterEvent() { NpcEntry(1118, false, Open<ISeasonEventWindow>(this)); }
void UIManager::OnEnterArtifact() {
  // Here the window is opened first and the button hidden after it, the reverse of the village
  // governor.
  NpcEntry(318, false, With(this, [](UIManager& u) {
             u.OpenViewWith<IArtifactWindow>();
             u.HideNpcButtonNow();
           }));
}
void UIManager::OnEnterAssassin() { NpcEntry(689, false, Open<IAssasinWindow>(this)); }
void UIManager::OnEnterRoyalGuard() { NpcEntry(688, false, Open<IRoyalForceWindow>(this)); }
void UIManager::OnEnterChangeName() { NpcEntry(382, false, Open<IChangeNameWindow>(this, "ChangeNameView")); }
// Calls EnableNpcButton directly because the label is a fixed text, not a dialog id that NpcEntry
// could look up.
void UIManager::OnEnterGuardian() { EnableNpcButton("FAQ", Open<IFAQWindow>(this)); }
void UIManager::OnEnterTeleport(bool beginnerQuestsComplete) {
  // Until the beginner quests are complete, the area leaves the NPC button as it is.
  if (beginnerQuestsComplete) NpcEntry(1119, false, Open<ITeleportWindow>(this));
}
void UIManager::OnEnterHealerShop() { NpcEntry(1122, false, Open<IItemShopWindow>(this, "HealerShopView")); }

namespace {
// Uses the animated DisableNpcButton, so the button shrinks while the window opens, unlike the
// actions that call HideNpcButtonNow.
template <class I>
std::function<void()> HideAndOpen(UIManager* m, std::string name = {}) {
  return With(m, [name = std::move(name)](UIManager& u) {
    u.DisableNpcButton();
    u.OpenViewWith<I>(name);
  });
}
}  // namespace

void UIManager::OnEnterFactionWar() { NpcEntry(1006, false, HideAndOpen<IFactionWarWindow>(this)); }
void UIManager::OnEnterFactionWarUnregister() { NpcEntry(366, false, HideAndOpen<IFactionWarUnregisterWindow>(this)); }
void UIManager::OnEnterSurvivalWar() { NpcEntry(1123, false, HideAndOpen<ISurvivalBattleWindow>(this)); }
void UIManager::OnEnterNPCShip() { NpcEntry(1086, false, Open<IShipLandWindow>(this)); }
void UIManager::OnEnterNPCCosmeticShop() { NpcEntry(1334, false, Open<ICosmeticShopWindow>(this)); }

// One NPC serves several lands, so the player's land at the moment of entry picks label and
// window: from Center to the undead teleport, from the others back. In a land not listed, no
// button is offered.
void UIManager::OnEnterTeleportNPC() {
  ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  switch (player->land()) {
    case LandKind::Center: NpcEntry(1120, false, HideAndOpen<IUndeadTeleportWindow>(this)); break;
    case LandKind::Undead:
      NpcEntry(1119, false, HideAndOpen<ITeleportBackToCenterLandWindow>(this, "TeleportBackToCenterLandView"));
      break;
    // War and Survival share the label and interface of the Undead case, but open the battle-mode
    // view by its own object name.
    case LandKind::War:
    case LandKind::Survival:
      NpcEntry(1119, false, HideAndOpen<ITeleportBackToCenterLandWindow>(this, "TeleportBattleModeView"));
      break;
    default: break;
  }
}

void UIManager::OnEnterVikingVillage() {
  NpcEntry(1230, false, With(this, [](UIManager& u) { u.ConfimSummonViking(); }));
}

void UIManager::ConfimSummonViking() {
  ILocalPlayer* player = LocalPlayer();
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!player || !notices) return;
  // A player without a clan gets the error notice and no confirmation. Only the confirmed notice
  // leads to SummonViking; declining runs an empty function.
  if (player->clanId().empty()) {
    notices->NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode::ClanNotJoin, nullptr);
    return;
  }
  notices->Notify(GetDialog(532), With(this, [](UIManager& u) { u.SummonViking(); }), [] {});
}

void UIManager::SummonViking() {
  // The player is fetched again because time passes between the question and the confirmation.
  // With no summoning item found, no request is sent.
  ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  const std::string item = player->GetSummonViking();
  if (item.empty()) return;
  ISession* session = platform::Service<ISession>::Get();
  player->RequestUseItem(item, session ? session->GetApiToken() : 0, "");
}

// ---- blessing tower

bool UIManager::TryLoadBlessingStatToButton(const StatValueRefList& stats) {
  // Only the first stat decides the icon. False means nothing was shown, and the caller then tries
  // its next source instead of offering the button.
  if (stats.empty() || !stats.front()) return false;
  IHudContextButtons* hud = HudButtons();
  if (!hud) return false;
  hud->ShowBlessingStat(static_cast<int32_t>(stats.front()->statType));
  return true;
}

void UIManager::ShowBlessingButton() {
  EnableBuildingButton(GetDialog(1448), With(this, [](UIManager& u) { u.OnReceiveBlessingBuff(); }));
}

// Tries three sources in turn for the tower's blessing: the cache, the equipment the tower already
// holds, and finally a request to the server. The button appears only once a stat has been put on
// it.
void UIManager::OnEnterBlessingTower(platform::Component* building) {
  auto* tower = dynamic_cast<IBlessingTower*>(building);
  // After SuppressBuildingButtonUntilExit, entry events are ignored until OnExitBlessingTower
  // clears the flag, so the button does not return while the player is still inside.
  if (ignoreBlessingTowerEnterUntilExit || !tower) return;
  const std::string id = tower->buildingId();
  // Remembered for the click, which comes later: OnReceiveBlessingBuff sends this id and not the
  // component.
  currentBlessingTowerBuildingId = id;
  if (IHudContextButtons* hud = HudButtons()) hud->ResetBlessingButton();
  IBuildingEquipmentCache* cache = platform::Service<IBuildingEquipmentCache>::Get();
  StatValueRefList cached;
  if (cache && cache->TryGetPartStats(id, BlessingTowerPartItemId, cached) && TryLoadBlessingStatToButton(cached)) {
    ShowBlessingButton();
    return;
  }
  if (const EquipmentRefList* equipments = tower->equipments()) {
    // The whole list is stored, not just the blessing part, so a later visit to this tower can be
    // answered by the cache lookup above.
    if (cache) cache->Store(id, *equipments);
    for (const auto& e : *equipments) {
      if (!e || e->itemId != BlessingTowerPartItemId) continue;
      if (TryLoadBlessingStatToButton(e->GetStats(e->level))) {
        ShowBlessingButton();
        return;
      }
      // Only the first matching part is considered; if it has no usable stat, the search ends and
      // the server is asked.
      break;
    }
  }
  // With no blessing known yet, a button left from before would be misleading, so it is hidden
  // before the request goes out.
  DisableBuildingButton();
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = LocalPlayer(); session && player)
    player->RequestGetClanBuildingEquipment(id, session->GetApiToken());
}

void UIManager::OnExitBlessingTower() {
  ignoreBlessingTowerEnterUntilExit = false;
  DisableBuildingButton();
}

void UIManager::SuppressBuildingButtonUntilExit() {
  ignoreBlessingTowerEnterUntilExit = true;
  DisableBuildingButton();
}

void UIManager::OnReceiveBlessingBuff() {
  SetLastTimeClick();
  ILocalPlayer* player = LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  // Without a remembered tower nothing is sent. The session is optional here: a missing one gives
  // token 0.
  if (player && !currentBlessingTowerBuildingId.empty())
    player->RequestReceiveBlessingBuff(currentBlessingTowerBuildingId, session ? session->GetApiToken() : 0);
}

void UIManager::OpenFAQView() { OpenViewWith<IFAQWindow>(); }
void UIManager::OpenUnlockJailView() { OpenViewWith<IUnlockJailWindow>(); }
void UIManager::OnCraftView() { OpenViewWith<ICraftWindow>(); }
void UIManager::OnBuildingListView() {
  SetLastTimeClick();
  OpenViewWith<IBuildingListWindow>();
}

// ---- own traps

namespace {
std::string LocalUser() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  return player ? player->userName() : std::string();
}
}  // namespace

void UIManager::OnEnterTrap(platform::Component* trap) {
  if (trapRepair.Enter(trap, LocalUser())) {
    // Zero makes the next update due at once; otherwise a trap entered between two refreshes would
    // show its button late. Nothing is refreshed when Enter reports false.
    trapRepair.nextRefresh = 0;
    UpdateTrapRepairButton();
  }
}

void UIManager::OnExitTrap(platform::Component* trap) {
  trapRepair.Exit(trap);
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
}

// Resets both the chooser and the HUD, so no button is left pointing at a trap that is no longer
// tracked.
void UIManager::ClearTrapRepairInteraction() {
  trapRepair.Clear();
  if (IHudContextButtons* hud = HudButtons()) hud->SetRepairButton(false, false, {});
}

// Picks the trap to offer and mirrors the result on the HUD. It limits its own rate, so it can be
// called often; a caller that needs an immediate answer sets nextRefresh to 0 first.
void UIManager::UpdateTrapRepairButton() {
  const float now = platform::Time::unscaledTime();
  // With nextRefresh at 12.5, a call at 12.0 returns here and one at 12.5 goes on. Unscaled time
  // keeps this running when game time is slowed or paused.
  if (!initializedComplete || now < trapRepair.nextRefresh) return;
  trapRepair.nextRefresh = now + TrapRepairChooser::kRefreshInterval;
  // A repair whose reply does not arrive within the pending time stops blocking the button, so the
  // player can try again.
  if (trapRepair.pending && now >= trapRepair.pendingUntil) trapRepair.pending = false;
  // Cleared first, so that when a condition below fails no earlier choice survives and the button
  // is hidden.
  trapRepair.current = nullptr;
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = LocalPlayer();
  if (!session || !session->IsClientConnected() || !player) {
    ClearTrapRepairInteraction();
    return;
  }
  BaseView* hudView = FindBaseViewWith<IHudWindow>();
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  // A trap is offered only to a living, active player with the HUD open and no building placement
  // under way. A missing placement service counts as not placing.
  if (player->health() >= 1 && player->isActive() && hudView && hudView->IsOpen() &&
      !(placement && placement->IsPlacing()))
    trapRepair.current = trapRepair.Choose(player->position(), player->userName());
  if (IHudContextButtons* hud = HudButtons()) {
    auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
    hud->SetRepairButton(trap != nullptr, trapRepair.pending, trap ? trap->trapId() : std::string());
  }
}

void UIManager::OnRepairTrap() {
  // Forces a new choice at the click, because the trap shown may have been picked up to one
  // refresh interval ago and the player may have moved since.
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
  // While a repair is pending, further clicks end here, so one trap does not get several requests
  // in a row.
  if (trapRepair.pending || !trap || !LocalPlayer()) return;
  // Marked pending before the request is sent, so a reply handled immediately would clear the mark
  // instead of being overwritten by it.
  trapRepair.pending = true;
  trapRepair.pendingUntil = platform::Time::unscaledTime() + TrapRepairChooser::kPendingSeconds;
  const std::string id = trap->trapId();
  if (IHudContextButtons* hud = HudButtons()) hud->SetRepairButton(true, true, id);
  SetLastTimeClick();
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = LocalPlayer()) player->RequestRepairTrap(id, session ? session->GetApiToken() : 0);
}

void UIManager::OnRepairTrapResult(TrapRepairResult result) {
  // Cleared before the forced refresh, so the HUD is drawn with the button free again. This
  // happens for every result, success or not.
  trapRepair.pending = false;
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  // Success gives no message; the refreshed button is the only sign. Each other result ends in a
  // notice, with the default case covering those that have no text of their own.
  if (result == TrapRepairResult::Success) return;
  INoticeManager* notice = platform::Service<INoticeManager>::Get();
  if (!notice) return;
  switch (result) {
    case TrapRepairResult::NotOwner: notice->ShowMiddleNotice("Only the Trap owner can repair it."); break;
    case TrapRepairResult::NotRepairable:
      notice->ShowMiddleNotice("This Trap is not awaiting repair, has expired, or has no repairs left.");
      break;
    case TrapRepairResult::OutOfRange:
      notice->ShowMiddleNotice("Move into the Trap's interaction range to repair.");
      break;
    // The price is part of this fixed text and is not read from the configuration, so a change of
    // price has to be made here as well.
    case TrapRepairResult::InsufficientDiamond: notice->ShowMiddleNotice("Repair requires 10 Diamond."); break;
    default: notice->ShowMiddleNotice("Trap repair is currently unavailable."); break;
  }
}
