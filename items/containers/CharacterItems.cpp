/*
 * Keeps a character's items in a replicated dictionary, with localEquipments as the copy sorted by
 * sortingOrder that the handlers maintain. Dictionary changes, and the first state that
 * OnStartClient replays, pass through OnEquipmentChange to the virtual list handlers, so a
 * subclass adds its reactions on top. The server operations change the dictionary first, then the
 * matching list of the bound record, then the owner's stats. LoadCharacterData merges a record
 * into the dictionary with loading_ set, which holds back those record writes, saves and stat
 * refreshes while it works. The lookups and quest questions read the dictionary and change
 * nothing.
 */
#include "items/containers/CharacterItems.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IQuestManager.h"
#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

namespace {

// What is worn, the collection and the title feed the owner's stats: on the server a change of
// them reruns the stat refresh, so speed, health and the combat values follow at once (a load
// refreshes once at its end).
void RefreshOwnerStatsOnServer(ItemContainerKind kind, CharacterBehavior* owner, bool loading) {
  if (loading || !owner || !platform::NetworkServer::active()) return;
  if (kind == ItemContainerKind::Equipment || kind == ItemContainerKind::Collection || kind == ItemContainerKind::Title)
    owner->OnUpdateStats();
}

// A strict less-than on sortingOrder; items of equal order compare false both ways and so keep the
// order they came in. Both pointers are followed unchecked, so localEquipments may hold no null
// item.
bool SameOrderKey(const CharacterItems::EquipmentPtr& a, const CharacterItems::EquipmentPtr& b) {
  return a->sortingOrder < b->sortingOrder;
}

std::string_view ItemIdOf(const BM::Equipment& e) { return std::string_view(e.id.str()); }

// An item that arrives without a type of its own (one whose stats never rolled, as a kill may hand
// over) is filed and used by its card's type from here on, on every side it reaches.
void TakeCardType(BM::Equipment& e) {
  if (e.equipmentType == BM::EquipmentType::Item) e.equipmentType = e.TypeOrCardType(e.GetCard().get());
}

}  // namespace

CharacterItems::CharacterItems() {
  // Registered at creation and kept for the component's life; the virtual step runs the subclass's.
  equipments.Callback = [this](ChangeOperation op, const std::string& key, const EquipmentPtr& item) {
    OnEquipmentChange(op, key, item);
  };
}

CharacterItems::~CharacterItems() = default;

void CharacterItems::Awake() { characterBehavior = GetComponent<CharacterBehavior>(); }

PlayerBehavior* CharacterItems::Player() const {
  CharacterBehavior* character = characterBehavior.get();
  return character ? character->AsPlayer() : nullptr;
}

// ---- the replay and the change dispatch

void CharacterItems::BeginReplay(int32_t entries) {
  initialSyncExpectedCount_ = entries;
  initialSyncProcessedCount_ = 0;
  initialSyncCompleted_ = false;
  initialSyncReplaying_ = true;
}

void CharacterItems::EndReplay() {
  // Cleared before the last call, so a refresh made from OnInitialSyncCompleted is not put off as
  // part of the replay.
  initialSyncReplaying_ = false;
  // Entries are counted before OnEquipmentChange checks them: of 10 entries with one skipped, all
  // 10 count and the sync still completes.
  initialSyncCompleted_ = initialSyncProcessedCount_ >= initialSyncExpectedCount_;
  OnInitialSyncCompleted();
}

void CharacterItems::OnStartClient() {
  characterBehavior = GetComponent<CharacterBehavior>();
  BeginReplay(equipments.Count());
  // The first state came without change callbacks; the handlers see it as additions, in the
  // dictionary's order. A copy: a handler may not change the dictionary, but it must not matter.
  const Dictionary::Map entries = equipments.items();
  for (const auto& [key, item] : entries) OnEquipmentChange(ChangeOperation::Add, key, item);
  EndReplay();
}

