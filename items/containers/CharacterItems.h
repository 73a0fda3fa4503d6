#pragma once
// The base of every item container on a character's networked object: a synchronised dictionary
// from item id to item, owned and changed by the server and replicated to every observer.
//
// On a client each replicated change is applied to `localEquipments` (the same items in display
// order, ascending `sortingOrder`), raises the quest notice for the local player and then lets the
// subclass refresh its windows. When the object starts on a client the dictionary's first state is
// played through as additions (the replay); the login waits until it has ended.
//
// On the server the operations below change the dictionary. Once the character's stored record is
// bound (LoadCharacterData), every change is also written to the record's list of this container and
// the record is queued for saving, so a command can answer once the hub has stored it.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "events/CharacterEvents.h"
#include "items/containers/StoredRecord.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncDictionary.h"

class CharacterBehavior;
class PlayerBehavior;

class CharacterItems : public platform::NetworkBehaviour, public virtual ICharacterItems {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using EquipmentList = KDR::DataModels::BaseModels::EquipmentList;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using QuestRelevantItemChangedEvent = CharacterItemsEvents::QuestRelevantItemChangedEvent;
  using EvenItemData = CharacterItemsEvents::EvenItemData;
  using Operation = EvenItemData::Operation;
  using Dictionary = platform::SyncDictionary<std::string, EquipmentPtr>;
  using ChangeOperation = platform::SyncDictionaryOperation;

  // The maker text of limited items, which may go into a craft like items nobody made.
  static constexpr std::string_view kLimitedEditionMaker = "(Limited Edition)";
  // The default body item (the game's fixed ids live with the server's hub, out of this folder's
  // reach).
  static constexpr int32_t kBodyDefaultId = 31;
  // The clan storage building's card.
  static constexpr int32_t kStorageBuildingId = 171;

  CharacterItems();
  ~CharacterItems() override;

  // ---- the replay's progress
  int32_t InitialSyncExpectedCount() const { return initialSyncExpectedCount_; }
  int32_t InitialSyncProcessedCount() const { return initialSyncProcessedCount_; }
  bool IsInitialSyncCompleted() const override { return initialSyncCompleted_; }

  // ---- state (declaration order)
  Dictionary equipments{this};
  std::vector<EquipmentPtr> localEquipments;
  platform::Ref<CharacterBehavior> characterBehavior;
  // The order the next AddEquipment(e) hands out (server).
  float currentOrder = 0;

  // ---- hooks of the networked component
  void OnStartClient() override;

  // ---- overridable steps
  virtual void LoadData() {}
  virtual void Initialize() {}
  virtual void OnInitialSyncCompleted() {}
  // The networking layer applied a replicated change (client); `item` is the added entry, the
  // removed one, the new one of a set, or null for a clear.
  virtual void OnEquipmentChange(ChangeOperation op, const std::string& key, const EquipmentPtr& item);
  virtual void OnAddItemList(const EquipmentPtr& equipment);
  virtual void OnRemoveItemList(const EquipmentPtr& equipment);
  virtual void OnSetItemList(const EquipmentPtr& equipment);
  virtual void OnClearItemList(const EquipmentPtr& equipment);

  // ---- queries (none changes anything; the lists are new but GetLocalEquipments)
  int32_t GetEquipmentCount() const { return equipments.Count(); }
  EquipmentPtr GetEquipment(std::string_view id) const;
  EquipmentPtr GetEquipment(EquipmentType equipmentType) const;
  bool HaveEquipment(EquipmentType equipmentType) const;
  bool HaveEquipment(std::string_view id) const;
  EquipmentPtr GetFirstEquipment() const;
  // Drawn with the engine's generator; null when empty.
  EquipmentPtr GetRandomEquipment() const;
  // In the dictionary's order (its keys' order).
  std::vector<EquipmentPtr> GetEquipments() const override;
  std::vector<EquipmentPtr> GetEquipments(EquipmentType equipmentType) const;
  const std::vector<EquipmentPtr>& GetLocalEquipments() const { return localEquipments; }
  // Items with a card that may go into a craft, made by no one (empty maker) or limited editions.
  std::vector<EquipmentPtr> GetCraftEquipments() const;
  std::vector<std::string> GetEquipmentIds() const;
  // The container shows a player past the tutorial.
  bool IgnoreTutorial() const;
  // Client: the item counts toward an active quest of the local player.
  bool IsItemNeededForQuest(const Equipment& equipment) const;

  // ---- server operations (the networking layer lets only the server change the dictionary)
  // Keeps the loaded order and raises `currentOrder` past it.
  virtual void LoadEquipmentFromData(EquipmentPtr equipment);
  void AddEquipment(EquipmentPtr equipment) override;
  virtual void AddEquipment(EquipmentPtr equipment, float order);
  bool ResetEquipment(EquipmentPtr equipment) override;
  bool RemoveEquipment(std::string_view id) override;
  virtual void ResetEquipment();
  void LoadCharacterData(const std::shared_ptr<CharacterData>& record) override;

  // ---- ICharacterItems
  int32_t ItemCount() const override { return GetEquipmentCount(); }
  std::optional<uint64_t> ContentRevision() const override { return equipments.revision(); }
  EquipmentPtr FindEquipment(std::string_view id) const override { return GetEquipment(id); }

  // The quest notice of the base list maintenance.
  void RaiseQuestRelevantItemChanged(const EquipmentPtr& equipment);

 protected:
  void Awake() override;
  bool IsInitialSyncReplaying() const { return initialSyncReplaying_; }
  // The character on this object as a player object; null for none.
  PlayerBehavior* Player() const;
  // The record's list that holds this container's items.
  static EquipmentList& RecordListOf(CharacterData& record, ItemContainerKind kind);
  // The bound record (server); null before LoadCharacterData.
  std::shared_ptr<CharacterData> BoundRecord() { return record_.Get(); }
  // Queues the bound record for saving (nothing while a load runs: it saves once at its end).
  void SaveBoundRecord();
  // A replay is starting with `entries` entries / has ended.
  void BeginReplay(int32_t entries);
  void EndReplay();

 private:
  // Writes one change of the dictionary to the bound record.
  void RecordAdded(const Equipment& equipment);
  void RecordSet(const Equipment& equipment);
  void RecordRemoved(std::string_view id);
  void RecordCleared();
  // Stores a copy, so the record's instances and the replicated ones never change together.
  static EquipmentPtr Copy(const Equipment& equipment) { return std::make_shared<Equipment>(equipment); }

  bool initialSyncReplaying_ = false;
  int32_t initialSyncExpectedCount_ = 0;
  int32_t initialSyncProcessedCount_ = 0;
  bool initialSyncCompleted_ = false;
  // A set changed an item's order in place: the next addition sorts the whole list again.
  bool localListUnsorted_ = false;
  StoredRecord record_;
  bool loadedOnce_ = false;
  bool loading_ = false;
};
