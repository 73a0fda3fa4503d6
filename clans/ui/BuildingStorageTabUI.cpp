/*
 * Fills and runs the two storage grids and the player's two matching grids. Load decides access
 * from the clan member's role, permission and score, then fills whichever grid pair tabIndex has
 * open; OnTabBlind switches the pair and fills the newly opened one. Taps come back from the bag
 * widgets through callbacks set in Initialize and end in clanStorageHandler, which sends the
 * request. Item lists are rebuilt from the characters' containers at each reload, so nothing here
 * moves an item between lists by itself.
 */
#include "clans/ui/BuildingStorageTabUI.h"

#include <memory>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/rules/ClanStorageRules.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/ClanStorageRequestHandler.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// A linear search that skips empty entries and returns the first match, or null when no item has
// that id.
std::shared_ptr<BM::Equipment> StorageTabFind(const BagEquipmentList& items, const std::string& id) {
  for (const auto& item : items)
    if (item && item->id.str() == id) return item;
  return nullptr;
}

}  // namespace

// Builds a fresh list on each call, leaving out empty entries. A position in the result is
// therefore a place in the compacted list and not a container slot: a container holding A, empty,
// B gives A at 0 and B at 1.
BagEquipmentList BuildingStorageTabUI::ItemsOf(const PlayerBehavior* owner, ItemContainerKind kind) {
  BagEquipmentList out;
  const ICharacterItems* items = owner ? owner->GetItemContainer(kind) : nullptr;
  if (!items) return out;
  for (const auto& item : items->GetEquipments())
    if (item) out.push_back(item);
  return out;
}

// Reads the cached stats by the building's user name. Any kind other than Ingredient is counted by
// the inventory stat, and a building with no cached stats yields 0 slots until they arrive.
int32_t BuildingStorageTabUI::UsableSlots(const std::string& buildingId, ItemContainerKind grid) {
  std::shared_ptr<BM::StatData> stats;
  if (!BuildingEquipmentCache::TryGetStatData(buildingId, stats) || !stats) return 0;
  const auto type = grid == ItemContainerKind::Ingredient ? BM::StatType::IngredientSlot : BM::StatType::InventorySlot;
  return ClanStorageRules::UsableSlots(stats->GetStat(type)->value);
}

// The storage bag widget pulls through this object while the player's bag pulls through the tab
// itself, so one widget type can serve both sides. A missing building gives an empty list.
BagEquipmentList BuildingStorageTabUI::StorageBag::GetInventory() {
  return ItemsOf(building.get(), ItemContainerKind::Inventory);
}

BagEquipmentList BuildingStorageTabUI::StorageBag::GetIngredient() {
  return ItemsOf(building.get(), ItemContainerKind::Ingredient);
}

BagEquipmentList BuildingStorageTabUI::GetInventory() {
  return ItemsOf(myCharacter.get(), ItemContainerKind::Inventory);
}

BagEquipmentList BuildingStorageTabUI::GetIngredient() {
  return ItemsOf(myCharacter.get(), ItemContainerKind::Ingredient);
}

// Wires both bag widgets before the first Load. They receive raw pointers to this tab and to its
// storageBag, and the callbacks capture this, so the tab has to outlive their use of those
// parameters.
void BuildingStorageTabUI::Initialize(BuildingInfoUI* host) {
  buildingInfoUI = host;
  CloseItemView();
  if (BagUI* bag = storageBagUI.get()) {
    BagUIParams params;
    params.GetBagEquipment = &storageBag;
    // On the storage side a double tap takes an item out; on the player's side below it puts one
    // in.
    params.DoubleClickInventory = [this](BagEquipmentRef e, int32_t slot) { TakeEquipmentFromClan(e, slot); };
    params.DoubleClickIngredient = [this](BagEquipmentRef e, int32_t slot) { TakeIngredientFromClan(e, slot); };
    params.ClickInventory = [this](BagEquipmentRef e) { OnClickItemOnStorage(e); };
    params.ClickIngredient = [this](BagEquipmentRef e) { OnClickItemOnStorage(e); };
    bag->InitializeInternal(params);
    bag->Clear();
  }
  if (BagUI* bag = playerBagUI.get()) {
    BagUIParams params;
    params.GetBagEquipment = this;
    // Only items whose card the clan storage takes are offered.
    params.InventoryCondition = [](const BM::Equipment& e) {
      // The flag belongs to the card, so the check goes through the item's card id. An item whose
      // card is not in the static data is refused as well.
      const auto card = BM::DataHolder::Instance().GetData<BM::Card>(e.itemId);
      return card && card->canPutToClanStore;
    };
    params.DoubleClickInventory = [this](BagEquipmentRef e, int32_t slot) { MoveEquipmentToClan(e, slot); };
    params.DoubleClickIngredient = [this](BagEquipmentRef e, int32_t slot) { MoveIngredientToClan(e, slot); };
    params.ClickInventory = [this](BagEquipmentRef e) { OnClickItemOnPlayer(e); };
    params.ClickIngredient = [this](BagEquipmentRef e) { OnClickItemOnPlayer(e); };
    bag->InitializeInternal(params);
    bag->Clear();
  }
  storageInventory = Grid{};
  storageIngredient = Grid{};
  loadingShown = false;
  initialized_ = true;
}