void CharacterItems::OnEquipmentChange(ChangeOperation op, const std::string& key, const EquipmentPtr& item) {
  if (op == ChangeOperation::Add && initialSyncReplaying_) ++initialSyncProcessedCount_;
  // A clear concerns no single entry, so it is exempt from this test. A rejected addition stays in
  // the dictionary but does not get into localEquipments.
  if (op != ChangeOperation::Clear && (!item || key.empty() || ItemIdOf(*item) != key)) {
    // An entry the peer sent without an item, or under another id, is none of this container's.
    platform::Debug::LogWarning("[CharacterItems] an entry with key '" + key +
                                (item ? "' and item id '" + item->id.str() + "'" : "' and no item") + " was skipped");
    return;
  }
  switch (op) {
    case ChangeOperation::Add: OnAddItemList(item); break;
    case ChangeOperation::Remove: OnRemoveItemList(item); break;
    case ChangeOperation::Set: OnSetItemList(item); break;
    case ChangeOperation::Clear: OnClearItemList(item); break;
  }
}

// ---- the base list maintenance

void CharacterItems::OnAddItemList(const EquipmentPtr& equipment) {
  if (localListUnsorted_) {
    // A set moved an order in place; the list is put in order again whole, as one sort per
    // addition would.
    std::stable_sort(localEquipments.begin(), localEquipments.end(), SameOrderKey);
    localListUnsorted_ = false;
  }
  // After every equal order: the list stays in order without a sort per addition.
  const auto at = std::upper_bound(localEquipments.begin(), localEquipments.end(), equipment, SameOrderKey);
  localEquipments.insert(at, equipment);
  RaiseQuestRelevantItemChanged(equipment);
}

void CharacterItems::OnRemoveItemList(const EquipmentPtr& equipment) {
  // The search is by object, not by id, which works because OnSetItemList swaps the new object
  // into the list. An item that is not found changes nothing, yet the event is still raised.
  const auto it = std::find(localEquipments.begin(), localEquipments.end(), equipment);
  if (it != localEquipments.end()) localEquipments.erase(it);
  RaiseQuestRelevantItemChanged(equipment);
}

void CharacterItems::OnSetItemList(const EquipmentPtr& equipment) {
  if (!equipment) return;
  // A set may bring a new object under a known id, so ids are compared here. An id the list does
  // not hold is ignored without an event.
  const auto it = std::find_if(localEquipments.begin(), localEquipments.end(),
                               [&](const EquipmentPtr& e) { return e && ItemIdOf(*e) == ItemIdOf(*equipment); });
  if (it == localEquipments.end()) return;
  // Compared before the swap, while the old order is still there. Orders 1, 3, 5 with the 3 set to
  // 7 read 1, 7, 5 until the next addition sorts them to 1, 5, 7.
  if ((*it)->sortingOrder != equipment->sortingOrder) localListUnsorted_ = true;
  *it = equipment;
  RaiseQuestRelevantItemChanged(equipment);
}

void CharacterItems::OnClearItemList(const EquipmentPtr& equipment) {
  localEquipments.clear();
  localListUnsorted_ = false;
  RaiseQuestRelevantItemChanged(equipment);
}

void CharacterItems::RaiseQuestRelevantItemChanged(const EquipmentPtr& equipment) {
  CharacterItemsRaise::RaiseQuestRelevantItemChanged(equipment, isLocalPlayer(), initialSyncReplaying_);
}

// ---- queries

CharacterItems::EquipmentPtr CharacterItems::GetEquipment(std::string_view id) const {
  if (id.empty()) return nullptr;
  const EquipmentPtr* found = equipments.Find(std::string(id));
  return found ? *found : nullptr;
}

CharacterItems::EquipmentPtr CharacterItems::GetEquipment(EquipmentType equipmentType) const {
  for (const auto& [key, e] : equipments)
    if (e && e->equipmentType == equipmentType) return e;
  return nullptr;
}

bool CharacterItems::HaveEquipment(EquipmentType equipmentType) const { return GetEquipment(equipmentType) != nullptr; }

bool CharacterItems::HaveEquipment(std::string_view id) const { return equipments.ContainsKey(std::string(id)); }

CharacterItems::EquipmentPtr CharacterItems::GetFirstEquipment() const {
  return equipments.empty() ? nullptr : equipments.begin()->second;
}

CharacterItems::EquipmentPtr CharacterItems::GetRandomEquipment() const {
  if (equipments.empty()) return nullptr;
  auto it = equipments.begin();
  // The offset has to stay below Count(), since one equal to it would reach end(), which may not
  // be read.
  std::advance(it, platform::Random::Range(0, equipments.Count()));
  return it->second;
}

