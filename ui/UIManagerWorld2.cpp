// The UI manager's village build button, the clan building area, the automatic merge's reward pop-up
// and the small window shortcuts.
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/MapRecords.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"
#include "ui/services/IUIManagerServices2.h"
#include "ui/services/UIManagerServices.h"

using namespace KDR::DataModels::BaseModels;

UIManagerServices2& UIManagerServices2::Current() {
  static const platform::ContextLocal<UIManagerServices2> services;
  return services.Get();
}

namespace {
constexpr float kAutoMergeWaitSeconds = 10;

void SetBuildingListVillage(const UIManager& m, const std::string& villageId) {
  if (auto* list = dynamic_cast<IBuildingListWindow2*>(m.FindViewByTypeName("BuildingListView")))
    list->SetVillageId(villageId);
}
}  // namespace

// ---- village build button

bool UIManager::TryGetBuildableVillageId(std::string& villageId) const {
  const UIManagerServices2& more = UIManagerServices2::Current();
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  if (!more.clans || !UIServices::Current().clientManager || !more.villages || !player || player->health() < 1)
    return false;
  const std::shared_ptr<const ClanData> clan = more.clans->clanData();
  if (!clan || clan->villageId.empty() || !clan->CanBuild(player->userName())) return false;
  const std::shared_ptr<const VillageData> village = more.villages->GetVillageData(clan->villageId);
  if (!village || !more.localPlayer || !more.localPlayer->IsPositionInsideVillage(*village, player->position()))
    return false;
  villageId = clan->villageId;
  return true;
}

void UIManager::RefreshVillageBuildButton(bool force) {
  IPlacementState* placement = UIManagerServices::Current().placementState;
  std::string villageId;
  if (!(placement && placement->IsPlacing()) && TryGetBuildableVillageId(villageId)) {
    if (!force && isVillageBuildButtonActive && activeVillageBuildButtonVillageId == villageId) return;
    SetBuildingListVillage(*this, villageId);
    EnableVillageBuildButton();
    activeVillageBuildButtonVillageId = villageId;
    return;
  }
  if (isVillageBuildButtonActive) DisableVillageBuildButton();
}

void UIManager::UpdateVillageBuildButton(float deltaTime) {
  villageBuildButtonRefreshTimer += deltaTime;
  if (villageBuildButtonRefreshTimer < VillageBuildButtonRefreshInterval) return;
  villageBuildButtonRefreshTimer = 0;
  RefreshVillageBuildButton(false);
}

void UIManager::EnableVillageBuildButton() {
  if (IHudContextButtons* hud = HudButtons()) hud->SetBuildButtonActive(true);
  isVillageBuildButtonActive = true;
}

void UIManager::DisableVillageBuildButton() {
  if (IHudContextButtons* hud = HudButtons()) hud->SetBuildButtonActive(false);
  isVillageBuildButtonActive = false;
  activeVillageBuildButtonVillageId.clear();
}

// ---- clan building area

void UIManager::OnEnterVillageBuilding(const VillageBuilding& villageBuilding) {
  const UIManagerServices2& more = UIManagerServices2::Current();
  ILocalPlayer* player = UIManagerServices::Current().localPlayer;
  if (!more.villages || !more.session || !player) return;
  const std::optional<std::string> buildingClan =
      more.session->GetPlayerClanId(more.villages->GetMainBuildingId(villageBuilding));
  const std::string myClan = player->clanId();
  if (!buildingClan || myClan.empty() || *buildingClan != myClan) return;
  SetBuildingListVillage(*this, villageBuilding.villageId);
  platform::Ref<UIManager> self(this);
  EnableNpcButton(GetDialog(83), [self] {
    if (UIManager* u = self.get()) u->OnBuildingListView();
  });
}

// ---- window shortcuts

void UIManager::OnOpenBuildingListView() { OnBuildingListView(); }
void UIManager::OpenHistoryRewardView() { OpenViewByTypeName("HistoryRewardView"); }
void UIManager::OpenAnnouncementView() { OpenViewByTypeName("AnnouncementView"); }

void UIManager::OnIngredientView() {
  BaseView* view = FindViewByTypeName("IngredientView");
  if (!view) return;
  if (auto* ingredients = dynamic_cast<IIngredientWindow2*>(view))
    ingredients->SetOwner(UIManagerServices::Current().localPlayer);
  OpenView(view);
}

void UIManager::NavigationToUndeadView(BaseView* sender) {
  SetBackView(sender);
  if (auto* teleport = dynamic_cast<IUndeadTeleportWindow2*>(FindViewByTypeName("TeleportUndeadView")))
    teleport->ViewUndeadLandPrize();
}

// ---- automatic merge result

platform::RoutineHandle UIManager::CallbackAutoMergeIngredientCO(const std::string& equipmentID) {
  return StartCoroutine([](UIManager* m, std::string id) -> platform::Routine {
    co_yield nullptr;
    float timer = 0;
    std::shared_ptr<Equipment> merged;
    while (!merged) {
      if (ILocalPlayerWorld2* player = UIManagerServices2::Current().localPlayer) merged = player->GetEquipment(id);
      timer += platform::Time::deltaTime();
      if (!merged && timer > kAutoMergeWaitSeconds) co_return;
      co_yield nullptr;
    }
    auto* rewards = dynamic_cast<IRewardWindow2*>(m->FindViewByTypeName("RewardView"));
    IRewardPopUp2* popUp = rewards ? rewards->GetRewardPopUpUI() : nullptr;
    if (!popUp) co_return;
    popUp->AppendEquipment(std::move(merged));
    if (BaseView* window = popUp->Process()) m->OpenView(window);
  }(this, equipmentID));
}
