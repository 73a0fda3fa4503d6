// The UI manager's world interaction: the HUD's animated NPC and building context buttons with the
// window each NPC leads to, and the repair button of the player's own traps.
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Tween.h"
#include "ui/UIManager.h"
#include "ui/services/UIManagerServices.h"

namespace {
constexpr int kNpcButton = 0;
constexpr int kBuildingButton = 1;
constexpr float kHiddenScale = 0.15f;

void PlayFoundItem() {
  if (ISoundManager* sound = UIServices::Current().soundManager) sound->PlayUISound("FoundItem", 0);
}

void SetScaleX(platform::GameObject& go, float x) {
  platform::Vector3 s = go.transform().localScale;
  s.x = x;
  go.transform().localScale = s;
}
}  // namespace

IHudContextButtons* UIManager::HudButtons() const {
  return dynamic_cast<IHudContextButtons*>(FindViewByTypeName("HUDView"));
}

void UIManager::EnableContextButton(int which, const std::string& text, std::function<void()> action) {
  contextButtonTweens[which].Kill();
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  if (!hud || !button) return;
  hud->SetContextButtonLabel(which, text);
  hud->SetContextButtonAction(which, std::move(action));
  SetScaleX(*button, kHiddenScale);
  platform::Ref<platform::GameObject> target(button);
  contextButtonTweens[which] = platform::Tweens::Value(kHiddenScale, 1, TweenDuration, [target](float v) {
                                 if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                               }).SetLink(button);
  button->SetActive(true);
}

