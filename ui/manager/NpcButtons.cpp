/*
 * Shows and hides two HUD buttons whose label and action depend on where the player stands. An
 * OnEnter method passes a dialog id and an action to NpcEntry, which goes through
 * EnableContextButton to label, wire and unfold the button. The actions hold a weak reference to
 * the UIManager and do nothing once it is gone. The blessing tower uses the second button and
 * looks for its stat in the cache, then in the tower's own equipment, and finally asks the server.
 * One tween per button is kept, so a new animation replaces the running one.
 */
#include "ui/manager/NpcButtons.h"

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
#include "ui/ports/IHUDView.h"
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
// Both values index contextButtonTweens, which has two slots, and also tell the HUD which button
// is meant. A third button needs a larger array.
constexpr int kNpcButton = 0;
constexpr int kBuildingButton = 1;
constexpr float kHiddenScale = 0.15f;

void PlayFoundItem() {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("FoundItem", 0);
}

// Changes the width alone and keeps y and z, so the button unfolds sideways.
void SetScaleX(platform::GameObject& go, float x) {
  platform::Vector3 s = go.transform().localScale();
  s.x = x;
  go.transform().SetLocalScale(s);
}
}  // namespace

IHudContextButtons* NpcButtons::HudButtons() const { return m_.FindViewWith<IHudContextButtons>(); }

void NpcButtons::EnableContextButton(int which, const std::string& text, std::function<void()> action) {
  // The old tween goes first. A shrink still running would keep narrowing the button and then
  // deactivate it just after it was shown again.
  contextButtonTweens[which].Kill();
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  if (!hud || !button) return;
  hud->SetContextButtonLabel(which, text);
  hud->SetContextButtonAction(which, std::move(action));
  // The narrow width is set before SetActive(true) below, so the button does not flash at its old
  // width. It then grows from 0.15 to 1.
  SetScaleX(*button, kHiddenScale);
  // The tween runs over many frames, and the HUD may be destroyed meanwhile. The Ref then yields
  // null and the step does nothing.
  platform::Ref<platform::GameObject> target(button);
  contextButtonTweens[which] = platform::Tweens::Value(kHiddenScale, 1, UIManager::TweenDuration, [target](float v) {
                                 if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                               }).SetLink(button);
  button->SetActive(true);
}

void NpcButtons::DisableContextButton(int which) {
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  // An inactive button has nothing to animate. During a shrink the button still counts as active,
  // so a second call restarts the shrink from the width reached so far.
  if (!button || !button->activeSelf()) return;
  contextButtonTweens[which].Kill();
  platform::Ref<platform::GameObject> target(button);
  // Starting from the current width avoids a jump: a button caught at 0.5 while growing shrinks
  // from 0.5 to 0, not from 1.
  const float from = button->transform().localScale().x;
  contextButtonTweens[which] = platform::Tweens::Value(from, 0, UIManager::TweenDuration,
                                                       [target](float v) {
                                                         if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                                                       })
                                   .SetLink(button)
                                   .OnComplete([target] {
                                     // Deactivation waits for the end of the shrink, as an
                                     // inactive button would vanish at once.
                                     if (platform::GameObject* go = target.get()) go->SetActive(false);
                                   });
}

void NpcButtons::EnableNpcButton(const std::string& text, std::function<void()> action) {
  EnableContextButton(kNpcButton, text, std::move(action));
}
void NpcButtons::DisableNpcButton() { DisableContextButton(kNpcButton); }
void NpcButtons::EnableBuildingButton(const std::string& text, std::function<void()> action) {
  EnableContextButton(kBuildingButton, text, std::move(action));
}
void NpcButtons::DisableBuildingButton() { DisableContextButton(kBuildingButton); }

void NpcButtons::HideNpcButtonNow() {
  // Without this a running grow or shrink would go on changing the hidden button. The width it
  // leaves behind does not matter, since EnableContextButton sets it again.
  contextButtonTweens[kNpcButton].Kill();
  IHudContextButtons* hud = HudButtons();
  if (platform::GameObject* button = hud ? hud->ContextButton(kNpcButton) : nullptr) button->SetActive(false);
}

// An NPC area: its label and the one action of the NPC button; `hideFirst` hides the button at
// once before it is shown again.
void NpcButtons::NpcEntry(int dialogId, bool hideFirst, std::function<void()> action) {
  if (hideFirst) HideNpcButtonNow();
  EnableNpcButton(UIManager::GetDialog(dialogId), std::move(action));
}

namespace {
// An action that opens the view that implements I (with that object name when one is given) of the
// running UI manager, if it is still there.
template <class I>
std::function<void()> Open(UIManager* m, std::string name = {}) {
  // The HUD may keep the action for a long time, so it holds a Ref and not the raw pointer, and
  // checks it at the click.
  platform::Ref<UIManager> self(m);
  return [self, name = std::move(name)] {
    if (UIManager* u = self.get()) u->OpenViewWith<I>(name);
  };
}
// Wraps any callable that takes a UIManager&, for actions with more than one step. The callable
// runs only if the manager still exists at the click.
template <class F>
std::function<void()> With(UIManager* m, F f) {
  platform::Ref<UIManager> self(m);
  return [self, f = std::move(f)] {
    if (UIManager* u = self.get()) f(*u);
  };
}
}  // namespace

