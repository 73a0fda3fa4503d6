#pragma once
// The registry of the game's static data: one table per data type, the list of languages the
// records' texts are held in, and the game version of the data set. It loads them at start, taking
// for every file either the copy built into the program ("Data/<name>" of the resources) or a newer
// copy that the data download left in the persistent data folder, whichever the version manifests
// say is newer; a file that does not read falls back to the built-in copy.
//
//   auto& data = DataHolder::Instance();          // the running engine context's registry
//   data.Init(false);                             // all at once; or resume InitCoroutine once a frame
//   std::shared_ptr<Card> card = data.GetData<Card>(12);   // null outside the table
//
// The context's registry (Instance, CreateInstance) is the records' IDataHolder there; a registry of
// its own (Create) serves only whoever holds it.
//
// One registry per engine context, main thread only. A table is replaced whole by a load; records
// handed out before keep their values. A table's position p holds the record with id p.
//
// Registries of several contexts may share the tables parsed from the same texts (ShareTablesWith):
// the records are then the same objects in each of them, which only read them; the editing
// operations below copy a shared table before they change it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/model/BaseData.h"
#include "data/model/GameVersion.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/RecordsForward.h"
#include "data/static/DataTableType.h"
#include "platform/engine/Service.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"

namespace KDR::DataModels::BaseModels {

struct Dialog;
struct Item;
enum class DialogType : int32_t;
enum class ItemType : int32_t;
enum class QuestCategory : int32_t;

// The kinds of drop list a card can belong to.
GAME_ENUM(DropType, int32_t, None = 0, Skin = 1, Equipment = 2, Item = 3, Mob = 4, Scroll = 5, Ingredient = 6, Pet = 7,
          Horse = 8, Summon = 9, BuffItem = 10, Collection = 11, EventItem = 12)

// Whether a card of that type belongs to the drop type's list (EventItem: only cards of the season
// event asked for).
bool IsCardOfDropType(EquipmentType equipmentType, DropType dropType);

class SharedDataTables;

class DataHolder : public std::enable_shared_from_this<DataHolder>, public IDataHolder {
 public:
  static constexpr std::size_t kLanguageCount = 46;
  // Display names, codes and countries of the supported languages; the Language file's numbers
  // index these.
  static const std::array<std::string_view, kLanguageCount> LanguageName;
  static const std::array<std::string_view, kLanguageCount> LanguageCode;
  static const std::array<std::string_view, kLanguageCount> CountryName;
  // LanguageName[index]; "" for an index outside the table (a Language file may hold any number).
  static std::string_view LanguageNameOf(int32_t index);
  // The language list used when no Language file reads: English alone.
  static const std::vector<int32_t> kDefaultLanguageIDs;

  // The running engine context's registry, made on first use with the game's sixteen types.
  static DataHolder& Instance();
  // Replaces the running context's registry with an empty one over `types` (tools and tests).
  static DataHolder& CreateInstance(DataTableTypeList types = GameDataTypes());
  // True once a complete load has finished in the running context.
  static bool hasInitialized();
  static void ResetForPlay();

  // A registry of its own, owned by a shared pointer (the load routine and the lazy quest sequence
  // keep it alive while they run).
  static std::shared_ptr<DataHolder> Create(DataTableTypeList types = GameDataTypes());

  class Passkey {
    friend class DataHolder;
    Passkey() = default;
  };
  DataHolder(Passkey, DataTableTypeList types);
  ~DataHolder() override;
  DataHolder(const DataHolder&) = delete;
  DataHolder& operator=(const DataHolder&) = delete;

  // The registered types, in load order.
  DataTableTypeList dataNames;
  // Entry k is the index (into LanguageName...) of language position k; position 0 is the default
  // language and the fallback of every text.
  platform::List<int32_t> languageIDs;
  std::shared_ptr<GameVersion> gameVersion;

  // ---- loading

  // Later loads take a table parsed from the same text from `tables`, and leave there those they
  // parse, instead of holding a copy of their own; null: every table is this registry's own.
  void ShareTablesWith(std::shared_ptr<SharedDataTables> tables) { sharedTables_ = std::move(tables); }
  // Whether the type's table is one of the shared ones (a change would copy it first).
  bool IsTableShared(std::type_index type) const;

