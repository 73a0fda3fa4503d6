/*
 * Picks which tab of the building window may be shown for the current target and routes loads,
 * frame updates and item changes to it. Load and Reload cache the target, then SetUpTab works out
 * the buttons, corrects currentTab and calls SetTab, which closes the other tabs and loads the
 * chosen one. Tab requests pass through ResolveTargetTab, so one the target does not offer falls
 * back to the general tab. The four tab references are tested before use, so a layout may leave
 * some out.
 */
#include "clans/ui/BuildingInfoUI.h"

#include "characters/PlayerBehavior.h"
#include "clans/BuildingNotices.h"
#include "clans/BuildingRules.h"
#include "clans/ui/BuildingForgeTabUI.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "data/ports/IClientClanManager.h"
#include "data/records/Clan.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Service.h"

// The order of the tests matters: an area clash building offers the general tab alone, even when
// its mob id matches a special tab. Without a target, again only general is left. A mob id matches
// at most one special tab, so a target offers one or two tabs: mob id 2368 outside a clash gives
// general and pet stable.
bool BuildingInfoUI::IsTabAvailable(int32_t tab, bool hasTarget, const std::string& buildingId, int32_t mobId) {
  if (tab < 0 || tab >= kTabCount) return false;
  if (hasTarget && BuildingRules::IsAreaClash(buildingId)) return tab == TAB_GENERAL;
  if (tab == TAB_GENERAL) return true;
  if (!hasTarget) return false;
  switch (tab) {
    case TAB_STORAGE: return mobId == kStorageMobId;
    case TAB_PET_STABLE: return mobId == kPetStableMobId;
    case TAB_FORGE: return mobId == kForgeMobId;
    default: return false;
  }
}

bool BuildingInfoUI::IsTabAvailable(int32_t tab) const {
  const PlayerBehavior* target = targetBuilding.get();
  // Without a target the empty name and mob id 0 are mere fillers, since the static rule does not
  // read them when hasTarget is false.
  return IsTabAvailable(tab, target != nullptr, target ? target->GetUserName() : std::string(),
                        target ? target->mobId : 0);
}

int32_t BuildingInfoUI::CountAvailableTabs() const {
  int32_t n = 0;
  for (int32_t i = 0; i < kTabCount; ++i) n += IsTabAvailable(i) ? 1 : 0;
  return n;
}

int32_t BuildingInfoUI::ResolveTargetTab(int32_t requested) const {
  return IsTabAvailable(requested) ? requested : TAB_GENERAL;
}

namespace {

PlayerBehavior* InfoLocalPlayer() { return HUDWindows::LocalPlayerObject(); }

}  // namespace

void BuildingInfoUI::Initialize() {
  if (BuildingGeneralTabUI* general = generalUI.get()) general->Initialize();
  if (BuildingStorageTabUI* storage = storageUI.get()) {
    storage->GetUiDependency();
    storage->Initialize(this);
  }
  if (BuildingPetStableTabUI* stable = petStableUI.get()) stable->Initialize(this);
  if (BuildingForgeTabUI* forge = forgeUI.get()) forge->Initialize();
  if (BuildingStorageTabUI* storage = storageUI.get()) storage->Close();
}

// Hands the request objects on before the tabs are loaded. SetTab and LoadTabStorage assign them
// again, so a handler replaced on this host in between still reaches the tab.
void BuildingInfoUI::CacheTarget(PlayerBehavior* target) {
  if (BuildingGeneralTabUI* general = generalUI.get()) general->buildingRequestHandle = buildingRequestHandle;
  if (BuildingStorageTabUI* storage = storageUI.get()) storage->clanStorageHandler = clanStorageRequestHandler;
  targetBuilding = target;
}

void BuildingInfoUI::Load(PlayerBehavior* target) {
  // This is the one difference from Reload: a fresh load drops the storage tab's open item view,
  // while a reload leaves it alone. Both keep the current tab if the new target still offers it.
  if (BuildingStorageTabUI* storage = storageUI.get()) storage->CloseItemView();
  CacheTarget(target);
  SetUpTab();
}

void BuildingInfoUI::Reload(PlayerBehavior* target) {
  CacheTarget(target);
  SetUpTab();
}

void BuildingInfoUI::SetUpTab() {
  for (int32_t i = 0; i < kTabCount; ++i) tabVisible[i] = IsTabAvailable(i);
  // For a storage building (mob id 171) two tabs count, so both buttons show and the heading is
  // off; a building with only the general tab has a count of 1 and shows the heading.
  generalTextShown = CountAvailableTabs() < 2;
  // The tab kept from the previous target may not exist for this one, so it is corrected before
  // loading: storage kept from mob id 171 becomes general on a forge.
  currentTab = ResolveTargetTab(currentTab);
  SetTab(currentTab);
}

void BuildingInfoUI::OnTabChange(int32_t index) {
  currentTab = ResolveTargetTab(index);
  SetTab(currentTab);
}

void BuildingInfoUI::CloseInactiveTabs(int32_t active) {
  if (BuildingGeneralTabUI* general = generalUI.get(); general && active != TAB_GENERAL) general->Close();
  if (BuildingStorageTabUI* storage = storageUI.get(); storage && active != TAB_STORAGE) storage->Close();
  if (BuildingPetStableTabUI* stable = petStableUI.get(); stable && active != TAB_PET_STABLE) stable->Close();
  if (BuildingForgeTabUI* forge = forgeUI.get(); forge && active != TAB_FORGE) forge->Close();
}