void NpcButtons::OnEnterMerge() { NpcEntry(625, false, Open<IMergeIngredientWindow>(&m_)); }
void NpcButtons::OnEnterVillageGovernor() {
  NpcEntry(686, false, With(&m_, [](UIManager& u) {
             // Hidden at once and not shrunk, so the button is already gone when the quest window
             // opens.
             u.Npc().HideNpcButtonNow();
             u.OpenViewWith<ICyclicQuestWindow>();
           }));
}
void NpcButtons::OnEnterClanManager() { NpcEntry(1116, false, Open<IClanManagerWindow>(&m_)); }
void NpcButtons::OnEnterShop() {
  // Passing true drops a button left over from another area, so the shop's button starts from
  // hidden. The sound plays at the click, not on entering.
  NpcEntry(503, true, With(&m_, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewWith<IItemShopWindow>("ShopView");
           }));
}
void NpcButtons::OnEnterArenaShop() {
  NpcEntry(1117, true, With(&m_, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewWith<IShopWindow>("ArenaShopView");
           }));
}
void NpcButtons::OnUnlockJailView() { NpcEntry(1121, true, Open<IUnlockJailWindow>(&m_)); }
void NpcButtons::OnEnterColosseum() { NpcEntry(333, false, Open<IArenaWindow>(&m_, "ColosseumView")); }
void NpcButtons::OnEnterClanWar() { NpcEntry(691, false, Open<IArenaWindow>(&m_, "ClanWarView")); }
void NpcButtons::OnEnterEvent() { NpcEntry(1118, false, Open<ISeasonEventWindow>(&m_)); }
void NpcButtons::OnEnterArtifact() {
  NpcEntry(318, false, With(&m_, [](UIManager& u) {
             u.OpenViewWith<IArtifactWindow>();
             u.Npc().HideNpcButtonNow();
           }));
}
void NpcButtons::OnEnterAssassin() { NpcEntry(689, false, Open<IAssasinWindow>(&m_)); }
void NpcButtons::OnEnterRoyalGuard() { NpcEntry(688, false, Open<IRoyalForceWindow>(&m_)); }
void NpcButtons::OnEnterChangeName() { NpcEntry(382, false, Open<IChangeNameWindow>(&m_, "ChangeNameView")); }
// The label is fixed text and not a dialog entry, so this calls EnableNpcButton directly and
// bypasses NpcEntry.
void NpcButtons::OnEnterGuardian() { EnableNpcButton("FAQ", Open<IFAQWindow>(&m_)); }
void NpcButtons::OnEnterTeleport(bool beginnerQuestsComplete) {
  // While the beginner quests are unfinished nothing is called, and the NPC button stays as it
  // was.
  if (beginnerQuestsComplete) NpcEntry(1119, false, Open<ITeleportWindow>(&m_));
}
void NpcButtons::OnEnterHealerShop() { NpcEntry(1122, false, Open<IItemShopWindow>(&m_, "HealerShopView")); }

namespace {
// Shrinks the button as its window opens, in contrast to the actions that call HideNpcButtonNow.
// The name is moved into the closure, so the caller's string need not live on.
template <class I>
std::function<void()> HideAndOpen(UIManager* m, std::string name = {}) {
  return With(m, [name = std::move(name)](UIManager& u) {
    u.DisableNpcButton();
    u.OpenViewWith<I>(name);
  });
}
}  // namespace

void NpcButtons::OnEnterFactionWar() { NpcEntry(1006, false, HideAndOpen<IFactionWarWindow>(&m_)); }
void NpcButtons::OnEnterFactionWarUnregister() { NpcEntry(366, false, HideAndOpen<IFactionWarUnregisterWindow>(&m_)); }
void NpcButtons::OnEnterSurvivalWar() { NpcEntry(1123, false, HideAndOpen<ISurvivalBattleWindow>(&m_)); }
void NpcButtons::OnEnterNPCShip() { NpcEntry(1086, false, Open<IShipLandWindow>(&m_)); }
void NpcButtons::OnEnterNPCCosmeticShop() { NpcEntry(1334, false, Open<ICosmeticShopWindow>(&m_)); }

void NpcButtons::OnEnterTeleportNPC() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player) return;
  // The player's land selects both label and destination. A land without a case leaves the button
  // unchanged.
  switch (player->land()) {
    case LandKind::Center: NpcEntry(1120, false, HideAndOpen<IUndeadTeleportWindow>(&m_)); break;
    case LandKind::Undead:
      NpcEntry(1119, false, HideAndOpen<ITeleportBackToCenterLandWindow>(&m_, "TeleportBackToCenterLandView"));
      break;
    case LandKind::War:
    case LandKind::Survival:
      // Two views implement ITeleportBackToCenterLandWindow, so the object name decides which one
      // opens: this one for War and Survival, the other for Undead.
      NpcEntry(1119, false, HideAndOpen<ITeleportBackToCenterLandWindow>(&m_, "TeleportBattleModeView"));
      break;
    default: break;
  }
}

