/*
 * Ties one target building to the window's host, its tabs and the server's replies. A tap or a
 * caller sets targetBuilding and opens the view; loading then requests clan data and the
 * building's parts, builds the request objects and loads the tabs. Replies enter through
 * HandleServerCallback and the update methods, which mostly check that the window is open and pass
 * the work to the host or a tab. The request objects are bound to the target and clan data of the
 * moment, so they are rebuilt before the tabs are loaded or reloaded.
 */
#include "clans/ui/BuildingView.h"

#include "characters/PlayerBehavior.h"
#include "clans/BuildingNotices.h"
#include "clans/BuildingRequestHandle.h"
#include "clans/ui/BuildingForgeTabUI.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/ClanStorageRequestHandler.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// With no placement service registered, nothing counts as being placed.
bool BuildingPlacementRuns() {
  const IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  return placement && placement->IsPlacing();
}

ILocalPlayer* BuildingViewLocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

// Falls back to 0 when there is no session.
int32_t BuildingViewToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

void ToastBuildingDialog(int32_t dialog) { BuildingNotices::Toast(BuildingNotices::Dialog(dialog)); }

// The target's own tab other than the general one; the general tab for any other building.
int32_t OwnTab(const PlayerBehavior& target) {
  // Tries the tabs in this order and returns the first that the building's mobId allows, so a
  // forge building fails the storage and stable checks before it matches the third.
  for (int32_t tab : {BuildingInfoUI::TAB_STORAGE, BuildingInfoUI::TAB_PET_STABLE, BuildingInfoUI::TAB_FORGE})
    if (tab != BuildingInfoUI::TAB_GENERAL && BuildingInfoUI::IsTabAvailable(tab, true, "", target.mobId)) return tab;
  return BuildingInfoUI::TAB_GENERAL;
}

}  // namespace

// Static because a world tap has no window at hand; the registered one is found through the UI
// manager.
bool BuildingView::OpenOnTap(PlayerBehavior& tapped) {
  if (!tapped.IsType(BM::CharacterType::Building) || BuildingPlacementRuns()) return false;
  const ILocalPlayer* local = BuildingViewLocalPlayer();
  const std::string clan = tapped.clanId.Value().str();
  // The empty check matters: without it a building with no clan would match a player with no clan,
  // since both ids would be equal.
  if (!local || clan.empty() || local->clanId() != clan) return false;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IBuildingWindow* view = ui ? ui->FindViewWith<IBuildingWindow>() : nullptr;
  return view && view->OpenOnBuilding(tapped);
}

// The port hands over a plain component, so anything that is not a building character is turned
// away here.
bool BuildingView::OpenOnBuilding(platform::Component& building) {
  auto* tapped = dynamic_cast<PlayerBehavior*>(&building);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!tapped || !tapped->IsType(BM::CharacterType::Building) || !ui) return false;
  // Set before OpenView, because loading the view reads the target and closes the window when
  // there is none.
  targetBuilding = tapped;
  return ui->OpenView(*this);
}

// Gives an empty name when no target is set or it no longer exists.
std::string BuildingView::TargetBuildingUserName() const {
  const PlayerBehavior* target = targetBuilding.get();
  return target ? target->GetUserName() : std::string();
}

// Fills only the references that are still empty, so a layout may supply some tabs and leave the
// rest to this method, and a second call creates nothing. New tabs become children of the host.
void BuildingView::EnsureBuildingInfo() {
  // A window placed without its layout makes its own host and tabs, so that it works all the same.
  BuildingInfoUI* info = buildingInfoUI.get();
  if (!info) {
    info = platform::GameObject::Create("BuildingInfoUI", &gameObject())->AddComponent<BuildingInfoUI>();
    buildingInfoUI = info;
  }
  platform::GameObject* host = &info->gameObject();
  if (!info->generalUI.get())
    info->generalUI = platform::GameObject::Create("GeneralTab", host)->AddComponent<BuildingGeneralTabUI>();
  if (!info->storageUI.get())
    info->storageUI = platform::GameObject::Create("StorageTab", host)->AddComponent<BuildingStorageTabUI>();
  if (!info->petStableUI.get())
    info->petStableUI = platform::GameObject::Create("PetStableTab", host)->AddComponent<BuildingPetStableTabUI>();
  if (!info->forgeUI.get())
    info->forgeUI = platform::GameObject::Create("ForgeTab", host)->AddComponent<BuildingForgeTabUI>();
}