std::vector<CharacterItems::EquipmentPtr> CharacterItems::GetEquipments() const {
  std::vector<EquipmentPtr> result;
  result.reserve(equipments.size());
  for (const auto& [key, e] : equipments)
    if (e) result.push_back(e);
  return result;
}

std::vector<CharacterItems::EquipmentPtr> CharacterItems::GetEquipments(EquipmentType equipmentType) const {
  std::vector<EquipmentPtr> result;
  for (const auto& [key, e] : equipments)
    if (e && e->equipmentType == equipmentType) result.push_back(e);
  return result;
}

// Gives the items that may go into crafting: the maker is empty or kLimitedEditionMaker, and the
// card exists and is marked useForCraft. A crafted item, whose maker is any other text, is left
// out.
std::vector<CharacterItems::EquipmentPtr> CharacterItems::GetCraftEquipments() const {
  std::vector<EquipmentPtr> result;
  for (const auto& [key, e] : equipments) {
    // A maker that is absent (as opposed to empty) is not an uncrafted item.
    if (!e || e->madeBy.IsNull()) continue;
    if (!e->madeBy.empty() && std::string_view(e->madeBy.str()) != kLimitedEditionMaker) continue;
    const std::shared_ptr<BM::Card> card = e->GetCard();
    if (card && card->useForCraft) result.push_back(e);
  }
  return result;
}

// A copy of the keys, entries without an item included, so LoadCharacterData can remove entries
// while it walks the result.
std::vector<std::string> CharacterItems::GetEquipmentIds() const {
  std::vector<std::string> ids;
  ids.reserve(equipments.size());
  for (const auto& [key, e] : equipments) ids.push_back(key);
  return ids;
}

// True once some item other than the default body is locked, has a level above 0 or has a tradable
// card. An item whose card is not found says nothing, even when locked.
bool CharacterItems::IgnoreTutorial() const {
  for (const auto& [key, e] : equipments) {
    if (!e || e->itemId == kBodyDefaultId) continue;
    const std::shared_ptr<BM::Card> card = e->GetCard();
    if (!card) continue;
    if (e->isLock || e->level > 0 || card->isTradable) return true;
  }
  return false;
}

// Collects the quests in progress from the four sources, finds the level that fits each one's data
// and asks the quest manager whether this item passes. The first success ends the search; without
// the quest manager or the client's quests the answer is false.
bool CharacterItems::IsItemNeededForQuest(const Equipment& equipment) const {
  BM::IQuestManager* quests = platform::Service<BM::IQuestManager>::Get();
  ClientQuestManager* client = ClientQuestManager::Instance();
  if (!quests || !client) return false;
  using BM::QuestState;
  std::vector<std::shared_ptr<BM::QuestData>> active;
  auto take = [&](const std::shared_ptr<BM::QuestData>& q) {
    if (q && q->questState == QuestState::Inprogress) active.push_back(q);
  };
  take(client->GetCyclicQuestData());
  if (const auto& daily = client->GetDailyQuestData())
    for (const auto& q : *daily) take(q);
  if (const auto& achievements = client->GetAchievements())
    for (const auto& q : *achievements) take(q);
  take(client->GetMyBeginnerQuestData());
  for (const auto& q : active) {
    const std::shared_ptr<BM::Quest> row = BM::DataHolder::Instance().GetData<BM::Quest>(q->questId);
    if (!row) continue;
    const std::shared_ptr<BM::QuestLevelData> level = row->GetLevel(*q);
    if (!level) continue;
    using BM::QuestType;
    switch (level->questType) {
      case QuestType::HaveItem:
      case QuestType::CraftItem:
      case QuestType::HaveEquipment:
      case QuestType::HaveIngredient:
      case QuestType::HaveInventory:
      case QuestType::HaveEquipmentOrInventory:
        if (quests->CheckItemQuest(*q, equipment).errorCode == BM::ErrorCode::Success) return true;
        break;
      default: break;
    }
  }
  return false;
}

// ---- server operations

