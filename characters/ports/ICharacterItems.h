#pragma once
// What the five item containers of a player object (`CharacterInventory`, `CharacterEquipments`,
// `CharacterIngredient`, `CharacterCollection`, `CharacterTitleEquipment`, items/) share: the items
// they hold, found by id, put in, taken out or replaced, and whether their first state has arrived.
// Each is a component beside the player object and says which of the five it is; a player object
// may lack any of them.
//
// On the server a container is filled from the character's stored record and writes each change
// back to it, queued for saving through the data hub: a command that changed items answers once the
// hub has stored them (IDataHub::WhenStored). The ports that add to this one derive from it
// virtually, so a container is one ICharacterItems however it is reached.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "data/records/Equipment.h"

// The container an item of each state belongs in.
enum class ItemContainerKind : int32_t { Inventory = 0, Equipment = 1, Ingredient = 2, Collection = 3, Title = 4 };

class ICharacterItems {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICharacterItems() = default;

  virtual ItemContainerKind ContainerKind() const = 0;
  // Every item, in the container's order.
  virtual std::vector<EquipmentPtr> GetEquipments() const = 0;
  // Changes whenever an item is put in, taken out or replaced, and no two containers share a value;
  // nullopt for a container that cannot tell, whose readers then read it afresh each time.
  virtual std::optional<uint64_t> ContentRevision() const = 0;
  // How many items it holds (the measure of a full bag).
  virtual int32_t ItemCount() const = 0;
  // The item with that id; null for none.
  virtual EquipmentPtr FindEquipment(std::string_view id) const = 0;
  // Server: puts the item in with the next display order; nothing when its id is held already.
  virtual void AddEquipment(EquipmentPtr equipment) = 0;
  // Server: takes the item with that id out; false when it holds none.
  virtual bool RemoveEquipment(std::string_view id) = 0;
  // Server: stores the item under its id, replacing the copy held or adding it when none is; false
  // for a null item or one without an id.
  virtual bool ResetEquipment(EquipmentPtr equipment) = 0;
  // Client: the first state has been played through whole (the login waits for it).
  virtual bool IsInitialSyncCompleted() const = 0;
  // Server: the content becomes the record's list of this container (an item it lacks is taken
  // out, a new one put in, a changed one replaced), and every later change is written back to it.
  virtual void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) = 0;
};