// Fills the tab for one building and player. Without clan data, a player, a membership entry or
// the configuration it returns before touching any state, so whatever was shown earlier stays.
void BuildingStorageTabUI::Load(PlayerBehavior* target, PlayerBehavior* player) {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const auto clan = clans ? clans->clanData() : nullptr;
  if (!clan || !player) return;
  const auto member = clan->GetClanMember(player->GetUserName());
  if (!member) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config) {
    platform::Debug::LogWarning("[BuildingStorageTabUI] no game configuration: BuildingStorageTabUI.Load");
    return;
  }
  // ReloadPlayerInventory and ReloadPlayerIngredient read the player from this field, so it is set
  // before they run.
  myCharacter = player;
  // Access only switches the panels: without it the notice and overlay show and the help is
  // hidden, with it the reverse. The grids are filled in both cases.
  const bool access = ClanStorageRules::HasStorageAccess(member->memberRole, member->storePermission,
                                                         player->GetClanScore(), config->storageScoreRequirement);
  notifyRequirementShown = !access;
  storageOverlayShown = !access;
  storageHelpShown = access;
  storageBag.building = target;
  ReloadStorageInventory(target);
  ReloadStorageIngredient(target);
  // Both counts are read here because the reload calls further down refresh only the open tab's
  // count, while the bag needs the two together.
  playerInventorySlots = player->GetFinalInventorySlot();
  playerIngredientSlots = player->GetFinalIngredientSlot();
  if (BagUI* bag = playerBagUI.get()) bag->OnLoadDataUI(playerInventorySlots, playerIngredientSlots, tabIndex);
  ReloadPlayerInventory();
  ReloadPlayerIngredient();
  // Clicks, locking and tab changes work from this reference, not from the target parameter.
  targetBuilding = target;
  shown = true;
}

// The slot count is refreshed even for a closed grid; its items and lock marks are not, and keep
// their last state until OnTabBlind opens it. A null target gives 0 slots and an empty list.
void BuildingStorageTabUI::ReloadStorageGrid(PlayerBehavior* target, ItemContainerKind kind, Grid& grid, bool open) {
  grid.usableSlots = target ? UsableSlots(target->GetUserName(), kind) : 0;
  if (!open) return;
  grid.items = ItemsOf(target, kind);
  // The marks follow the item list by index, so they are rebuilt right after each new list.
  SetLockStateForItems(grid);
  if (BagUI* bag = storageBagUI.get()) {
    if (kind == ItemContainerKind::Ingredient) {
      bag->LoadIngredient(grid.items, true);
    } else {
      bag->LoadInventory(grid.items, true);
    }
  }
}

void BuildingStorageTabUI::ReloadStorageInventory(PlayerBehavior* target) {
  ReloadStorageGrid(target, ItemContainerKind::Inventory, storageInventory, tabIndex == kInventoryTab);
}

void BuildingStorageTabUI::ReloadStorageIngredient(PlayerBehavior* target) {
  ReloadStorageGrid(target, ItemContainerKind::Ingredient, storageIngredient, tabIndex == kIngredientTab);
}

void BuildingStorageTabUI::ReloadPlayerInventory() {
  // Does nothing for the closed tab. With the ingredient tab open the inventory list stays as it
  // was, and OnTabBlind refreshes it on switching back.
  if (tabIndex != kInventoryTab) return;
  PlayerBehavior* me = myCharacter.get();
  playerInventorySlots = me ? me->GetFinalInventorySlot() : 0;
  playerInventory = GetInventory();
  if (BagUI* bag = playerBagUI.get()) bag->LoadInventory(playerInventory, true);
}