void CharacterItems::LoadEquipmentFromData(EquipmentPtr equipment) {
  // Unlike AddEquipment this keeps the stored order where it is finite, so the bag shows as it was
  // saved. An id already held is left alone.
  if (!equipment || equipment->id.empty() || HaveEquipment(ItemIdOf(*equipment))) return;
  // With currentOrder at 12, a stored NaN or infinity becomes 12 and the next order is 13; a
  // stored 20 is kept and makes the next one 21. A NaN would also break the sort, since it
  // compares false with everything.
  if (!std::isfinite(equipment->sortingOrder)) {
    // An order a stored file cannot mean; the item takes the next one.
    equipment->sortingOrder = currentOrder;
    currentOrder += 1;
  } else if (equipment->sortingOrder >= currentOrder) {
    // Past the highest loaded order, so the next new item shows after every loaded one.
    currentOrder = equipment->sortingOrder + 1;
  }
  if (equipments.Add(equipment->id.str(), equipment)) RecordAdded(*equipment);
}

void CharacterItems::AddEquipment(EquipmentPtr equipment) {
  if (!equipment || equipment->id.empty() || HaveEquipment(ItemIdOf(*equipment))) return;
  TakeCardType(*equipment);
  equipment->sortingOrder = currentOrder;
  currentOrder += 1;
  if (!equipments.Add(equipment->id.str(), equipment)) return;
  RecordAdded(*equipment);
  RefreshOwnerStatsOnServer(ContainerKind(), characterBehavior.get(), loading_);
}

void CharacterItems::AddEquipment(EquipmentPtr equipment, float order) {
  if (!equipment || equipment->id.empty() || HaveEquipment(ItemIdOf(*equipment))) return;
  TakeCardType(*equipment);
  // The caller's order is taken as it is and currentOrder does not move: with currentOrder at 12
  // and an order of 50, the next plain addition still gets 12.
  equipment->sortingOrder = order;
  if (!equipments.Add(equipment->id.str(), equipment)) return;
  RecordAdded(*equipment);
  RefreshOwnerStatsOnServer(ContainerKind(), characterBehavior.get(), loading_);
}

bool CharacterItems::ResetEquipment(EquipmentPtr equipment) {
  if (!equipment || equipment->id.empty()) return false;
  const std::string id = equipment->id.str();
  equipments.Set(id, equipment);
  // Set gives no answer that is used here, so the item is read back; the record and the stats
  // follow only when the dictionary holds this very object.
  const EquipmentPtr* stored = equipments.Find(id);
  if (!stored || *stored != equipment) return false;
  RecordSet(*equipment);
  RefreshOwnerStatsOnServer(ContainerKind(), characterBehavior.get(), loading_);
  return true;
}

bool CharacterItems::RemoveEquipment(std::string_view id) {
  // The record follows the dictionary: an id it does not hold leaves the stored list untouched.
  if (!equipments.Remove(std::string(id))) return false;
  RecordRemoved(id);
  RefreshOwnerStatsOnServer(ContainerKind(), characterBehavior.get(), loading_);
  return true;
}

void CharacterItems::ResetEquipment() {
  equipments.Clear();
  RecordCleared();
  RefreshOwnerStatsOnServer(ContainerKind(), characterBehavior.get(), loading_);
}

// ---- the stored record

CharacterItems::EquipmentList& CharacterItems::RecordListOf(CharacterData& record, ItemContainerKind kind) {
  switch (kind) {
    case ItemContainerKind::Inventory: return record.inventory;
    case ItemContainerKind::Equipment: return record.equipments;
    case ItemContainerKind::Ingredient: return record.ingredients;
    case ItemContainerKind::Collection: return record.collections;
    case ItemContainerKind::Title: return record.titleEquipment;
  }
  return record.inventory;
}

void CharacterItems::SaveBoundRecord() {
  // Quiet during a load, which makes a single save at its end if something changed.
  if (!loading_) record_.Save();
}

void CharacterItems::RecordAdded(const Equipment& equipment) {
  const std::shared_ptr<CharacterData> record = BoundRecord();
  // During a load the item comes from this very list, so adding it again would store it twice.
  if (!record || loading_) return;
  EquipmentList& list = RecordListOf(*record, ContainerKind());
  if (list.IsNull()) list = EquipmentList{};
  // The record gets its own copy, so an edit of the live item does not change the record until the
  // item is recorded again.
  list.push_back(Copy(equipment));
  SaveBoundRecord();
}