platform::Routine BuildingView::OnInitialize() {
  // The host and tabs must exist before the host initializes them. The general tab also gets a
  // pointer back to this window.
  EnsureBuildingInfo();
  if (BuildingInfoUI* info = buildingInfoUI.get()) {
    info->Initialize();
    if (BuildingGeneralTabUI* general = info->generalUI.get()) general->controller = this;
  }
  return BaseView::OnInitialize();
}

void BuildingView::OnLoadDataUI(BaseViewParamRef param) {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  PlayerBehavior* target = targetBuilding.get();
  // The window cannot stay up during a placement, without clan data or without a target. It closes
  // before the base class loads and before any request goes out.
  if (BuildingPlacementRuns() || !clans || !clans->clanData() || !target) return Close();
  BaseView::OnLoadDataUI(param);
  // Both requests carry the token read once.
  const int32_t token = BuildingViewToken();
  ILocalPlayer* local = BuildingViewLocalPlayer();
  // Asks for fresh clan data and for the target's parts. The replies come later, so LoadTabInfo
  // below draws from what is already held, and the parts reply triggers another redraw.
  if (local) local->RequestGetClanData(local->clanId(), token);
  platform::Debug::Log("[BuildingView] RequestGetClanBuildingEquipment");
  if (local) local->RequestGetClanBuildingEquipment(target->GetUserName(), token);
  LoadTabInfo();
}

void BuildingView::LoadTabInfo() {
  // The host must hold the new request objects before it loads its tabs with the target.
  SetBuildingUIRequestHandler();
  if (BuildingInfoUI* info = buildingInfoUI.get()) info->Load(targetBuilding.get());
}

// Returns null unless the local player, the clan data and the game configuration are all present,
// so users of the handle have to expect none.
std::shared_ptr<BuildingRequestHandle> BuildingView::GetBuildingRequestHandler() const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  ILocalPlayer* local = BuildingViewLocalPlayer();
  if (!local || !clans || !clans->clanData() || !config) return nullptr;
  auto handle = std::make_shared<BuildingRequestHandle>(*local, 0, clans->clanData(), config->maxLevelBuilding);
  handle->hoursBeforeDestroyBuilding = config->hoursBeforeDestroyBuilding;
  // Each refusal of the request object becomes a toast. The callbacks capture nothing, so they
  // stay valid even if the handle outlives this window.
  handle->OnUpgradeBuildingMaxLevel.Subscribe([] { ToastBuildingDialog(kMaxLevelDialog); });
  handle->OnInsufficientFunds.Subscribe([] { ToastBuildingDialog(kFundsDialog); });
  handle->OnInsufficientTime.Subscribe([] { ToastBuildingDialog(kTimeDialog); });
  handle->OnDead.Subscribe([] { ToastBuildingDialog(kDeadDialog); });
  handle->OnRepairBuildingAlive.Subscribe([] { ToastBuildingDialog(kAliveDialog); });
  return handle;
}

// The handler is created with the target's user name, so one made for an earlier target would
// still address that building. A change of target therefore calls for a new one. Null when any of
// its sources is missing.
std::shared_ptr<ClanStorageRequestHandler> BuildingView::GetClanStorageRequestHandler() const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const PlayerBehavior* target = targetBuilding.get();
  if (!me || !clans || !clans->clanData() || !target || !config) return nullptr;
  return std::make_shared<ClanStorageRequestHandler>(target->GetUserName(), me, config->storageScoreRequirement);
}

// Replaces both objects on the host, with null when one cannot be built, so the host does not keep
// one made from older data.
void BuildingView::SetBuildingUIRequestHandler() {
  if (BuildingInfoUI* info = buildingInfoUI.get()) {
    info->clanStorageRequestHandler = GetClanStorageRequestHandler();
    info->buildingRequestHandle = GetBuildingRequestHandler();
  }
}

void BuildingView::OnUpdate() {
  BuildingInfoUI* info = buildingInfoUI.get();
  // Passes the length of one update step in seconds: 4 updates per second give 0.25. A rate of
  // zero or less counts as one second, which also avoids dividing by zero.
  if (info && targetBuilding.get()) info->OnUpdate(updatePerSecond > 0 ? 1.0f / updatePerSecond : 1.0f);
}

