// The typed queries over the registry's tables: searches by name and kind, filtered lists, seeded
// picks, currencies, arena configurations and languages.
#include "core/utils/Culture.h"
#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/Item.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

namespace {

// Takes the list by value and moves the kept pointers out of it, so the caller's temporary is
// reused and the order stays the same.
template <class T, class Pred>
std::vector<std::shared_ptr<T>> Filter(std::vector<std::shared_ptr<T>> records, Pred&& keep) {
  std::vector<std::shared_ptr<T>> out;
  for (auto& record : records)
    if (keep(*record)) out.push_back(std::move(record));
  return out;
}

// Every non-null record of a table that passes `keep`, as `take` maps it.
template <class T, class Out, class Pred, class Take>
std::vector<Out> Collect(const DataTablePtr<T>& table, Pred&& keep, Take&& take) {
  std::vector<Out> out;
  if (!table) return out;
  // Null slots are skipped but still counted, so the position handed to take is the real table
  // index.
  for (std::size_t i = 0; i < table->size(); ++i) {
    const std::shared_ptr<T>& record = (*table)[i];
    if (record && keep(*record)) out.push_back(take(record, static_cast<int32_t>(i)));
  }
  return out;
}

template <class T, class Pred>
std::vector<std::shared_ptr<T>> Records(const DataTablePtr<T>& table, Pred&& keep) {
  return Collect<T, std::shared_ptr<T>>(table, keep, [](const std::shared_ptr<T>& r, int32_t) { return r; });
}

// Returns the ids stored in the records, which may differ from their table positions. The cast
// selects BaseData's id even if T declares a member of that name itself.
template <class T, class Pred>
std::vector<int32_t> Ids(const DataTablePtr<T>& table, Pred&& keep) {
  return Collect<T, int32_t>(table, keep,
                             [](const std::shared_ptr<T>& r, int32_t) { return static_cast<const BaseData&>(*r).id; });
}

// Returns table indexes instead of stored ids. For a table holding id 5, an empty slot and id 9,
// this gives 0 and 2 where Ids gives 5 and 9. The two agree once FixData has renumbered the table.
template <class T, class Pred>
std::vector<int32_t> Positions(const DataTablePtr<T>& table, Pred&& keep) {
  return Collect<T, int32_t>(table, keep, [](const std::shared_ptr<T>&, int32_t position) { return position; });
}

// All acts as a wildcard when it is the wanted kind. The argument order matters: a record whose
// own kind is All does not match a request for a specific kind.
bool MatchesKind(EquipmentType wanted, EquipmentType type) { return wanted == EquipmentType::All || wanted == type; }
bool MatchesKind(DialogType wanted, DialogType type) { return wanted == DialogType::All || wanted == type; }
bool MatchesKind(QuestCategory wanted, QuestCategory type) { return wanted == QuestCategory::All || wanted == type; }
bool MatchesKind(ItemType wanted, ItemType type) { return wanted == ItemType::All || wanted == type; }

// Returns null for an index outside the list, so the Get functions built on it need no range check
// of their own.
template <class T>
std::shared_ptr<T> Entry(const std::vector<std::shared_ptr<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

// Maps a drop group to the equipment types it covers; Skin, for example, takes hair, facial hair,
// body and eye cards. A drop type without a case covers nothing. For EventItem the season is not
// looked at here; GetCards by drop type tests it as well.
bool IsCardOfDropType(EquipmentType type, DropType dropType) {
  using E = EquipmentType;
  switch (dropType) {
    case DropType::Skin: return type == E::Hair || type == E::FaceHair || type == E::Body || type == E::Eye;
    case DropType::Equipment:
      return type == E::Helmet || type == E::Cloth || type == E::Boot || type == E::Back || type == E::Weapons;
    case DropType::Item: return type == E::Item;
    case DropType::Scroll: return type == E::Scroll;
    case DropType::Ingredient: return type == E::Ingredient;
    case DropType::Pet: return type == E::Pet;
    case DropType::Horse: return type == E::Horse;
    case DropType::Collection:
      return type == E::SkinAttack || type == E::SkinRun || type == E::SkinIdle || type == E::SkinDeath ||
             type == E::SkinClan;
    case DropType::EventItem: return type == E::EventItem;
    default: return false;
  }
}

// ---- searches

std::vector<std::shared_ptr<Card>> DataHolder::GetCards(std::string_view keySearch, EquipmentType equipmentType) const {
  // Searches by key first and then narrows by kind. Unlike the filtered lists further down, this
  // adds no isAvailable test of its own.
  return Filter(GetDatas<Card>(keySearch), [&](const Card& c) { return MatchesKind(equipmentType, c.equipmentType); });
}
// The index counts within the filtered result, not the table, so the same index can give another
// card when the key or the kind changes. The whole list is rebuilt on each call, so a loop is
// cheaper over GetCards.
std::shared_ptr<Card> DataHolder::GetCard(int index, std::string_view keySearch, EquipmentType equipmentType) const {
  return Entry(GetCards(keySearch, equipmentType), index);
}
std::vector<std::shared_ptr<Dialog>> DataHolder::GetDialogs(std::string_view keySearch, DialogType dialogType) const {
  return Filter(GetDatas<Dialog>(keySearch), [&](const Dialog& d) { return MatchesKind(dialogType, d.dialogType); });
}
std::shared_ptr<Dialog> DataHolder::GetDialog(int index, std::string_view keySearch, DialogType dialogType) const {
  return Entry(GetDialogs(keySearch, dialogType), index);
}
// Leaving out the kind means DialogType::Dialog, not All; to get dialogs of every kind, pass
// DialogType::All to the longer overload.
std::vector<std::shared_ptr<Dialog>> DataHolder::GetDialogs(std::string_view keySearch) const {
  return GetDialogs(keySearch, DialogType::Dialog);
}
std::shared_ptr<Dialog> DataHolder::GetDialog(int index, std::string_view keySearch) const {
  return GetDialog(index, keySearch, DialogType::Dialog);
}
std::vector<std::shared_ptr<Quest>> DataHolder::GetQuests(std::string_view keySearch,
                                                          QuestCategory questCategory) const {
  return Filter(GetDatas<Quest>(keySearch),
                [&](const Quest& q) { return MatchesKind(questCategory, q.questCategory); });
}
std::shared_ptr<Quest> DataHolder::GetQuest(int index, std::string_view keySearch, QuestCategory questCategory) const {
  return Entry(GetQuests(keySearch, questCategory), index);
}
std::vector<std::shared_ptr<Item>> DataHolder::GetItems(std::string_view keySearch, ItemType itemType) const {
  return Filter(GetDatas<Item>(keySearch), [&](const Item& i) { return MatchesKind(itemType, i.itemType); });
}
std::shared_ptr<Item> DataHolder::GetItem(int index, std::string_view keySearch, ItemType itemType) const {
  return Entry(GetItems(keySearch, itemType), index);
}

std::vector<std::string> DataHolder::GetDialogNameSearchList(std::string_view keySearch) const {
  return GetDialogNameSearchList(keySearch, DialogType::Dialog);
}
std::vector<std::string> DataHolder::GetDialogNameSearchList(std::string_view keySearch, DialogType dialogType) const {
  // The cast is valid because the predicate is used with the table registered for Dialog. The type
  // given to NameSearchList and the type in the cast must stay the same; the card, quest and item
  // versions follow the same rule.
  return NameSearchList(typeid(Dialog), keySearch, [&](const BaseData& r) {
    return MatchesKind(dialogType, static_cast<const Dialog&>(r).dialogType);
  });
}
std::vector<std::string> DataHolder::GetCardNameSearchList(std::string_view keySearch,
                                                           EquipmentType equipmentType) const {
  return NameSearchList(typeid(Card), keySearch, [&](const BaseData& r) {
    return MatchesKind(equipmentType, static_cast<const Card&>(r).equipmentType);
  });
}
std::vector<std::string> DataHolder::GetQuestNameSearchList(std::string_view keySearch,
                                                            QuestCategory questCategory) const {
  return NameSearchList(typeid(Quest), keySearch, [&](const BaseData& r) {
    return MatchesKind(questCategory, static_cast<const Quest&>(r).questCategory);
  });
}
std::vector<std::string> DataHolder::GetItemNameSearchList(std::string_view keySearch, ItemType itemType) const {
  return NameSearchList(typeid(Item), keySearch,
                        [&](const BaseData& r) { return MatchesKind(itemType, static_cast<const Item&>(r).itemType); });
}
// Counts by building the full name list and taking its size, as do the three counts below, so a
// caller that needs the names as well should fetch the list once and use its size.
int DataHolder::GetDialogCount(std::string_view keySearch, DialogType dialogType) const {
  return static_cast<int>(GetDialogNameSearchList(keySearch, dialogType).size());
}
int DataHolder::GetCardCount(std::string_view keySearch, EquipmentType equipmentType) const {
  return static_cast<int>(GetCardNameSearchList(keySearch, equipmentType).size());
}
int DataHolder::GetQuestCount(std::string_view keySearch, QuestCategory questCategory) const {
  return static_cast<int>(GetQuestNameSearchList(keySearch, questCategory).size());
}
int DataHolder::GetItemCount(std::string_view keySearch, ItemType itemType) const {
  return static_cast<int>(GetItemNameSearchList(keySearch, itemType).size());
}

// Picks the first table, in dataNames order, whose name contains the enum name, so the
// registration order decides when several names contain it. An empty optional means that no table
// matched, which differs from a matching table with no names.
std::optional<std::vector<std::string>> DataHolder::GetDataNameListByItemClass(ItemClass itemClass) const {
  const std::string name = EnumName(itemClass);
  for (const auto& type : dataNames)
    if (type->Name().find(name) != std::string::npos) return NameSearchList(type->Type(), {}, nullptr);
  return std::nullopt;
}

// ---- filtered lists

std::vector<std::shared_ptr<Card>> DataHolder::GetAvailableCards() const {
  return Records(GetDatas<Card>(), [](const Card& c) { return c.isAvailable; });
}
std::vector<std::shared_ptr<Card>> DataHolder::GetCards(RareType rareType) const {
  return Records(GetDatas<Card>(), [&](const Card& c) { return c.isAvailable && c.rareType == rareType; });
}
// Compares the type directly, so EquipmentType::All is no wildcard here, unlike in the search
// overload that also takes a key. GetCardIds and the other filtered lists by type behave the same
// way.
std::vector<std::shared_ptr<Card>> DataHolder::GetCards(EquipmentType equipmentType) const {
  return Records(GetDatas<Card>(), [&](const Card& c) { return c.isAvailable && c.equipmentType == equipmentType; });
}
std::vector<int32_t> DataHolder::GetCardIds(EquipmentType equipmentType) const {
  return Ids(GetDatas<Card>(), [&](const Card& c) { return c.isAvailable && c.equipmentType == equipmentType; });
}
// The season must match exactly, whatever the equipment type. GetCards by drop type differs, as it
// applies the season to event items alone.
std::vector<int32_t> DataHolder::GetCardIds(EquipmentType equipmentType, SeasonEventType seasonEventType) const {
  return Ids(GetDatas<Card>(), [&](const Card& c) {
    return c.isAvailable && c.equipmentType == equipmentType && c.seasonEventType == seasonEventType;
  });
}
std::vector<int32_t> DataHolder::GetNonDropCardIds(EquipmentType equipmentType) const {
  return Ids(GetDatas<Card>(),
             [&](const Card& c) { return c.isAvailable && c.equipmentType == equipmentType && !c.canDrop; });
}
std::vector<int32_t> DataHolder::GetCraftableCardIds(EquipmentType equipmentType) const {
  return Ids(GetDatas<Card>(),
             [&](const Card& c) { return c.isAvailable && c.equipmentType == equipmentType && c.craftable; });
}
// Returns table positions, while GetCraftableCardIds returns stored ids; the two kinds of number
// are interchangeable only while ids equal positions.
std::vector<int32_t> DataHolder::GetCraftableCards() const {
  return Positions(GetDatas<Card>(), [](const Card& c) { return c.isAvailable && c.craftable; });
}
// Returns positions of available cards that can drop and belong to the drop group. The season
// counts only for EventItem: a Pet card passes whatever season is asked for, while an event item
// must carry the requested one.
std::vector<int32_t> DataHolder::GetCards(DropType dropType, SeasonEventType seasonEventType) const {
  return Positions(GetDatas<Card>(), [&](const Card& c) {
    if (!c.isAvailable || !c.canDrop || !IsCardOfDropType(c.equipmentType, dropType)) return false;
    return dropType != DropType::EventItem || c.seasonEventType == seasonEventType;
  });
}
std::vector<std::shared_ptr<Item>> DataHolder::GetItems(ItemType itemType) const {
  return Records(GetDatas<Item>(), [&](const Item& i) { return i.isAvailable && i.itemType == itemType; });
}
// The flag picks one side or the other: false returns the quests that are not tutorials, not the
// whole list.
std::vector<int32_t> DataHolder::GetQuestIds(bool isTutorial) const {
  return Ids(GetDatas<Quest>(), [&](const Quest& q) { return q.isAvailable && q.IsTutorial() == isTutorial; });
}
std::vector<int32_t> DataHolder::GetCyclicQuest() const {
  return Ids(GetDatas<Quest>(),
             [](const Quest& q) { return q.isAvailable && q.questCategory == QuestCategory::CyclicQuest; });
}

// ---- the lazy quest sequence

DataHolder::QuestSequence DataHolder::GetQuestHaveCondition(QuestCategory questCategory) const {
  // Nothing is scanned here; matching starts when begin() is called. The sequence holds a weak
  // reference, so keeping it around does not keep the registry alive.
  return QuestSequence(weak_from_this(), questCategory);
}

DataHolder::QuestSequence::iterator DataHolder::QuestSequence::begin() const {
  // If the registry is gone, or was not owned by a shared_ptr when the sequence was made, the lock
  // fails and a default iterator is returned. Otherwise the iterator receives the table pointer
  // itself and no longer needs the registry.
  std::shared_ptr<const DataHolder> holder = holder_.lock();
  return holder ? iterator(holder->GetDatas<Quest>(), category_) : iterator();
}

DataHolder::QuestSequence::iterator::iterator(DataTablePtr<Quest> table, QuestCategory category)
    : table_(std::move(table)), category_(category) {
  // Moves to the first match at once, as the record at position 0 may be null or of another
  // category.
  SkipToMatch();
}

DataHolder::QuestSequence::iterator& DataHolder::QuestSequence::iterator::operator++() {
  // The step must come before the search, because SkipToMatch stays where it is when the current
  // quest already matches.
  ++index_;
  SkipToMatch();
  return *this;
}

void DataHolder::QuestSequence::iterator::SkipToMatch() {
  while (!AtEnd()) {
    const Quest* q = (*table_)[index_].get();
    // Stops at an available quest of the category that has at least one receive condition; null
    // slots and other quests are passed over. With matches at positions 2 and 5, the iterator
    // starts at 2 and goes to 5 on the next increment.
    if (q && q->isAvailable && q->questCategory == category_ && !q->questReciveConditions.empty()) return;
    ++index_;
  }
}

// ---- seeded picks

DataHolder::RandomRange DataHolder::RandomOf(int32_t seed) const {
  // An installed seededRandom_ replaces the built-in generator for the picks below, and must
  // likewise treat the upper bound as exclusive.
  if (seededRandom_) return seededRandom_(seed);
  // The generator sits behind a shared_ptr so that copies of the returned callable advance one
  // common state. The cast lets negative seeds through by wrapping, so -1 becomes 4294967295.
  auto generator = std::make_shared<platform::RandomGenerator>(static_cast<uint32_t>(seed));
  return
      [generator](int32_t minInclusive, int32_t maxExclusive) { return generator->Range(minInclusive, maxExclusive); };
}

std::shared_ptr<Card> DataHolder::GetRandomCard(RareType rareType, int32_t seed) const {
  std::vector<std::shared_ptr<Card>> cards = GetCards(rareType);
  // Checked before drawing, since an empty list would ask for a number from the empty range 0 to
  // 0. With five cards the draw covers 0 to 4. The pick depends on the list as well as the seed,
  // so adding or disabling a card can change the result for the same seed.
  if (cards.empty()) return nullptr;
  return Entry(cards, RandomOf(seed)(0, static_cast<int32_t>(cards.size())));
}

std::shared_ptr<Card> DataHolder::GetRandomCard(int32_t seed) const {
  // Draws a roll from 0 to 9999 to choose the rarity, then passes on the same seed, from which the
  // other overload makes a new random source. If no available card has that rarity the result is
  // null; no other rarity is tried.
  return GetRandomCard(Card::RareTypeFromRoll(RandomOf(seed)(0, 10000)), seed);
}

std::shared_ptr<Item> DataHolder::GetRandomItem(ItemType itemType, int32_t seed) const {
  std::vector<std::shared_ptr<Item>> items = GetItems(itemType);
  if (items.empty()) return nullptr;
  return Entry(items, RandomOf(seed)(0, static_cast<int32_t>(items.size())));
}

// ---- currencies

int DataHolder::GetCurrencyId(std::string_view code) const {
  // Returns the position in the currency table, not the record's id, and compares the code
  // case-sensitively. An unknown code or a missing table gives 0, which is also the position of
  // the first currency.
  auto table = GetDatas<Currency>();
  if (!table) return 0;
  for (std::size_t i = 0; i < table->size(); ++i)
    if ((*table)[i] && (*table)[i]->Code == code) return static_cast<int>(i);
  return 0;
}

int DataHolder::GetCurrencyIdByName(std::string_view n) const {
  auto table = GetDatas<Currency>();
  if (!table) return 0;
  // Both sides go through the same upper-casing, so "Gold" and "GOLD" match. The name compared is
  // the one at language position 0, and a name that is not found gives 0, as in GetCurrencyId.
  const std::string wanted = Culture::ToUpper(n);
  for (std::size_t i = 0; i < table->size(); ++i)
    if ((*table)[i] && Culture::ToUpper((*table)[i]->GetName(0)) == wanted) return static_cast<int>(i);
  return 0;
}

// ---- arena configurations

std::vector<std::string> DataHolder::GetNewArenaNameList() const {
  return Collect<NewArenaConfig, std::string>(
      GetDatas<NewArenaConfig>(), [](const NewArenaConfig&) { return true; },
      [](const std::shared_ptr<NewArenaConfig>& a, int32_t) {
        // An arena with id 7 and default name Desert becomes "7_Desert". Null slots give no entry,
        // so a place in this list equals the table index only while the table has no gaps before
        // it.
        return std::to_string(a->id) + "_" + a->GetName(0).str();
      });
}

// The index is a table position. An empty result from GetData becomes -1.
int DataHolder::GetNewArenaIdFromIndex(int index) const {
  std::shared_ptr<NewArenaConfig> arena = GetData<NewArenaConfig>(index);
  return arena ? arena->id : -1;
}

// The reverse of GetNewArenaIdFromIndex: it gives the table position of the first arena with this
// id, or -1 when there is none.
int DataHolder::GetNewArenaIndexFromId(int arenaId) const {
  auto table = GetDatas<NewArenaConfig>();
  if (!table) return -1;
  for (std::size_t i = 0; i < table->size(); ++i)
    if ((*table)[i] && (*table)[i]->id == arenaId) return static_cast<int>(i);
  return -1;
}

// ---- languages

std::string DataHolder::GetLanguageName(int id) const {
  // Despite its name, id is a position in languageIDs, not the value stored there. With
  // languageIDs holding 0 and 3, passing 1 names language 3, while passing 3 is out of range and
  // gives an empty string.
  if (id < 0 || static_cast<std::size_t>(id) >= languageIDs.size()) return {};
  return std::string(LanguageNameOf(languageIDs[static_cast<std::size_t>(id)]));
}

// Keeps the order of languageIDs, so an index into this list can be passed to GetLanguageName.
std::vector<std::string> DataHolder::GetLanguageNameList() const {
  std::vector<std::string> out;
  for (int32_t index : languageIDs) out.emplace_back(LanguageNameOf(index));
  return out;
}

}  // namespace KDR::DataModels::BaseModels
