// The UI manager's village build button, the clan building area, the automatic merge's reward pop-up
// and the small window shortcuts.
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IWorld.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/MapRecords.h"
#include "events/ports/ISession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IAnnouncementWindow.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/IHistoryRewardWindow.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/IUndeadTeleportWindow.h"
#include "ui/ports/IWorldPlacementController.h"

using namespace KDR::DataModels::BaseModels;

namespace {
// Compared with the summed frame times in the merge routine below. The test is strictly greater,
// so a total of exactly 10 still allows one more look-up.
constexpr float kAutoMergeWaitSeconds = 10;

void SetBuildingListVillage(const UIManager& m, const std::string& villageId) {
  if (auto* list = m.FindViewWith<IBuildingListWindow>()) list->SetVillageId(villageId);
}
}  // namespace

// ---- village build button

bool UIManager::TryGetBuildableVillageId(std::string& villageId) const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  ILocalPlayer* player = LocalPlayer();
  // The villages are known only while both the world manager and the data hub run.
  if (!clans || !platform::Service<ISession>::Get() || !hub || !platform::Service<IWorld>::Get() || !player ||
      player->health() < 1)
    return false;
  // The local shared pointer keeps this clan record alive until the method returns, so the id
  // copied at the end comes from the same record that passed the checks.
  const std::shared_ptr<const ClanData> clan = clans->clanData();
  // No clan, a clan without a village and a member who may not build all end here, before the hub
  // is asked for a village.
  if (!clan || clan->villageId.empty() || !clan->CanBuild(player->userName())) return false;
  const std::shared_ptr<const VillageData> village = hub->GetVillageData(clan->villageId);
  if (!village || !player->IsPositionInsideVillage(*village, player->position())) return false;
  // Written only on success; on a false result the caller's string is left as it was.
  villageId = clan->villageId;
  return true;
}

// Brings the button in line with the present state. With `force` the list and the HUD are set
// again even when the same village is already active.
void UIManager::RefreshVillageBuildButton(bool force) {
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  std::string villageId;
  // Placing is tested first, so during a placement the village is not looked up and control drops
  // to the disabling line below. Without a placement controller, nothing counts as being placed.
  if (!(placement && placement->IsPlacing()) && TryGetBuildableVillageId(villageId)) {
    // Nothing to do while the same village stays active. Moving straight from village A to village
    // B fails this test, so the list is pointed at B without the button being switched off in
    // between.
    if (!force && isVillageBuildButtonActive && activeVillageBuildButtonVillageId == villageId) return;
    SetBuildingListVillage(*this, villageId);
    EnableVillageBuildButton();
    activeVillageBuildButtonVillageId = villageId;
    return;
  }
  // Acts only on the change from active to inactive, so the HUD is not told again at each refresh
  // outside a village.
  if (isVillageBuildButtonActive) DisableVillageBuildButton();
}

void UIManager::UpdateVillageBuildButton(float deltaTime) {
  villageBuildButtonRefreshTimer += deltaTime;
  if (villageBuildButtonRefreshTimer < VillageBuildButtonRefreshInterval) return;
  // Set to zero instead of reduced by the interval: any overshoot is dropped, and one long frame
  // causes one refresh, not several.
  villageBuildButtonRefreshTimer = 0;
  RefreshVillageBuildButton(false);
}

void UIManager::EnableVillageBuildButton() {
  if (IHudContextButtons* hud = HudButtons()) hud->SetBuildButtonActive(true);
  // Set even when there is no HUD to show the button, so the flag records what was asked for; a
  // forced refresh sends it to the HUD again.
  isVillageBuildButtonActive = true;
}

void UIManager::DisableVillageBuildButton() {
  if (IHudContextButtons* hud = HudButtons()) hud->SetBuildButtonActive(false);
  isVillageBuildButtonActive = false;
  // An id is held only while the button is active; the refresh compares against it to notice a
  // change of village.
  activeVillageBuildButtonVillageId.clear();
}

// ---- clan building area

void UIManager::OnEnterVillageBuilding(const VillageBuilding& villageBuilding) {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = LocalPlayer();
  if (!hub || !platform::Service<IWorld>::Get() || !session || !player) return;
  const std::optional<std::string> buildingClan = session->GetPlayerClanId(hub->GetMainBuildingId(villageBuilding));
  const std::string myClan = player->clanId();
  // An empty own clan id is refused before the comparison, since it would otherwise equal an empty
  // id returned for the building.
  if (!buildingClan || myClan.empty() || *buildingClan != myClan) return;
  SetBuildingListVillage(*this, villageBuilding.villageId);
  // The button's callback can run long after this call, so it goes through a Ref and tests the
  // pointer instead of capturing `this`.
  platform::Ref<UIManager> self(this);
  EnableNpcButton(GetDialog(83), [self] {
    if (UIManager* u = self.get()) u->OnBuildingListView();
  });
}

// ---- window shortcuts

void UIManager::OnOpenBuildingListView() { OnBuildingListView(); }
void UIManager::OpenHistoryRewardView() { OpenViewWith<IHistoryRewardWindow>(); }
void UIManager::OpenAnnouncementView() { OpenViewWith<IAnnouncementWindow>(); }

void UIManager::OnIngredientView() {
  BaseView* view = FindBaseViewWith<IIngredientWindow>();
  if (!view) return;
  // The owner is set before the window opens, so it is already in place when opening runs. A null
  // local player is passed on as it is.
  if (auto* ingredients = dynamic_cast<IIngredientWindow*>(view)) ingredients->SetOwner(LocalPlayer());
  OpenView(view);
}

void UIManager::NavigationToUndeadView(BaseView* sender) {
  SetBackView(sender);
  if (auto* teleport = FindViewWith<IUndeadTeleportWindow>()) teleport->ViewUndeadLandPrize();
}

// ---- automatic merge result

platform::RoutineHandle UIManager::CallbackAutoMergeIngredientCO(const std::string& equipmentID) {
  // The lambda captures nothing and takes its data as parameters: these are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  // The id becomes a string of its own for the same reason.
  return StartCoroutine([](UIManager* m, std::string id) -> platform::Routine {
    co_yield nullptr;
    float timer = 0;
    std::shared_ptr<Equipment> merged;
    while (!merged) {
      // The player is fetched anew on each pass, because it may be absent for some frames and no
      // pointer to it should be kept across a yield.
      if (ILocalPlayer* player = LocalPlayer()) merged = player->GetEquipment(id);
      timer += platform::Time::deltaTime();
      // Checked after the look-up, so an item found in the very pass that exceeds the limit, say
      // at 10.02, is still shown.
      if (!merged && timer > kAutoMergeWaitSeconds) co_return;
      // Also runs in the pass that finds the item, so the pop-up is filled one frame later.
      co_yield nullptr;
    }
    auto* rewards = m->FindViewWith<IRewardPopUpWindow>();
    IRewardPopUp* popUp = rewards ? rewards->GetRewardPopUpUI() : nullptr;
    if (!popUp) co_return;
    popUp->AppendEquipment(std::move(merged));
    if (BaseView* window = popUp->Process()) m->OpenView(window);
  }(this, equipmentID));
}