void BuildingStorageTabUI::ReloadPlayerIngredient() {
  if (tabIndex != kIngredientTab) return;
  PlayerBehavior* me = myCharacter.get();
  playerIngredientSlots = me ? me->GetFinalIngredientSlot() : 0;
  playerIngredient = GetIngredient();
  if (BagUI* bag = playerBagUI.get()) bag->LoadIngredient(playerIngredient, true);
}

void BuildingStorageTabUI::SetLockStateForItems(Grid& grid) {
  // Resizes the marks to the item count and clears old ones. Three items with only the second
  // locked give false, true, false.
  grid.lockMarks.assign(grid.items.size(), false);
  for (std::size_t i = 0; i < grid.items.size(); ++i)
    grid.lockMarks[i] = grid.items[i] && grid.items[i]->state == BM::EquipmentState::Lock;
}

void BuildingStorageTabUI::CloseItemView() {
  itemViewOpen = false;
  itemViewItem = nullptr;
}

void BuildingStorageTabUI::Close() {
  CloseItemView();
  shown = false;
}

// Reads the building's containers afresh on each call instead of searching the grids' lists, since
// a closed grid's list can be behind.
BuildingStorageTabUI::EquipmentPtr BuildingStorageTabUI::FindEquipment(const std::string& id) const {
  const PlayerBehavior* building = targetBuilding.get();
  if (auto found = StorageTabFind(ItemsOf(building, ItemContainerKind::Inventory), id)) return found;
  return StorageTabFind(ItemsOf(building, ItemContainerKind::Ingredient), id);
}

void BuildingStorageTabUI::OnClickItemOnStorage(const EquipmentPtr& item) {
  if (!targetBuilding.get() || !item) return;
  itemViewItem = item;
  itemViewOpen = true;
  // The lock icon follows the building's current record, not the tapped copy, and the control is
  // hidden when the item is no longer stored.
  const EquipmentPtr stored = FindEquipment(item->id.str());
  lockControlShown = stored != nullptr;
  lockIconLocked = stored && stored->state == BM::EquipmentState::Lock;
}

void BuildingStorageTabUI::OnClickItemOnPlayer(const EquipmentPtr& item) {
  if (!item) return;
  itemViewItem = item;
  itemViewOpen = true;
  // The lock applies to stored items only, so the player's own items never offer it.
  lockControlShown = false;
}

// Looks the viewed item up again by id, so the handler works on the record the building holds now.
// The view closes whether or not a request was made.
void BuildingStorageTabUI::LockItemOnStorage() {
  const EquipmentPtr shownItem = itemViewItem;
  const std::string id = shownItem ? shownItem->id.str() : std::string();
  const PlayerBehavior* building = targetBuilding.get();
  EquipmentPtr stored = StorageTabFind(ItemsOf(building, ItemContainerKind::Inventory), id);
  if (!stored) stored = StorageTabFind(ItemsOf(building, ItemContainerKind::Ingredient), id);
  if (clanStorageHandler) clanStorageHandler->LockItemOnStorage(stored);
  CloseItemView();
}

// The bag reports a slot with each double tap, but the request needs only the item. Without a
// handler the tap has no effect; the same holds for the three methods below.
void BuildingStorageTabUI::MoveEquipmentToClan(const EquipmentPtr& item, int32_t) {
  if (clanStorageHandler) clanStorageHandler->MoveEquipmentToClan(item);
}

void BuildingStorageTabUI::TakeEquipmentFromClan(const EquipmentPtr& item, int32_t) {
  if (clanStorageHandler) clanStorageHandler->TakeEquipmentFromClan(item);
}

void BuildingStorageTabUI::MoveIngredientToClan(const EquipmentPtr& item, int32_t) {
  if (clanStorageHandler) clanStorageHandler->MoveIngredientToClan(item);
}

void BuildingStorageTabUI::TakeIngredientFromClan(const EquipmentPtr& item, int32_t) {
  if (clanStorageHandler) clanStorageHandler->TakeIngredientFromClan(item);
}

void BuildingStorageTabUI::OnTabBlind(int32_t bagTab) {
  // Any value other than the ingredient tab falls back to the inventory, so 5 becomes 0. The field
  // must change before the reloads, because they skip the grid that tabIndex says is closed.
  tabIndex = bagTab == kIngredientTab ? kIngredientTab : kInventoryTab;
  // The grid that opens is drawn from the building as it is now.
  if (tabIndex == kInventoryTab) {
    ReloadStorageInventory(targetBuilding.get());
    ReloadPlayerInventory();
  } else {
    ReloadStorageIngredient(targetBuilding.get());
    ReloadPlayerIngredient();
  }
}