  // Runs the whole load before returning; with true only built-in files are used. Every call loads
  // everything again.
  void Init(bool useDefaultFile);
  // The load as a routine doing one file read, or kLoadStepBytes of one table's parse, per resume
  // (the first also reads the Language and GameVersion files), so no frame of a boot sequence holds
  // a whole large table: the check of a larger text runs on a worker while the routine waits frame
  // by frame. A table is installed whole once its parse ends. A failure raised by a step reaches
  // whoever resumes it.
  platform::Routine InitCoroutine(bool useDefaultFiles);
  static constexpr std::size_t kLoadStepBytes = 256u << 10;
  // Empties every table, then loads the built-in files.
  void Reload();
  // Replaces the table of the type whose class name is `key` with `data` parsed (a null `data`: the
  // built-in copy). The empty text, or a key that names no registered type, changes nothing. Parse
  // errors reach the caller.
  void Reload(std::string_view key, const platform::Str& data);
  // The built-in text of a file; "" when there is none.
  std::string LoadFile(std::string_view fileName) const;

  struct FileText {
    std::string text;
    bool isFromDownloadedFile = false;
  };
  // The text of file `fileName`: the built-in one, or the downloaded one when its version is at
  // least the built-in one's (any version when there is no built-in text).
  FileText LoadFileWithVersionCheck(std::string_view fileName, bool useDefaultFiles) const;

  // Sets the language list from a JSON array of at most kLanguageCount integers; the empty text
  // changes nothing, any other text that is not such an array fails (platform::JsonReadError).
  void LoadLanguage(std::string_view text);
  // Does nothing: every language's texts stay loaded.
  void ReloadLanguage(int languageId);

  // ---- generic table access (T one of the registered types)

  // The table itself (shared, not a copy); null when T has no table.
  template <class T>
  DataTablePtr<T> GetDatas() const {
    const TableEntry* entry = EntryOf<T>();
    return entry ? std::static_pointer_cast<DataTable<T>>(entry->table) : nullptr;
  }
  // The records whose default-language name contains `keySearch` (lower case); all for "".
  template <class T>
  std::vector<std::shared_ptr<T>> GetDatas(std::string_view keySearch) const {
    std::vector<std::shared_ptr<T>> out;
    const DataTable<T>* table = TableRef<T>();
    if (!table) return out;
    std::string key = LowerKey(keySearch);
    for (const auto& record : *table)
      if (NameMatches(record.get(), key)) out.push_back(record);
    return out;
  }
  // The record at `index`; null outside the table or when T has no table.
  template <class T>
  std::shared_ptr<T> GetData(int index) const {
    const DataTable<T>* table = TableRef<T>();
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->size()) return nullptr;
    return (*table)[static_cast<std::size_t>(index)];
  }
  template <class T>
  std::shared_ptr<T> GetData(int index, std::string_view keySearch) const {
    return EntryAt(GetDatas<T>(keySearch), index);
  }
  template <class T>
  int GetDataCount() const {
    const DataTable<T>* table = TableRef<T>();
    return table ? static_cast<int>(table->size()) : 0;
  }
  template <class T>
  int GetDataCount(std::string_view keySearch) const {
    return static_cast<int>(GetDatas<T>(keySearch).size());
  }
  // The id of the first record whose default-language name equals `n` ignoring case; -1 for none.
  template <class T>
  int GetIdFromName(std::string_view n) const {
    return IdFromName(typeid(T), n);
  }
  // "<position>_<default-language name>" for each record.
  template <class T>
  std::vector<std::string> GetDataNameList() const {
    return NameSearchList(typeid(T), {}, nullptr);
  }
  template <class T>
  std::vector<std::string> GetDataNameSearchList(std::string_view keySearch) const {
    return NameSearchList(typeid(T), keySearch, nullptr);
  }

  // ---- editing (the data and translation tools)

  // Appends a new record (the next id, a placeholder name) and returns it.
  template <class T>
  std::shared_ptr<T> AddData() {
    auto record = std::make_shared<T>();
    AppendRecord<T>(record);
    return record;
  }
  // Appends a copy of the record at `index` with the next id, fresh language entries and the name
  // "<name> Copy"; null when `index` is outside the table.
  template <class T>
  std::shared_ptr<T> CopyData(int index) {
    std::shared_ptr<T> source = GetData<T>(index);
    if (!source) return nullptr;
    auto copy = std::make_shared<T>(*source);
    PrepareCopy(*copy, *source, GetDataCount<T>());
    AppendRecord<T>(copy);
    return copy;
  }
  template <class T>
  void RemoveData(int index) {
    RemoveRecord(typeid(T), index);
  }
  template <class T>
  void RemoveAllData() {
    RemoveTable(typeid(T));
  }
  template <class T>
  void AddDataLanguage() {
    AddDataLanguage(TypeOf(typeid(T)));
  }
  template <class T>
  void RemoveDataLanguage(int index) {
    RemoveDataLanguage(TypeOf(typeid(T)), index);
  }
  // Appends language index 0 to the list and an empty entry to every record of every table.
  void AddLanguage();
  // Removes list position `index` and that entry of every record of every table.
  void RemoveLanguage(int index);