void BuildingView::OnClosed() {
  // The pet stable tab is closed by hand here, ahead of the base class's own closing work. The
  // default view is loaded last, once this window is done.
  if (BuildingInfoUI* info = buildingInfoUI.get())
    if (BuildingPetStableTabUI* stable = info->petStableUI.get()) stable->Close();
  BaseView::OnClosed();
  LoadDefaultView();
}

void BuildingView::OnManagerReload() {
  if (BuildingInfoUI* info = buildingInfoUI.get()) info->OnManagerReload();
  BaseView::OnManagerReload();
}

// Redraws an open window for its current target. A closed window is left alone, and one whose
// target has vanished closes itself.
void BuildingView::Reload() {
  if (!IsOpen()) return;
  // Renewed first, so that the host's reload below works with request objects made from the
  // current clan data and target.
  SetBuildingUIRequestHandler();
  PlayerBehavior* target = targetBuilding.get();
  if (!target) return Close();
  if (BuildingInfoUI* info = buildingInfoUI.get()) info->Reload(target);
}

// Feeds the parts to the general tab alone. Without a local player the tab still loads, with an
// empty user name; without clan data nothing is redrawn.
void BuildingView::ReloadEquipment(const EquipmentRefList& parts) {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const ILocalPlayer* local = BuildingViewLocalPlayer();
  BuildingInfoUI* info = buildingInfoUI.get();
  BuildingGeneralTabUI* general = info ? info->generalUI.get() : nullptr;
  const auto clan = clans ? clans->clanData() : nullptr;
  if (clan && general) general->LoadEquipment(*clan, local ? local->userName() : std::string(), parts);
}

// Picks the redraw by the open tab. Take a forge building: with the general tab open its part list
// is refreshed, with the forge tab open the host reloads the target, and with any other tab open
// nothing happens. A building that has only the general tab always refreshes the part list.
void BuildingView::OnGetClanBuildingEquipments(const std::string& buildingId, const EquipmentRefList& parts) {
  (void)buildingId;
  if (!IsOpen()) return;
  BuildingInfoUI* info = buildingInfoUI.get();
  const int32_t current = info ? info->CurrentTab() : 0;
  platform::Debug::Log("[BuildingView] OnGetClanBuildingEquipments. Current tab " + std::to_string(current));
  PlayerBehavior* target = targetBuilding.get();
  const int32_t own = target ? OwnTab(*target) : BuildingInfoUI::TAB_GENERAL;
  if (own == BuildingInfoUI::TAB_GENERAL || current == BuildingInfoUI::TAB_GENERAL) return ReloadEquipment(parts);
  if (current == own && info) info->Reload(target);
}

// Replies that arrive after the window has closed are dropped.
void BuildingView::HandleServerCallback(const BuildingResponse& response) {
  if (!IsOpen()) return;
  switch (response.Type) {
    case BM::BuildingResponseType::Get: {
      const PlayerBehavior* target = targetBuilding.get();
      // A parts reply may belong to a building viewed earlier, so it is used only when its id
      // matches the current target.
      if (target && target->GetUserName() == response.Id.str())
        OnGetClanBuildingEquipments(response.Id.str(), response.Equipments);
      return;
    }
    case BM::BuildingResponseType::Upgrade:
    case BM::BuildingResponseType::Repair: {
      // A refused upgrade or repair shows its error and leaves the window and its request objects
      // as they were.
      if (response.ErrorCode != BM::ErrorCode::Success) {
        return BuildingNotices::NoticeError(response.ErrorCode);
      }
      const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
      if (!clans || !clans->clanData()) return;
      // An accepted change can alter what the handle was built from, so it is rebuilt. The general
      // tab keeps its own pointer to the handle and has to be given the new one, or it would go on
      // using the old.
      SetBuildingUIRequestHandler();
      if (BuildingInfoUI* info = buildingInfoUI.get())
        if (BuildingGeneralTabUI* general = info->generalUI.get())
          general->buildingRequestHandle = info->buildingRequestHandle;
      ReloadEquipment(response.Equipments);
      // A successful repair closes the window, while an upgrade leaves it open with the new parts.
      if (response.Type == BM::BuildingResponseType::Repair) Close();
      return;
    }
    default: return;
  }
}

