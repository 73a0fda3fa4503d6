#pragma once
// The clan storage tab of the building window: the storage building's two grids beside the
// player's own. A double tap on a player item moves it in, one on a storage item takes it out, and
// a moderator locks or unlocks a stored item. The tab checks what it can see (through its request
// handler) and sends; it never edits what it shows, but redraws when the replicated containers
// change and the window reloads it.
//
// What it shows is kept as plain state (the grids' items and usable slots, the access panels, the
// item view), which the window layout's widgets mirror; the bag widgets are driven when the layout
// gives them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/widgets/BagUI.h"

class BuildingInfoUI;
class ClanStorageRequestHandler;
class PlayerBehavior;

class BuildingStorageTabUI : public platform::Component, public IGetBagEquipment {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

  static constexpr int32_t kInventoryTab = 0, kIngredientTab = 1;

  // Every item of that container of the owner (none without an owner or the container), for the
  // building window's grids.
  static BagEquipmentList ItemsOf(const PlayerBehavior* owner, ItemContainerKind kind);
  // The slot stat of the grid (InventorySlot, IngredientSlot) over the storage's cached parts, as
  // whole slots in 0..56; none while no parts are cached.
  static int32_t UsableSlots(const std::string& buildingId, ItemContainerKind grid);

  // The storage grids' item source: the building's own containers.
  class StorageBag : public IGetBagEquipment {
   public:
    platform::Ref<PlayerBehavior> building;
    BagEquipmentList GetInventory() override;
    BagEquipmentList GetIngredient() override;
  };

  // One storage grid as shown: its usable slots, its items and each slot's lock mark.
  struct Grid {
    int32_t usableSlots = 0;
    BagEquipmentList items;
    std::vector<bool> lockMarks;
  };

  // ---- what the tab shows
  bool shown = false;
  bool notifyRequirementShown = false, storageOverlayShown = false, storageHelpShown = false;
  bool loadingShown = true;
  Grid storageInventory, storageIngredient;
  BagEquipmentList playerInventory, playerIngredient;
  int32_t playerInventorySlots = 0, playerIngredientSlots = 0;
  // The item view: its item, and the storage's lock control with its icon (locked or not).
  bool itemViewOpen = false;
  EquipmentPtr itemViewItem;
  bool lockControlShown = false, lockIconLocked = false;
  bool lockWidgetsFound = false;

  // The bag tab last chosen: which storage grid (and the player's matching one) is open.
  int32_t tabIndex = kInventoryTab;
  std::shared_ptr<ClanStorageRequestHandler> clanStorageHandler;
  platform::Ref<BuildingInfoUI> buildingInfoUI;
  platform::Ref<PlayerBehavior> targetBuilding;
  platform::Ref<PlayerBehavior> myCharacter;
  StorageBag storageBag;
  platform::Ref<BagUI> storageBagUI, playerBagUI;

  void GetUiDependency() { lockWidgetsFound = true; }
  void Initialize(BuildingInfoUI* host);
  void Load(PlayerBehavior* target, PlayerBehavior* player);
  void ReloadStorageInventory(PlayerBehavior* target);
  void ReloadStorageIngredient(PlayerBehavior* target);
  void ReloadPlayerInventory();
  void ReloadPlayerIngredient();
  void SetLockInventory() { SetLockStateForItems(storageInventory); }
  void SetLockIngredient() { SetLockStateForItems(storageIngredient); }
  void CloseItemView();
  void Close();
  // The first stored item with that id: the inventory's, else the ingredients'; null for none.
  EquipmentPtr FindEquipment(const std::string& id) const;

  void OnClickItemOnStorage(const EquipmentPtr& item);
  void OnClickItemOnPlayer(const EquipmentPtr& item);
  void LockItemOnStorage();
  void MoveEquipmentToClan(const EquipmentPtr& item, int32_t slot = 0);
  void TakeEquipmentFromClan(const EquipmentPtr& item, int32_t slot = 0);
  void MoveIngredientToClan(const EquipmentPtr& item, int32_t slot = 0);
  void TakeIngredientFromClan(const EquipmentPtr& item, int32_t slot = 0);
  void OnTabBlind(int32_t bagTab);

  // ---- IGetBagEquipment: the local player's own items
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

 private:
  static void SetLockStateForItems(Grid& grid);
  void ReloadStorageGrid(PlayerBehavior* target, ItemContainerKind kind, Grid& grid, bool open);
  bool initialized_ = false;
};