  // Every record's id becomes its position, and every table is saved.
  void FixDatas();
  template <class T>
  void SaveData() {
    if (const DataTableType* type = TypeOf(typeid(T))) SaveData(*type);
  }
  // Writes the type's table as indented JSON to "<edit folder>/Content/Resources/Data/<name>.txt".
  virtual void SaveData(const DataTableType& type);
  void SaveAll();
  void SaveLanguage();
  void SaveGameVersion();
  // Writes `text` to "<edit folder>" + path + fileName + ".txt" through a temporary file. A file
  // name with a path separator, or a path with "..", is refused (std::invalid_argument).
  void SaveFile(std::string_view fileName, std::string_view text, std::string_view path);
  // The folder the editing operations write into: the setting "GAME_DATA_EDIT_DIR", else the folder
  // "DataEdit" of the persistent data folder.
  static std::string EditDataFolder();

  // The translation text: a header of the language names, then the card descriptions and the
  // dialog names, one line per text with one column per language. Saved as
  // "<edit folder>/Game/ExportDatas/ExportLanguage.txt" and returned.
  std::string ExportLanguage();
  // Reads a text in the export's own form back into the same records: each line must match the
  // record's default-language text it was exported from and have one column per language. Returns
  // false and changes nothing when the text does not match the current tables and languages.
  bool ImportLanguage(std::string_view text);

  // ---- typed queries (every one reads the current tables; results in table order)

  // Name searches with a kind filter; the filter's All value matches every kind. Unavailable records
  // take part.
  std::vector<std::shared_ptr<Card>> GetCards(std::string_view keySearch, EquipmentType equipmentType) const;
  std::shared_ptr<Card> GetCard(int index, std::string_view keySearch, EquipmentType equipmentType) const;
  std::vector<std::shared_ptr<Dialog>> GetDialogs(std::string_view keySearch, DialogType dialogType) const;
  std::shared_ptr<Dialog> GetDialog(int index, std::string_view keySearch, DialogType dialogType) const;
  // Dialogs of the type Dialog.
  std::vector<std::shared_ptr<Dialog>> GetDialogs(std::string_view keySearch) const;
  std::shared_ptr<Dialog> GetDialog(int index, std::string_view keySearch) const;
  std::vector<std::shared_ptr<Quest>> GetQuests(std::string_view keySearch, QuestCategory questCategory) const;
  std::shared_ptr<Quest> GetQuest(int index, std::string_view keySearch, QuestCategory questCategory) const;
  std::vector<std::shared_ptr<Item>> GetItems(std::string_view keySearch, ItemType itemType) const;
  std::shared_ptr<Item> GetItem(int index, std::string_view keySearch, ItemType itemType) const;
  // "<position in the whole table>_<default-language name>" of each match.
  std::vector<std::string> GetDialogNameSearchList(std::string_view keySearch) const;
  std::vector<std::string> GetDialogNameSearchList(std::string_view keySearch, DialogType dialogType) const;
  std::vector<std::string> GetCardNameSearchList(std::string_view keySearch, EquipmentType equipmentType) const;
  std::vector<std::string> GetQuestNameSearchList(std::string_view keySearch, QuestCategory questCategory) const;
  std::vector<std::string> GetItemNameSearchList(std::string_view keySearch, ItemType itemType) const;
  int GetDialogCount(std::string_view keySearch, DialogType dialogType) const;
  int GetCardCount(std::string_view keySearch, EquipmentType equipmentType) const;
  int GetQuestCount(std::string_view keySearch, QuestCategory questCategory) const;
  int GetItemCount(std::string_view keySearch, ItemType itemType) const;
  // GetDataNameList of the first registered type whose class name contains the item class's name;
  // none when no type does.
  std::optional<std::vector<std::string>> GetDataNameListByItemClass(ItemClass itemClass) const;