void CharacterItems::RecordSet(const Equipment& equipment) {
  const std::shared_ptr<CharacterData> record = BoundRecord();
  if (!record || loading_) return;
  EquipmentList& list = RecordListOf(*record, ContainerKind());
  if (list.IsNull()) list = EquipmentList{};
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const EquipmentPtr& e) { return e && ItemIdOf(*e) == ItemIdOf(equipment); });
  if (it != list.end())
    *it = Copy(equipment);
  else
    list.push_back(Copy(equipment));
  SaveBoundRecord();
}

void CharacterItems::RecordRemoved(std::string_view id) {
  const std::shared_ptr<CharacterData> record = BoundRecord();
  if (!record || loading_) return;
  EquipmentList& list = RecordListOf(*record, ContainerKind());
  std::erase_if(list, [&](const EquipmentPtr& e) { return e && ItemIdOf(*e) == id; });
  SaveBoundRecord();
}

void CharacterItems::RecordCleared() {
  const std::shared_ptr<CharacterData> record = BoundRecord();
  if (!record || loading_) return;
  // Null entries stay: they are the file's, not items of this container.
  std::erase_if(RecordListOf(*record, ContainerKind()), [](const EquipmentPtr& e) { return e != nullptr; });
  SaveBoundRecord();
}

// Works for the first load and for later ones: items gone from the record are removed, changed
// ones replaced, new ones added and equal ones left alone, so unchanged items cause no replicated
// change.
void CharacterItems::LoadCharacterData(const std::shared_ptr<CharacterData>& record) {
  if (!platform::GuardServer("System.Void CharacterItems::LoadCharacterData(KDR.DataModels.BaseModels.CharacterData)"))
    return;
  if (!record) return;
  record_.Bind(record);
  EquipmentList& list = RecordListOf(*record, ContainerKind());
  bool changed = false;
  // The record's items by id, the first of each; a later copy of an id is a duplicate and leaves it.
  std::set<std::string, std::less<>> wanted;
  std::vector<EquipmentPtr> items;
  for (auto it = list.begin(); it != list.end();) {
    const EquipmentPtr& e = *it;
    if (!e || e->id.empty()) {
      BattleManagerLog::Log(GameLogType::Warning, "[CharacterItems] " + record->id.str() +
                                                      ": a stored entry without an item or an id was skipped");
      ++it;
      continue;
    }
    // Stored ids a, b, a give the items a and b; the second a is erased from the record's list and
    // changed asks for a save.
    if (!wanted.insert(e->id.str()).second) {
      BattleManagerLog::Log(GameLogType::Error, "[CharacterItems] " + record->id.str() + ": the item " + e->id.str() +
                                                    " was stored twice; its second copy was dropped");
      it = list.erase(it);
      changed = true;
      continue;
    }
    items.push_back(e);
    ++it;
  }

  // While this is set, the operations below change the dictionary without writing to the record,
  // saving or refreshing stats; the list being merged is the record's own.
  loading_ = true;
  for (const std::string& id : GetEquipmentIds())
    if (!wanted.contains(id)) RemoveEquipment(id);
  for (const EquipmentPtr& stored : items) {
    const EquipmentPtr held = GetEquipment(ItemIdOf(*stored));
    if (held) {
      if (!platform::FieldEquals(*held, *stored)) ResetEquipment(Copy(*stored));
    } else if (!loadedOnce_) {
      EquipmentPtr copy = Copy(*stored);
      LoadEquipmentFromData(copy);
      // True when the stored order was not finite. stored is the record's own item, so the order
      // given in its place is written back and later saved.
      if (copy->sortingOrder != stored->sortingOrder) {
        stored->sortingOrder = copy->sortingOrder;
        changed = true;
      }
    } else {
      // An item the hub put into the record since: it arrives now, after every other.
      EquipmentPtr copy = Copy(*stored);
      // AddEquipment gives the next order, whatever the record said: a stored 2 with currentOrder
      // at 21 becomes 21, and the record takes that over.
      AddEquipment(copy);
      stored->sortingOrder = copy->sortingOrder;
      changed = true;
    }
  }
  // Cleared before the save below, since SaveBoundRecord does nothing while it is set.
  loading_ = false;
  loadedOnce_ = true;
  if (changed) SaveBoundRecord();
}