// Does not write currentTab; SetUpTab and OnTabChange set it first. A direct caller must do the
// same, or OnUpdate and the item events go on following the old tab.
void BuildingInfoUI::SetTab(int32_t index) {
  index = ResolveTargetTab(index);
  CloseInactiveTabs(index);
  PlayerBehavior* target = targetBuilding.get();
  PlayerBehavior* me = InfoLocalPlayer();
  switch (index) {
    case TAB_GENERAL: {
      BuildingGeneralTabUI* general = generalUI.get();
      if (!general) return;
      general->buildingRequestHandle = buildingRequestHandle;
      const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
      ISession* session = platform::Service<ISession>::Get();
      ILocalPlayer* local = session ? session->myCharacter() : nullptr;
      const auto clan = clans ? clans->clanData() : nullptr;
      // The general tab needs the local player, the clan data and the target all at once. If one
      // is missing, the other tabs are already closed and nothing is loaded until the next SetTab.
      if (local && clan && target) general->Load(target, clan, local->userName(), target->GetUserName());
      return;
    }
    case TAB_STORAGE:
      if (BuildingStorageTabUI* storage = storageUI.get()) {
        storage->clanStorageHandler = clanStorageRequestHandler;
        storage->Load(target, me);
      }
      return;
    case TAB_PET_STABLE:
      if (BuildingPetStableTabUI* stable = petStableUI.get()) stable->Load(me, target, this);
      return;
    case TAB_FORGE:
      if (BuildingForgeTabUI* forge = forgeUI.get()) forge->Load(me, target, this);
      return;
    default: return;
  }
}

void BuildingInfoUI::OnUpdate(float period) {
  // The general tab is updated whichever tab is current; the forge and pet stable only while
  // theirs is, and storage gets no updates from here.
  if (BuildingGeneralTabUI* general = generalUI.get()) general->OnUpdate(period);
  if (BuildingForgeTabUI* forge = forgeUI.get(); forge && currentTab == TAB_FORGE) forge->OnUpdate(period);
  if (BuildingPetStableTabUI* stable = petStableUI.get(); stable && currentTab == TAB_PET_STABLE)
    stable->OnUpdate(period);
}

// Refreshes the storage contents without SetTab, so currentTab stays as it is and no other tab is
// closed.
void BuildingInfoUI::LoadTabStorage() {
  BuildingStorageTabUI* storage = storageUI.get();
  if (!storage || !targetBuilding.get()) return;
  storage->clanStorageHandler = clanStorageRequestHandler;
  storage->Load(targetBuilding.get(), InfoLocalPlayer());
}

std::shared_ptr<KDR::DataModels::BaseModels::Equipment> BuildingInfoUI::GetStorageEquipment(
    const std::string& id) const {
  const BuildingStorageTabUI* storage = storageUI.get();
  return storage ? storage->FindEquipment(id) : nullptr;
}

void BuildingInfoUI::OnClickLockItem() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const auto clan = clans ? clans->clanData() : nullptr;
  const PlayerBehavior* me = InfoLocalPlayer();
  // The right is checked by the local player's user name. Missing clan data or a missing player
  // counts as having no right and ends in the notice below.
  if (clan && me && clan->CanLockItemOnStorage(me->GetUserName())) {
    if (BuildingStorageTabUI* storage = storageUI.get()) storage->LockItemOnStorage();
    return;
  }
  BuildingNotices::Notice(BuildingNotices::Dialog(kNoLockRightDialog));
}

void BuildingInfoUI::ReloadPlayer() {
  BuildingStorageTabUI* storage = storageUI.get();
  if (!storage || currentTab != TAB_STORAGE) return;
  storage->ReloadPlayerInventory();
  storage->ReloadPlayerIngredient();
}

// Inventory changes go to the forge alone, while ingredient changes and removals also reach the
// pet stable. As currentTab holds one value, at most one tab handles each event.
void BuildingInfoUI::OnPlayerInventoryUpdated(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) {
  if (BuildingForgeTabUI* forge = forgeUI.get(); forge && currentTab == TAB_FORGE)
    forge->OnPlayerInventoryUpdated(item);
}

void BuildingInfoUI::OnPlayerIngredientUpdated(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) {
  if (BuildingForgeTabUI* forge = forgeUI.get(); forge && currentTab == TAB_FORGE)
    forge->OnPlayerIngredientUpdated(item);
  if (BuildingPetStableTabUI* stable = petStableUI.get(); stable && currentTab == TAB_PET_STABLE)
    stable->OnPlayerIngredientUpdated(item);
}

void BuildingInfoUI::OnPlayerEquipmentRemoved(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) {
  if (BuildingForgeTabUI* forge = forgeUI.get(); forge && currentTab == TAB_FORGE)
    forge->OnPlayerEquipmentRemoved(item);
  if (BuildingPetStableTabUI* stable = petStableUI.get(); stable && currentTab == TAB_PET_STABLE)
    stable->OnPlayerEquipmentRemoved(item);
}
