/*
 * Keeps the HUD's build button in step with where the local player stands, and offers the building
 * list inside the own clan's building area. UpdateVillageBuildButton gathers frame time and now
 * and then runs RefreshVillageBuildButton, which asks TryGetBuildableVillageId and switches the
 * button on or off. The active flag and the stored village id remember the last outcome, so an
 * unchanged answer makes no further HUD call. On both paths the building list window gets its
 * village id before the button is switched on.
 */
#include "ui/manager/VillageBuildButton.h"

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
#include "ui/manager/VillageLookup.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IWorldPlacementController.h"

using namespace KDR::DataModels::BaseModels;

namespace {
void SetBuildingListVillage(const UIManager& m, const std::string& villageId) {
  if (auto* list = m.FindViewWith<IBuildingListWindow>()) list->SetVillageId(villageId);
}
}  // namespace

// ---- village build button

bool VillageBuildButton::TryGetBuildableVillageId(std::string& villageId) const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  ILocalPlayer* player = UIManager::LocalPlayer();
  // The villages are known only while the world manager runs.
  if (!clans || !platform::Service<ISession>::Get() || !platform::Service<IWorld>::Get() || !player ||
      player->health() < 1)
    return false;
  const std::shared_ptr<const ClanData> clan = clans->clanData();
  // villageId is written only on full success; after false the caller's string is unchanged.
  if (!clan || clan->villageId.empty() || !clan->CanBuild(player->userName())) return false;
  const std::shared_ptr<const VillageData> village = VillageLookup::Find(clan->villageId);
  if (!village || !player->IsPositionInsideVillage(*village, player->position())) return false;
  villageId = clan->villageId;
  return true;
}

// While a building is being placed the player counts as outside, so the button goes off. With
// force the list and the HUD are told again even if the village is the same.
void VillageBuildButton::RefreshVillageBuildButton(bool force) {
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  std::string villageId;
  if (!(placement && placement->IsPlacing()) && TryGetBuildableVillageId(villageId)) {
    if (!force && isVillageBuildButtonActive && activeVillageBuildButtonVillageId == villageId) return;
    SetBuildingListVillage(m_, villageId);
    EnableVillageBuildButton();
    activeVillageBuildButtonVillageId = villageId;
    return;
  }
  if (isVillageBuildButtonActive) DisableVillageBuildButton();
}

void VillageBuildButton::UpdateVillageBuildButton(float deltaTime) {
  // The timer restarts at zero and drops the excess: frames of 0.1 s reach 0.3 before a refresh at
  // the 0.25 interval.
  villageBuildButtonRefreshTimer += deltaTime;
  if (villageBuildButtonRefreshTimer < VillageBuildButtonRefreshInterval) return;
  villageBuildButtonRefreshTimer = 0;
  RefreshVillageBuildButton(false);
}

void VillageBuildButton::EnableVillageBuildButton() {
  if (IHudContextButtons* hud = m_.FindViewWith<IHudContextButtons>()) hud->SetBuildButtonActive(true);
  isVillageBuildButtonActive = true;
}

void VillageBuildButton::DisableVillageBuildButton() {
  if (IHudContextButtons* hud = m_.FindViewWith<IHudContextButtons>()) hud->SetBuildButtonActive(false);
  isVillageBuildButtonActive = false;
  activeVillageBuildButtonVillageId.clear();
}

// ---- clan building area

void VillageBuildButton::OnEnterVillageBuilding(const VillageBuilding& villageBuilding) {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!hub || !platform::Service<IWorld>::Get() || !session || !player) return;
  const std::optional<std::string> buildingClan = session->GetPlayerClanId(hub->GetMainBuildingId(villageBuilding));
  const std::string myClan = player->clanId();
  // Without the empty check, a player with no clan would match a building whose clan id is empty.
  if (!buildingClan || myClan.empty() || *buildingClan != myClan) return;
  SetBuildingListVillage(m_, villageBuilding.villageId);
  // The button's callback runs later, so it keeps a Ref and checks it before use.
  platform::Ref<UIManager> self(&m_);
  m_.EnableNpcButton(UIManager::GetDialog(83), [self] {
    if (UIManager* u = self.get()) u->OnBuildingListView();
  });
}
