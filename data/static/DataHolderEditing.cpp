// The data tools' side of the registry: adding, copying and removing records and languages,
// renumbering, saving tables, and the translation text.
#include <filesystem>
#include <stdexcept>

#include "data/static/DataHolder.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"

namespace KDR::DataModels::BaseModels {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTablePath = "/Content/Resources/Data/";
constexpr std::string_view kGamePath = "/Game/Resources/Data/";
constexpr std::string_view kExportPath = "/Game/ExportDatas/";

// Both slash kinds are refused, so a name cannot add folders of its own to the path SaveFile
// builds. An embedded NUL is refused because system calls that take C strings would end the name
// there.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The folders of `path` below the edit folder; refuses a path that could climb out of it.
fs::path RelativeFolder(std::string_view path) {
  // Rebuilding the path part by part drops the leading slash: "/Game/ExportDatas/" becomes
  // "Game/ExportDatas". That matters in SaveFile, because appending an absolute path with the
  // filesystem operator / would replace the edit folder instead of extending it.
  fs::path out;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find_first_of("/\\", pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    if (part == ".." || part.find('\0') != std::string_view::npos)
      throw std::invalid_argument("SaveFile: the path may not leave the data folder");
    if (!part.empty() && part != ".") out /= std::string(part);
    // When no separator is left, end equals path.size(), so pos moves one past it and the loop
    // ends. Empty parts and "." are skipped, and ".." throws even where it would still resolve
    // inside the folder.
    pos = end + 1;
  }
  return out;
}

// Splits on '\n' and drops one '\r' before it, so text saved with Windows line ends compares equal
// to the exported text. A final newline adds no extra line, but blank lines inside the text are
// kept: "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// Keeps empty columns, since a column's position tells its language: "a;;b" gives "a", "", "b",
// and "a;" gives "a", "". An empty line still gives one empty column.
std::vector<std::string> SplitColumns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t pos = 0;
  while (true) {
    std::size_t end = line.find(';', pos);
    if (end == std::string::npos) {
      columns.push_back(line.substr(pos));
      return columns;
    }
    columns.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
}

// The records and texts the translation text carries, in its order: card descriptions, then
// dialog names.
struct ExportedText {
  // Points into the table without owning the record. That holds during ImportLanguage because it
  // adds and removes no records between collecting and writing.
  BaseData* record;
  bool isName;
};

}  // namespace

// ---- records and languages

void DataHolder::PrepareCopy(BaseData& copy, const BaseData& source, int newId) const {
  // The copy gets newly made language entries, one per registry language, so setting its name
  // cannot write into entries it might share with the source. Position 0 takes the source's texts,
  // with "Sword" becoming "Sword Copy"; the other positions start blank.
  copy.id = newId;
  platform::List<std::shared_ptr<LanguageItem>> entries;
  for (std::size_t i = 0; i < languageIDs.size(); ++i) entries.push_back(std::make_shared<LanguageItem>());
  copy.languageItem = std::move(entries);
  copy.SetName(0, source.GetName(0).str() + " Copy");
  copy.SetDescription(0, source.GetDescription(0));
}

// An unknown type or a negative index is ignored; the negative check has to come before the cast
// to size_t, which would turn -1 into a huge index. The ids of the remaining records are not
// touched here; FixData renumbers them.
void DataHolder::RemoveRecord(std::type_index type, int index) {
  auto it = datas.find(type);
  if (it == datas.end() || index < 0) return;
  it->second.type->Erase(TableSlot(type).get(), static_cast<std::size_t>(index));
}

// Drops the registry's reference to the table but keeps the map entry with its type descriptor. A
// table still held elsewhere through a shared pointer lives on.
void DataHolder::RemoveTable(std::type_index type) {
  auto it = datas.find(type);
  if (it == datas.end()) return;
  it->second.table = nullptr;
  it->second.shared = false;
}

