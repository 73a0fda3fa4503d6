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
// One registry per engine context, main thread only. A table is replaced whole by a load; records
// handed out before keep their values. A table's position p holds the record with id p.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/model/BaseData.h"
#include "data/model/GameVersion.h"
#include "data/static/DataTableType.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"

namespace KDR::DataModels::BaseModels {

class DataHolder : public std::enable_shared_from_this<DataHolder> {
 public:
  static constexpr std::size_t kLanguageCount = 46;
  // Display names, codes and countries of the supported languages; the Language file's numbers
  // index these.
  static const std::array<std::string_view, kLanguageCount> LanguageName;
  static const std::array<std::string_view, kLanguageCount> LanguageCode;
  static const std::array<std::string_view, kLanguageCount> CountryName;
  // The language list used when no Language file reads: English alone.
  static const std::vector<int32_t> kDefaultLanguageIDs;

  // The running engine context's registry, made on first use with the game's sixteen types.
  static DataHolder& Instance();
  // Replaces the running context's registry with an empty one over `types` (tools and tests).
  static DataHolder& CreateInstance(DataTableTypeList types);
  // True once a complete load has finished in the running context.
  static bool hasInitialized();
  static void ResetForPlay();

  explicit DataHolder(DataTableTypeList types = GameDataTypes());
  virtual ~DataHolder();
  DataHolder(const DataHolder&) = delete;
  DataHolder& operator=(const DataHolder&) = delete;

  // The registered types, in load order.
  DataTableTypeList dataNames;
  // Entry k is the index (into LanguageName...) of language position k; position 0 is the default
  // language and the fallback of every text.
  platform::List<int32_t> languageIDs;
  std::shared_ptr<GameVersion> gameVersion;

  // ---- loading

  // Runs the whole load before returning; with true only built-in files are used. Every call loads
  // everything again.
  void Init(bool useDefaultFile);
  // The load as a routine doing one file read or one table parse per resume (the first also reads
  // the Language and GameVersion files). A failure raised by a step reaches whoever resumes it.
  platform::Routine InitCoroutine(bool useDefaultFiles);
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

  // Sets the language list from a JSON array of integers; the empty text changes nothing.
  void LoadLanguage(std::string_view text);
  void ReloadLanguage(int languageId);

  // ---- generic table access (T one of the registered types)

  // The table itself (shared, not a copy); null when T has no table.
  template <class T>
  DataTablePtr<T> GetDatas() const {
    return std::static_pointer_cast<DataTable<T>>(TableOf(typeid(T)));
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
    return CountOf(typeid(T));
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

  // ---- internals the templates and the record hooks use

  const DataTableType* TypeOf(std::type_index type) const;
  const DataTableType* TypeOfName(std::string_view className) const;
  int CountOf(std::type_index type) const;

 protected:
  std::shared_ptr<void> TableOf(std::type_index type) const;
  template <class T>
  const DataTable<T>* TableRef() const {
    auto it = datas.find(typeid(T));
    return it == datas.end() ? nullptr : static_cast<const DataTable<T>*>(it->second.table.get());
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
  std::shared_ptr<void>& TableSlot(std::type_index type);
  void PrepareCopy(BaseData& copy, const BaseData& source, int newId) const;
  void RemoveRecord(std::type_index type, int index);
  void RemoveTable(std::type_index type);
  void AddDataLanguage(const DataTableType* type);
  void RemoveDataLanguage(const DataTableType* type, int index);
  void FixData(const DataTableType& type);
  void Register(const DataTableTypeList& types);

  void LoadLanguageFile(bool useDefaultFiles);
  void LoadGameVersionFile(bool useDefaultFiles);
  // Parses `text` into the type's table; throws on a parse error.
  void LoadData(const DataTableType& type, const std::string& text);
  // LoadData with the fallbacks to the built-in file; never throws for a parse error.
  void LoadSinglethread(const DataTableType& type, const std::string& text, bool isFromDownloadedFile);
  void ExportTable(std::string& out, const DataTableType* type, bool isTranslateName,
                   bool isTranslateDescription) const;

  struct TableEntry {
    const DataTableType* type = nullptr;
    std::shared_ptr<void> table;  // a DataTable of the type's class; null: no table
  };
  // One entry per registered type.
  std::unordered_map<std::type_index, TableEntry> datas;
};

}  // namespace KDR::DataModels::BaseModels