void UIManager::DisableContextButton(int which) {
  IHudContextButtons* hud = HudButtons();
  platform::GameObject* button = hud ? hud->ContextButton(which) : nullptr;
  if (!button || !button->activeSelf()) return;
  contextButtonTweens[which].Kill();
  platform::Ref<platform::GameObject> target(button);
  const float from = button->transform().localScale.x;
  contextButtonTweens[which] = platform::Tweens::Value(from, 0, TweenDuration,
                                                       [target](float v) {
                                                         if (platform::GameObject* go = target.get()) SetScaleX(*go, v);
                                                       })
                                   .SetLink(button)
                                   .OnComplete([target] {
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

void UIManager::HideNpcButtonNow() {
  contextButtonTweens[kNpcButton].Kill();
  IHudContextButtons* hud = HudButtons();
  if (platform::GameObject* button = hud ? hud->ContextButton(kNpcButton) : nullptr) button->SetActive(false);
}

// An NPC area: its label and the one action of the NPC button; `hideFirst` hides the button at
// once before it is shown again.
void UIManager::NpcEntry(int dialogId, bool hideFirst, std::function<void()> action) {
  if (hideFirst) HideNpcButtonNow();
  EnableNpcButton(GetDialog(dialogId), std::move(action));
}

namespace {
// An action that opens a view of the running UI manager, if it is still there.
std::function<void()> Open(UIManager* m, std::string type, std::string name = {}) {
  platform::Ref<UIManager> self(m);
  return [self, type = std::move(type), name = std::move(name)] {
    if (UIManager* u = self.get()) u->OpenViewByTypeName(type, name);
  };
}
template <class F>
std::function<void()> With(UIManager* m, F f) {
  platform::Ref<UIManager> self(m);
  return [self, f = std::move(f)] {
    if (UIManager* u = self.get()) f(*u);
  };
}
}  // namespace

void UIManager::OnEnterMerge() { NpcEntry(625, false, Open(this, "MergeIngredientView")); }
void UIManager::OnEnterVillageGovernor() {
  NpcEntry(686, false, With(this, [](UIManager& u) {
             u.HideNpcButtonNow();
             u.OpenViewByTypeName("QuestView");
           }));
}
void UIManager::OnEnterClanManager() { NpcEntry(1116, false, Open(this, "ClanManagerView")); }
void UIManager::OnEnterShop() {
  NpcEntry(503, true, With(this, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewByTypeName("ShopV2View", "ShopView");
           }));
}
void UIManager::OnEnterArenaShop() {
  NpcEntry(1117, true, With(this, [](UIManager& u) {
             PlayFoundItem();
             u.OpenViewByTypeName("ShopView", "ArenaShopView");
           }));
}
void UIManager::OnUnlockJailView() { NpcEntry(1121, true, Open(this, "UnlockJailView")); }
void UIManager::OnEnterColosseum() { NpcEntry(333, false, Open(this, "ColosseumView", "ColosseumView")); }
void UIManager::OnEnterClanWar() { NpcEntry(691, false, Open(this, "ColosseumView", "ClanWarView")); }
void UIManager::OnEnterEvent() { NpcEntry(1118, false, Open(this, "EventView")); }
void UIManager::OnEnterArtifact() {
  NpcEntry(318, false, With(this, [](UIManager& u) {
             u.OpenViewByTypeName("ArtifactView");
             u.HideNpcButtonNow();
           }));
}
void UIManager::OnEnterAssassin() { NpcEntry(689, false, Open(this, "AssasinView")); }
void UIManager::OnEnterRoyalGuard() { NpcEntry(688, false, Open(this, "RoyalForceView")); }
void UIManager::OnEnterChangeName() { NpcEntry(382, false, Open(this, "ChangeNameView", "ChangeNameView")); }
void UIManager::OnEnterGuardian() { EnableNpcButton("FAQ", Open(this, "FAQView")); }
void UIManager::OnEnterTeleport(bool beginnerQuestsComplete) {
  if (beginnerQuestsComplete) NpcEntry(1119, false, Open(this, "TeleportView"));
}
void UIManager::OnEnterHealerShop() { NpcEntry(1122, false, Open(this, "ShopV2View", "HealerShopView")); }

namespace {
std::function<void()> HideAndOpen(UIManager* m, std::string type, std::string name = {}) {
  return With(m, [type = std::move(type), name = std::move(name)](UIManager& u) {
    u.DisableNpcButton();
    u.OpenViewByTypeName(type, name);
  });
}
}  // namespace

void UIManager::OnEnterFactionWar() { NpcEntry(1006, false, HideAndOpen(this, "FactionWarView")); }
void UIManager::OnEnterFactionWarUnregister() { NpcEntry(366, false, HideAndOpen(this, "FactionWarUnregisterView")); }
void UIManager::OnEnterSurvivalWar() { NpcEntry(1123, false, HideAndOpen(this, "SurvivalBattleView")); }
void UIManager::OnEnterNPCShip() { NpcEntry(1086, false, Open(this, "ShipLandView")); }
void UIManager::OnEnterNPCCosmeticShop() { NpcEntry(1334, false, Open(this, "CosmeticShopView")); }

void UIManager::OnEnterTeleportNPC() {
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  if (!player) return;
  switch (player->land()) {
    case LandKind::Center: NpcEntry(1120, false, HideAndOpen(this, "TeleportUndeadView")); break;
    case LandKind::Undead:
      NpcEntry(1119, false, HideAndOpen(this, "TeleportBackToCenterLandView", "TeleportBackToCenterLandView"));
      break;
    case LandKind::War:
    case LandKind::Survival:
      NpcEntry(1119, false, HideAndOpen(this, "TeleportBackToCenterLandView", "TeleportBattleModeView"));
      break;
    default: break;
  }
}

void UIManager::OnEnterVikingVillage() {
  NpcEntry(1230, false, With(this, [](UIManager& u) { u.ConfimSummonViking(); }));
}

void UIManager::ConfimSummonViking() {
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  INoticeManager* notices = UIServices::Current().notices;
  if (!player || !notices) return;
  if (player->clanId().empty()) {
    notices->NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode::ClanNotJoin, nullptr);
    return;
  }
  notices->Notify(GetDialog(532), With(this, [](UIManager& u) { u.SummonViking(); }), [] {});
}

void UIManager::SummonViking() {
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  if (!player) return;
  const std::string item = player->GetSummonViking();
  if (item.empty()) return;
  IClientManager* session = UIServices::Current().clientManager;
  player->RequestUseItem(item, session ? session->GetApiToken() : 0, "");
}

// ---- blessing tower

bool UIManager::TryLoadBlessingStatToButton(const StatValueRefList& stats) {
  if (stats.empty() || !stats.front()) return false;
  IHudContextButtons* hud = HudButtons();
  if (!hud) return false;
  hud->ShowBlessingStat(static_cast<int32_t>(stats.front()->statType));
  return true;
}

void UIManager::ShowBlessingButton() {
  EnableBuildingButton(GetDialog(1448), With(this, [](UIManager& u) { u.OnReceiveBlessingBuff(); }));
}

void UIManager::OnEnterBlessingTower(platform::Component* building) {
  auto* tower = dynamic_cast<IBlessingTower*>(building);
  if (ignoreBlessingTowerEnterUntilExit || !tower) return;
  const std::string id = tower->buildingId();
  currentBlessingTowerBuildingId = id;
  if (IHudContextButtons* hud = HudButtons()) hud->ResetBlessingButton();
  IBuildingEquipmentCache* cache = UIManagerServices::Current().buildingEquipment;
  StatValueRefList cached;
  if (cache && cache->TryGetPartStats(id, BlessingTowerPartItemId, cached) && TryLoadBlessingStatToButton(cached)) {
    ShowBlessingButton();
    return;
  }
  if (const EquipmentRefList* equipments = tower->equipments()) {
    if (cache) cache->Store(id, *equipments);
    for (const auto& e : *equipments) {
      if (!e || e->itemId != BlessingTowerPartItemId) continue;
      if (TryLoadBlessingStatToButton(e->GetStats(e->level))) {
        ShowBlessingButton();
        return;
      }
      break;
    }
  }
  DisableBuildingButton();
  IClientManager* session = UIServices::Current().clientManager;
  if (ILocalPlayer* player = UIManagerServices::Current().localPlayer; session && player)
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
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  IClientManager* session = UIServices::Current().clientManager;
  if (player && !currentBlessingTowerBuildingId.empty())
    player->RequestReceiveBlessingBuff(currentBlessingTowerBuildingId, session ? session->GetApiToken() : 0);
}

void UIManager::OpenFAQView() { OpenViewByTypeName("FAQView"); }
void UIManager::OpenUnlockJailView() { OpenViewByTypeName("UnlockJailView"); }
void UIManager::OnCraftView() { OpenViewByTypeName("CraftView"); }
void UIManager::OnBuildingListView() {
  SetLastTimeClick();
  OpenViewByTypeName("BuildingListView");
}

// ---- own traps

namespace {
std::string LocalUser() {
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  return player ? player->userName() : std::string();
}
}  // namespace

void UIManager::OnEnterTrap(platform::Component* trap) {
  if (trapRepair.Enter(trap, LocalUser())) {
    trapRepair.nextRefresh = 0;
    UpdateTrapRepairButton();
  }
}

void UIManager::OnExitTrap(platform::Component* trap) {
  trapRepair.Exit(trap);
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
}

void UIManager::ClearTrapRepairInteraction() {
  trapRepair.Clear();
  if (IHudContextButtons* hud = HudButtons()) hud->SetRepairButton(false, false, {});
}

void UIManager::UpdateTrapRepairButton() {
  const float now = platform::Time::unscaledTime();
  if (!initializedComplete || now < trapRepair.nextRefresh) return;
  trapRepair.nextRefresh = now + TrapRepairChooser::kRefreshInterval;
  if (trapRepair.pending && now >= trapRepair.pendingUntil) trapRepair.pending = false;
  trapRepair.current = nullptr;
  IClientManager* session = UIServices::Current().clientManager;
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  if (!session || !session->IsClientConnected() || !player) {
    ClearTrapRepairInteraction();
    return;
  }
  BaseView* hudView = FindViewByTypeName("HUDView");
  IPlacementState* placement = UIManagerServices::Current().placementState;
  if (player->health() >= 1 && player->isActive() && hudView && hudView->IsOpen() &&
      !(placement && placement->IsPlacing()))
    trapRepair.current = trapRepair.Choose(player->position(), player->userName());
  if (IHudContextButtons* hud = HudButtons()) {
    auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
    hud->SetRepairButton(trap != nullptr, trapRepair.pending, trap ? trap->trapId() : std::string());
  }
}

void UIManager::OnRepairTrap() {
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
  if (trapRepair.pending || !trap || !UIManagerServices::Current().localPlayer) return;
  trapRepair.pending = true;
  trapRepair.pendingUntil = platform::Time::unscaledTime() + TrapRepairChooser::kPendingSeconds;
  const std::string id = trap->trapId();
  if (IHudContextButtons* hud = HudButtons()) hud->SetRepairButton(true, true, id);
  SetLastTimeClick();
  IClientManager* session = UIServices::Current().clientManager;
  if (trapRepairSender) trapRepairSender(id, session ? session->GetApiToken() : 0);
}

void UIManager::OnRepairTrapResult(TrapRepairResult result) {
  trapRepair.pending = false;
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  if (result == TrapRepairResult::Success) return;
  IMiddleNotice* notice = UIManagerServices::Current().middleNotice;
  if (!notice) return;
  switch (result) {
    case TrapRepairResult::NotOwner: notice->ShowMiddleNotice("Only the Trap owner can repair it."); break;
    case TrapRepairResult::NotRepairable:
      notice->ShowMiddleNotice("This Trap is not awaiting repair, has expired, or has no repairs left.");
      break;
    case TrapRepairResult::OutOfRange:
      notice->ShowMiddleNotice("Move into the Trap's interaction range to repair.");
      break;
    case TrapRepairResult::InsufficientDiamond: notice->ShowMiddleNotice("Repair requires 10 Diamond."); break;
    default: notice->ShowMiddleNotice("Trap repair is currently unavailable."); break;
  }
}