// Gives each non-null record one more language entry. Called from AddLanguage, this keeps the
// records in step with languageIDs, whose positions are the ones passed to GetName and
// GetDescription.
void DataHolder::AddDataLanguage(const DataTableType* type) {
  if (!type) return;
  const void* table = TableSlot(type->Type()).get();
  for (std::size_t i = 0, count = type->Count(table); i < count; ++i)
    if (BaseData* record = type->At(table, i)) record->AddLanguageItem();
}

void DataHolder::RemoveDataLanguage(const DataTableType* type, int index) {
  if (!type) return;
  const void* table = TableSlot(type->Type()).get();
  for (std::size_t i = 0, count = type->Count(table); i < count; ++i)
    if (BaseData* record = type->At(table, i)) record->RemoveLanguage(index);
}

void DataHolder::AddLanguage() {
  // The new language starts with stored value 0 at the end of the list, so existing positions keep
  // their meaning.
  languageIDs.push_back(0);
  for (const auto& type : dataNames) AddDataLanguage(type.get());
}

// The same position is erased from languageIDs and from the records, since later languages move
// down by one in both. With three languages, removing position 1 turns position 2 into position 1.
void DataHolder::RemoveLanguage(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < languageIDs.size())
    languageIDs.erase(languageIDs.begin() + index);
  for (const auto& type : dataNames) RemoveDataLanguage(type.get(), index);
}

// ---- renumbering and saving

void DataHolder::FixData(const DataTableType& type) {
  // Sets each record's id to its table position and then saves the table. If the record at
  // position 2 was erased, those with ids 3 and 4 now sit at 2 and 3 and take those ids. Null
  // slots keep their place and still count. Ids stored in other records are not adjusted.
  const void* table = TableSlot(type.Type()).get();
  for (std::size_t i = 0, count = type.Count(table); i < count; ++i)
    if (BaseData* record = type.At(table, i)) record->id = static_cast<int32_t>(i);
  SaveData(type);
}

void DataHolder::FixDatas() {
  for (const auto& type : dataNames) FixData(*type);
}

void DataHolder::SaveData(const DataTableType& type) {
  auto it = datas.find(type.Type());
  // A type without an entry is written from a null table pointer, so what the file then holds is
  // decided by the type's Write.
  const void* table = it == datas.end() ? nullptr : it->second.table.get();
  SaveFile(type.Name(), type.Write(table) + "\n", kTablePath);
}

void DataHolder::SaveAll() {
  for (const auto& type : dataNames) SaveData(*type);
}

void DataHolder::SaveLanguage() { SaveFile("Language", platform::ToJsonText(languageIDs, 2) + "\n", kGamePath); }

void DataHolder::SaveGameVersion() {
  platform::Json j;
  // Without a game version the file holds the JSON value null, so it is still valid JSON.
  if (gameVersion)
    platform::JsonWrite(j, *gameVersion);
  else
    j = nullptr;
  SaveFile("GameVersion", j.dump(2) + "\n", kGamePath);
}

std::string DataHolder::EditDataFolder() {
  platform::Environment& env = platform::Engine::Current().environment();
  // A variable that is set but empty counts as unset and falls through to the DataEdit folder.
  if (auto folder = env.GetVariable("GAME_DATA_EDIT_DIR"); folder && !folder->empty()) return *folder;
  return (fs::path(env.persistentDataPath()) / "DataEdit").string();
}

void DataHolder::SaveFile(std::string_view fileName, std::string_view text, std::string_view path) {
  // Both checks throw before the write is reached, so a refused name or path changes nothing on
  // disk. With the edit folder /tmp/edit, saving "Language" under kGamePath goes to
  // /tmp/edit/Game/Resources/Data/Language.txt.
  if (!IsPlainFileName(fileName)) throw std::invalid_argument("SaveFile: not a plain file name");
  fs::path full = fs::path(EditDataFolder()) / RelativeFolder(path) / (std::string(fileName) + ".txt");
  platform::WriteFileAtomic(full.string(), text, 0644);
}

// ---- translation text