// ---- the tabs' entry points

void BuildingView::OnPlayerEquipmentRemoved(const EquipmentPtr& equipment) {
  // The host is told only while the window is open; the three updates that follow use the same
  // condition.
  if (BuildingInfoUI* info = buildingInfoUI.get(); info && IsOpen()) info->OnPlayerEquipmentRemoved(equipment);
}

void BuildingView::ReloadPlayer() {
  if (BuildingInfoUI* info = buildingInfoUI.get(); info && IsOpen()) info->ReloadPlayer();
}

void BuildingView::OnPlayerInventoryUpdated(const EquipmentPtr& equipment) {
  if (BuildingInfoUI* info = buildingInfoUI.get(); info && IsOpen()) info->OnPlayerInventoryUpdated(equipment);
}

void BuildingView::OnPlayerIngredientUpdated(const EquipmentPtr& equipment) {
  if (BuildingInfoUI* info = buildingInfoUI.get(); info && IsOpen()) info->OnPlayerIngredientUpdated(equipment);
}

// Makes the changed building the window's target. The target is switched and its stats are updated
// before Reload, because the request objects and the tabs are built from them.
void BuildingView::OnOtherStorageChange(platform::Component& building) {
  auto* other = dynamic_cast<PlayerBehavior*>(&building);
  if (!other) return;
  targetBuilding = other;
  other->OnUpdateStats();
  Reload();
}

void BuildingView::OnForgeCraftSuccess(const std::string& equipmentId, const std::vector<std::string>& took,
                                       const std::vector<std::string>& failed) {
  BuildingInfoUI* info = buildingInfoUI.get();
  // A craft result matters only to a forge tab that is on screen, so it is dropped when the window
  // is closed or another tab is current.
  if (!IsOpen() || !info || info->CurrentTab() != BuildingInfoUI::TAB_FORGE) return;
  if (BuildingForgeTabUI* forge = info->forgeUI.get()) forge->CraftSuccess(equipmentId, took, failed);
}

void BuildingView::OnForgeCraftFail() {
  BuildingInfoUI* info = buildingInfoUI.get();
  if (!IsOpen() || !info || info->CurrentTab() != BuildingInfoUI::TAB_FORGE) return;
  if (BuildingForgeTabUI* forge = info->forgeUI.get()) forge->CraftFail();
}

// Unlike the craft results, this does not ask whether the window is open or which tab is current,
// so the stable tab also gets slot replies while it is hidden.
void BuildingView::ReloadPetStableSlot(const BM::ClanPetStableResponse& response) {
  BuildingInfoUI* info = buildingInfoUI.get();
  if (BuildingPetStableTabUI* stable = info ? info->petStableUI.get() : nullptr) stable->ReloadPetStableSlot(response);
}

void BuildingView::SetSpeedUpPending(bool pending) {
  BuildingInfoUI* info = buildingInfoUI.get();
  if (BuildingPetStableTabUI* stable = info ? info->petStableUI.get() : nullptr) stable->SetSpeedUpPending(pending);
}

// Returns -1 when there is no host. The window's open state is not considered, so a closed window
// still reports its host's current tab.
int32_t BuildingView::ShownTab() const {
  const BuildingInfoUI* info = buildingInfoUI.get();
  return info ? info->CurrentTab() : -1;
}

void BuildingView::LoadTabStorage() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  if (!clans || !clans->clanData() || !targetBuilding.get()) return;
  // Storage actions go through the host's handler, so it is renewed before the storage tab loads.
  SetBuildingUIRequestHandler();
  if (BuildingInfoUI* info = buildingInfoUI.get()) info->LoadTabStorage();
}

void BuildingView::OnLockPetResult(const std::string& itemId, bool lock) {
  BuildingInfoUI* info = buildingInfoUI.get();
  // Only the tab is checked here, not whether the window is open.
  if (!info || info->CurrentTab() != BuildingInfoUI::TAB_PET_STABLE) return;
  if (BuildingPetStableTabUI* stable = info->petStableUI.get()) stable->OnLockPetResult(itemId, lock);
}