  // Filtered lists: available records only.
  std::vector<std::shared_ptr<Card>> GetAvailableCards() const;
  std::vector<std::shared_ptr<Card>> GetCards(RareType rareType) const;
  std::vector<std::shared_ptr<Card>> GetCards(EquipmentType equipmentType) const;
  std::vector<int32_t> GetCardIds(EquipmentType equipmentType) const;
  std::vector<int32_t> GetCardIds(EquipmentType equipmentType, SeasonEventType seasonEventType) const;
  std::vector<int32_t> GetNonDropCardIds(EquipmentType equipmentType) const;
  std::vector<int32_t> GetCraftableCardIds(EquipmentType equipmentType) const;
  // Positions of the craftable cards of every kind.
  std::vector<int32_t> GetCraftableCards() const;
  // Positions of the droppable cards of the drop type; `seasonEventType` counts for EventItem only.
  std::vector<int32_t> GetCards(DropType dropType, SeasonEventType seasonEventType) const;
  std::vector<std::shared_ptr<Item>> GetItems(ItemType itemType) const;
  // Ids of the quests of category Tutorial (true) or of every other category (false).
  std::vector<int32_t> GetQuestIds(bool isTutorial) const;
  std::vector<int32_t> GetCyclicQuest() const;

  // The available quests of a category with a non-empty condition list, found afresh by each
  // enumeration over the quest table of its own time.
  class QuestSequence {
   public:
    class iterator {
     public:
      using value_type = std::shared_ptr<Quest>;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      const std::shared_ptr<Quest>& operator*() const { return (*table_)[index_]; }
      iterator& operator++();
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator& other) const {
        return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_);
      }