void NpcButtons::OnEnterVikingVillage() {
  NpcEntry(1230, false, With(&m_, [](UIManager& u) { u.ConfimSummonViking(); }));
}

void NpcButtons::ConfimSummonViking() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!player || !notices) return;
  // The summon needs a clan. A player without one gets the error notice and no confirmation
  // question.
  if (player->clanId().empty()) {
    notices->NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode::ClanNotJoin, nullptr);
    return;
  }
  // Confirming leads to SummonViking, which reads the player again because time passes before the
  // answer. Declining runs an empty callback.
  notices->Notify(UIManager::GetDialog(532), With(&m_, [](UIManager& u) { u.SummonViking(); }), [] {});
}

void NpcButtons::SummonViking() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player) return;
  const std::string item = player->GetSummonViking();
  // An empty id means the player has no summon item to use, so no request is sent.
  if (item.empty()) return;
  ISession* session = platform::Service<ISession>::Get();
  player->RequestUseItem(item, session ? session->GetApiToken() : 0, "");
}

// ---- blessing tower

bool NpcButtons::TryLoadBlessingStatToButton(const StatValueRefList& stats) {
  // Only the first stat is shown. On false the HUD has not been told to show anything, and the
  // caller goes on to its next source.
  if (stats.empty() || !stats.front()) return false;
  IHudContextButtons* hud = HudButtons();
  if (!hud) return false;
  hud->ShowBlessingStat(static_cast<int32_t>(stats.front()->statType));
  return true;
}

void NpcButtons::ShowBlessingButton() {
  EnableBuildingButton(UIManager::GetDialog(1448), With(&m_, [](UIManager& u) { u.OnReceiveBlessingBuff(); }));
}

// Tries three sources in order and stops at the first that gives a stat to show: the cache, the
// tower's equipment list, then a server request. The first two show the button at once; the third
// hides it.
void NpcButtons::OnEnterBlessingTower(platform::Component* building) {
  // The tower is the building itself, or a part on the building's object.
  auto* tower = dynamic_cast<IBlessingTower*>(building);
  if (!tower && building) tower = building->GetComponent<IBlessingTower>();
  // Set by SuppressBuildingButtonUntilExit. While it holds, repeated enter calls for the tower are
  // dropped before any state changes.
  if (ignoreBlessingTowerEnterUntilExit || !tower) return;
  const std::string id = tower->buildingId();
  // Stored before the lookups, so that a click on the button claims the buff of this tower and not
  // of the one visited before.
  currentBlessingTowerBuildingId = id;
  if (IHudContextButtons* hud = HudButtons()) hud->ResetBlessingButton();
  IBuildingEquipmentCache* cache = platform::Service<IBuildingEquipmentCache>::Get();
  StatValueRefList cached;
  // A cache hit alone is not enough: if the cached list is empty or the HUD is absent, the search
  // goes on with the tower's own list.
  if (cache && cache->TryGetPartStats(id, BlessingTowerPartItemId, cached) && TryLoadBlessingStatToButton(cached)) {
    ShowBlessingButton();
    return;
  }
  if (const EquipmentRefList* equipments = tower->equipments()) {
    // The whole list is stored, not just the part wanted here, so that later lookups for this
    // building can use it.
    if (cache) cache->Store(id, *equipments);
    for (const auto& e : *equipments) {
      if (!e || e->itemId != BlessingTowerPartItemId) continue;
      // The stats are those of the item's own level.
      if (TryLoadBlessingStatToButton(e->GetStats(e->level))) {
        ShowBlessingButton();
        return;
      }
      // The first item with the wanted id decides. If it has no stat to show, later items are not
      // tried and the server is asked instead.
      break;
    }
  }
  DisableBuildingButton();
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = UIManager::LocalPlayer(); session && player)
    player->RequestGetClanBuildingEquipment(id, session->GetApiToken());
}

void NpcButtons::OnExitBlessingTower() {
  // Leaving ends the suppression, so the next enter shows the button again. The building id is
  // kept, so CurrentBlessingTowerBuildingId() still returns the last tower.
  ignoreBlessingTowerEnterUntilExit = false;
  DisableBuildingButton();
}

void NpcButtons::SuppressBuildingButtonUntilExit() {
  // The flag outlasts the hiding: enter, suppress, enter again shows nothing, while enter,
  // suppress, exit, enter shows the button.
  ignoreBlessingTowerEnterUntilExit = true;
  DisableBuildingButton();
}

void NpcButtons::OnReceiveBlessingBuff() {
  m_.SetLastTimeClick();
  ILocalPlayer* player = UIManager::LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  // The id is empty until a tower has been entered, and then no request goes out. Without a
  // session the token sent is 0.
  if (player && !currentBlessingTowerBuildingId.empty())
    player->RequestReceiveBlessingBuff(currentBlessingTowerBuildingId, session ? session->GetApiToken() : 0);
}