void DataHolder::ExportTable(std::string& out, const DataTableType* type, bool isTranslateName,
                             bool isTranslateDescription) const {
  if (!type) return;
  // Throws std::out_of_range when the type has no entry in datas.
  const void* table = datas.at(type->Type()).table.get();
  const std::size_t languages = languageIDs.size();
  auto line = [&](const BaseData& record, bool name) {
    for (std::size_t k = 0; k < languages; ++k) {
      const platform::Str& text =
          name ? record.GetName(static_cast<int>(k)) : record.GetDescription(static_cast<int>(k));
      out += text.str();
      if (k + 1 < languages) out += ';';
    }
    out += '\n';
  };
  for (std::size_t i = 0, count = type->Count(table); i < count; ++i) {
    const BaseData* record = type->At(table, i);
    if (!record) continue;
    // A record whose default text is empty gets no line. ImportLanguage applies the same test in
    // the same table order to pair lines with records, so the two must change together.
    if (isTranslateName && !record->GetName(0).empty()) line(*record, true);
    if (isTranslateDescription && !record->GetDescription(0).empty()) line(*record, false);
  }
}

std::string DataHolder::ExportLanguage() {
  std::string out = "ID;";
  for (std::size_t k = 0; k < languageIDs.size(); ++k) {
    out += LanguageNameOf(languageIDs[k]);
    if (k + 1 < languageIDs.size()) out += ';';
  }
  out += '\n';
  ExportTable(out, TypeOfName("Card"), false, true);
  ExportTable(out, TypeOfName("Dialog"), true, false);
  SaveFile("ExportLanguage", out, kExportPath);
  return out;
}

// Works in two passes: the whole text is checked first, and records are changed only after that,
// so a false result leaves their texts as they were. The changes stay in memory until the tables
// are saved, for example with SaveAll.
bool DataHolder::ImportLanguage(std::string_view text) {
  const std::size_t languages = languageIDs.size();
  if (languages == 0) return false;
  std::vector<std::string> lines = SplitLines(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return false;

  std::string header = "ID;";
  for (std::size_t k = 0; k < languages; ++k) {
    header += LanguageNameOf(languageIDs[k]);
    if (k + 1 < languages) header += ';';
  }
  // The header must match exactly, which ties the text to the present languages and their order.
  if (lines[0] != header) return false;

  std::vector<ExportedText> texts;
  auto collect = [&](const DataTableType* type, bool isName) {
    if (!type) return;
    const void* table = TableSlot(type->Type()).get();
    for (std::size_t i = 0, count = type->Count(table); i < count; ++i) {
      BaseData* record = type->At(table, i);
      if (!record) continue;
      if ((isName ? record->GetName(0) : record->GetDescription(0)).empty()) continue;
      texts.push_back({record, isName});
    }
  };
  // Cards before dialogs, as in ExportLanguage; line i + 1 belongs to texts[i] only while both use
  // this order.
  collect(TypeOfName("Card"), false);
  collect(TypeOfName("Dialog"), true);
  if (lines.size() != texts.size() + 1) return false;

  std::vector<std::vector<std::string>> rows;
  rows.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::vector<std::string> columns = SplitColumns(lines[i + 1]);
    const BaseData& record = *texts[i].record;
    const platform::Str& current = texts[i].isName ? record.GetName(0) : record.GetDescription(0);
    // The first column must still equal the record's default text. This catches rows that were
    // reordered and defaults edited since the export, either of which would put translations on
    // the wrong record.
    if (columns.size() != languages || columns[0] != current.str()) return false;
    rows.push_back(std::move(columns));
  }

  for (std::size_t i = 0; i < texts.size(); ++i) {
    BaseData& record = *texts[i].record;
    while (record.languageItem.size() < languages) record.AddLanguageItem();
    // Starts at 1 because column 0 was just shown to equal the default text.
    for (std::size_t k = 1; k < languages; ++k) {
      const int position = static_cast<int>(k);
      const std::string& value = rows[i][k];
      // The export writes the default text where a language has none: that leaves the entry empty.
      const platform::Str& now = texts[i].isName ? record.GetName(position) : record.GetDescription(position);
      if (value == now.str()) continue;
      if (texts[i].isName)
        record.SetName(position, value);
      else
        record.SetDescription(position, value);
    }
  }
  return true;
}

}  // namespace KDR::DataModels::BaseModels