     private:
      friend class QuestSequence;
      iterator(DataTablePtr<Quest> table, QuestCategory category);
      bool AtEnd() const { return !table_ || index_ >= table_->size(); }
      void SkipToMatch();
      DataTablePtr<Quest> table_;
      std::size_t index_ = 0;
      QuestCategory category_{};
    };
    iterator begin() const;
    iterator end() const { return {}; }

   private:
    friend class DataHolder;
    QuestSequence(std::weak_ptr<const DataHolder> holder, QuestCategory category)
        : holder_(std::move(holder)), category_(category) {}
    std::weak_ptr<const DataHolder> holder_;
    QuestCategory category_;
  };
  QuestSequence GetQuestHaveCondition(QuestCategory questCategory) const;

  // Seeded picks among the available records: the same seed over the same tables gives the same pick.
  std::shared_ptr<Card> GetRandomCard(RareType rareType, int32_t seed) const;
  // A rarity drawn from the seed (89 % Common, 10 % Rare, 0.8 % Epic, 0.2 % Legendary), then a card
  // of it drawn afresh from the same seed.
  std::shared_ptr<Card> GetRandomCard(int32_t seed) const;
  std::shared_ptr<Item> GetRandomItem(ItemType itemType, int32_t seed) const;
  // A uniform draw from [minInclusive, maxExclusive).
  using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;
  // The generator of a seed; by default the engine's generator type seeded with it.
  using SeededRandom = std::function<RandomRange(int32_t seed)>;
  void SetSeededRandom(SeededRandom seededRandom) { seededRandom_ = std::move(seededRandom); }

  // Position of the first currency whose Code is `code` exactly; 0 when none.
  int GetCurrencyId(std::string_view code) const;
  // Position of the first currency whose default-language name is `n` ignoring case; 0 when none.
  int GetCurrencyIdByName(std::string_view n) const;

  // "<id>_<default-language name>" of each arena configuration.
  std::vector<std::string> GetNewArenaNameList() const;
  // The id of the configuration at `index`; -1 outside the table.
  int GetNewArenaIdFromIndex(int index) const;
  // The position of the first configuration with that id; -1 when none.
  int GetNewArenaIndexFromId(int arenaId) const;

  // The display name of language position `id`; "" outside the list (or for an index no language has).
  std::string GetLanguageName(int id) const;
  std::vector<std::string> GetLanguageNameList() const;

  // ---- the records' view (IDataHolder)

  std::shared_ptr<Card> GetCard(int32_t id) const override;
  // Every card, in id order.
  std::vector<std::shared_ptr<Card>> GetCards() const override;
  int CountOf(std::type_index type) const override;
  int LanguageCount() const override { return static_cast<int>(languageIDs.size()); }

  // ---- internals the templates use

  const DataTableType* TypeOf(std::type_index type) const;
  const DataTableType* TypeOfName(std::string_view className) const;

 protected:
  struct TableEntry {
    const DataTableType* type = nullptr;
    std::shared_ptr<void> table;  // a DataTable of the type's class; null: no table
    bool shared = false;          // the table is other registries' too: changed only on a copy
  };
  // A small number of the process for each record class, so that the typed look-ups find their
  // table with one index.
  static std::size_t NextTypeSlot();
  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
  }
  template <class T>
  const TableEntry* EntryOf() const {
    const std::size_t slot = TypeSlot<T>();
    if (slot < resolved_.size() && resolved_[slot]) return slots_[slot];
    return ResolveSlot(slot, typeid(T));
  }
  const TableEntry* ResolveSlot(std::size_t slot, std::type_index type) const;
  template <class T>
  const DataTable<T>* TableRef() const {
    const TableEntry* entry = EntryOf<T>();
    return entry ? static_cast<const DataTable<T>*>(entry->table.get()) : nullptr;
  }
  template <class T>
  static std::shared_ptr<T> EntryAt(const std::vector<std::shared_ptr<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
  }
  static std::string LowerKey(std::string_view keySearch);
  // `lowerKey` as LowerKey made it: "" matches every record; a null entry matches nothing.
  static bool NameMatches(const BaseData* record, const std::string& lowerKey);
  int IdFromName(std::type_index type, std::string_view n) const;
  // "<position>_<name>" of the records that match `keySearch` and `filter` (all when it is empty).
  std::vector<std::string> NameSearchList(std::type_index type, std::string_view keySearch,
                                          const std::function<bool(const BaseData&)>& filter) const;

 private:
  template <class T>
  void AppendRecord(std::shared_ptr<T> record) {
    std::shared_ptr<void>& slot = TableSlot(typeid(T));
    if (!slot) slot = std::make_shared<DataTable<T>>();
    static_cast<DataTable<T>*>(slot.get())->push_back(std::move(record));
  }
  // The type's entry; a type that is not registered throws std::logic_error.
  TableEntry& EntryFor(std::type_index type);
  // The table, to change in place: a shared one is first replaced by a copy of this registry's own.
  std::shared_ptr<void>& TableSlot(std::type_index type);
  // The table a load made (or found shared), replacing the entry's one.
  void SetTable(const DataTableType& type, std::shared_ptr<void> table, bool shared = false);
  void PrepareCopy(BaseData& copy, const BaseData& source, int newId) const;
  void RemoveRecord(std::type_index type, int index);
  void RemoveTable(std::type_index type);
  void AddDataLanguage(const DataTableType* type);
  void RemoveDataLanguage(const DataTableType* type, int index);
  void FixData(const DataTableType& type);
  void Register(const DataTableTypeList& types);
  RandomRange RandomOf(int32_t seed) const;
  // Binds this registry as the records' view of the running context.
  void BindToContext();

  void LoadLanguageFile(bool useDefaultFiles);
  void LoadGameVersionFile(bool useDefaultFiles);
  // Parses `text` into the type's table; throws on a parse error.
  void LoadData(const DataTableType& type, const std::string& text);
  // LoadData with the fallbacks to the built-in file; never throws for a parse error. With
  // `firstError`, `text` was parsed already and failed with that error.
  void LoadSinglethread(const DataTableType& type, const std::string& text, bool isFromDownloadedFile,
                        const std::string* firstError = nullptr);
  void ExportTable(std::string& out, const DataTableType* type, bool isTranslateName,
                   bool isTranslateDescription) const;

  // One entry per registered type.
  std::unordered_map<std::type_index, TableEntry> datas;
  // Entries by TypeSlot: a look-up by type without hashing (null: not registered).
  mutable std::vector<const TableEntry*> slots_;
  mutable std::vector<bool> resolved_;
  SeededRandom seededRandom_;
  std::optional<platform::ServiceBinding<IDataHolder>> contextBinding_;
  // Parse workers whose result was taken, joined later (see InitCoroutine).
  struct FinishedWorkers;
  std::unique_ptr<FinishedWorkers> finishedWorkers_;
  std::shared_ptr<SharedDataTables> sharedTables_;
};

}  // namespace KDR::DataModels::BaseModels
