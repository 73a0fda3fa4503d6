/*
 * Loads the game's data tables and keeps them by record type, so that other code can look records
 * up through one current holder. A load reads the language list and game version first, then
 * fetches the text of the registered types, and then parses the tables one after another, yielding
 * between steps so that frames can go on. Texts come from a downloaded copy or the built-in one by
 * version, and a text that fails to parse falls back to the built-in copy. Tables may be shared
 * through sharedTables_; a shared one is copied before it is handed out for change.
 */
#include "data/static/DataHolder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "core/log/BattleManagerLog.h"
#include "core/scene/CoroutineUtils.h"
#include "core/utils/Culture.h"
#include "core/utils/DataUtilsJson.h"
#include "data/download/TextResource.h"
#include "data/download/VersionManifestDownloader.h"
#include "data/model/JsonDatatable.h"
#include "data/records/Card.h"
#include "data/static/SharedDataTables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

namespace {

namespace fs = std::filesystem;
using platform::Debug;

constexpr std::string_view kLanguageFile = "Language";
constexpr std::string_view kGameVersionFile = "GameVersion";

void LogInit(const std::string& text) { BattleManagerLog::Log(GameLogType::GameInit, text); }
void LogError(const std::string& text) { BattleManagerLog::Log(GameLogType::Error, text); }

// The slot is a function-local static, so it is built on first use and does not depend on the
// order in which other statics are initialised.
const platform::ContextLocal<std::shared_ptr<DataHolder>>& InstanceSlot() {
  static const platform::ContextLocal<std::shared_ptr<DataHolder>> slot;
  return slot;
}

// Kept apart from the holder itself: replacing the instance does not clear the flag, only
// ResetForPlay does.
const platform::ContextLocal<bool>& InitializedSlot() {
  static const platform::ContextLocal<bool> slot;
  return slot;
}

// Fills a new object, so a text that fails to read throws before the current version is touched.
std::shared_ptr<GameVersion> ParseGameVersion(const std::string& text) {
  platform::Json j = platform::ParseJson(text);
  auto version = std::make_shared<GameVersion>();
  platform::JsonRead(j, *version);  // an object, or platform::JsonReadError
  return version;
}

}  // namespace

// LanguageName, LanguageCode and CountryName run in parallel: one index means the same language in
// all three. Index 12 is "English", "en" and "UnitedKingdom". An entry added or moved in one must
// be added or moved in the others.
const std::array<std::string_view, DataHolder::kLanguageCount> DataHolder::LanguageName = {"Afrikaans",
                                                                                           "Arabic",
                                                                                           "Armenian",
                                                                                           "Belarusian",
                                                                                           "Bulgarian",
                                                                                           "Catalan",
                                                                                           " Chinese (Simplified)",
                                                                                           "Chinese (Traditional)",
                                                                                           "Croatian",
                                                                                           "Czech",
                                                                                           "Danish",
                                                                                           "Dutch",
                                                                                           "English",
                                                                                           "Esperanto",
                                                                                           "Estonian",
                                                                                           "Filipino",
                                                                                           "Finnish",
                                                                                           "French",
                                                                                           "German",
                                                                                           "Greek",
                                                                                           "Hebrew",
                                                                                           "Hindi",
                                                                                           "Hungarian",
                                                                                           "Icelandic",
                                                                                           "Indonesian",
                                                                                           "Italian",
                                                                                           "Japanese",
                                                                                           "Korean",
                                                                                           "Latvian",
                                                                                           "Lithuanian",
                                                                                           "Norwegian",
                                                                                           "Persian",
                                                                                           "Polish",
                                                                                           "Portuguese",
                                                                                           "Romanian",
                                                                                           "Russian",
                                                                                           "Serbian",
                                                                                           "Slovak",
                                                                                           "Slovenian",
                                                                                           "Spanish",
                                                                                           "Swahili",
                                                                                           "Swedish",
                                                                                           "Thai",
                                                                                           "Turkish",
                                                                                           "Ukrainian",
                                                                                           "Vietnamese"};

const std::array<std::string_view, DataHolder::kLanguageCount> DataHolder::LanguageCode = {
    "af", "ar", "hy", "be", "bg", "ca", "zh-CN", "zh-TW", "hr", "cs", "da", "nl", "en", "eo", "et", "tl",
    "fi", "fr", "de", "el", "iw", "hi", "hu",    "is",    "id", "it", "ja", "ko", "lv", "lt", "no", "fa",
    "pl", "pt", "ro", "ru", "sr", "sk", "sl",    "es",    "sw", "sv", "th", "tr", "uk", "vi"};

// Names repeat here: "Spain" stands at index 5 for Catalan and at 39 for Spanish, so a country
// does not lead back to a single language.
const std::array<std::string_view, DataHolder::kLanguageCount> DataHolder::CountryName = {
    "SouthAfrica", "SaudiArabia",   "Armenia",  "Belarus",     "Bulgaria",      "Spain",     "China",    "Taiwan",
    "Croatia",     "CzechRepublic", "Denmark",  "Netherlands", "UnitedKingdom", "Esperanto", "Estonia",  "Philippines",
    "Finland",     "France",        "Germany",  "Greece",      "Israel",        "India",     "Hungary",  "Iceland",
    "Indonesia",   "Italy",         "Japan",    "SouthKorea",  "Latvia",        "Lithuania", "Norway",   "Iran",
    "Poland",      "Portugal",      "Romania",  "Russia",      "Serbia",        "Slovakia",  "Slovenia", "Spain",
    "Tanzania",    "Sweden",        "Thailand", "Turkey",      "Ukraine",       "Vietnam"};

// An index into the language arrays, here English; used when both the downloaded and the built-in
// language file fail to parse.
const std::vector<int32_t> DataHolder::kDefaultLanguageIDs = {12};

// An index outside the arrays gives an empty view. The test for a negative value comes before the
// cast, which would turn it into a huge number.
std::string_view DataHolder::LanguageNameOf(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kLanguageCount) return {};
  return LanguageName[static_cast<std::size_t>(index)];
}

// ---- life

DataHolder& DataHolder::Instance() {
  // Taken by reference, so the assignment below fills the slot itself and later calls find the
  // same holder. The new holder has no loaded tables until Init runs.
  std::shared_ptr<DataHolder>& slot = InstanceSlot().Get();
  if (!slot) {
    slot = Create();
    slot->BindToContext();
  }
  return *slot;
}

DataHolder& DataHolder::CreateInstance(DataTableTypeList types) {
  std::shared_ptr<DataHolder>& slot = InstanceSlot().Get();
  // Drops the slot's hold on the former instance. If nothing else owns it, references obtained
  // earlier from Instance() are dangling after this.
  slot = Create(std::move(types));
  slot->BindToContext();
  return *slot;
}

std::shared_ptr<DataHolder> DataHolder::Create(DataTableTypeList types) {
  // Holders are made as shared pointers so that weak_from_this in InitCoroutine has an owner to
  // lock.
  return std::make_shared<DataHolder>(Passkey(), std::move(types));
}

bool DataHolder::hasInitialized() { return InitializedSlot().Get(); }
void DataHolder::ResetForPlay() { InitializedSlot().Get() = false; }

// A worker is joined in the frame that takes its result only when it must be: on a busy machine the
// join waits for the system to schedule the worker's exit, which can cost that frame milliseconds.
struct DataHolder::FinishedWorkers {
  std::vector<std::thread> threads;
  void JoinAll() {
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
  // Destroying a std::thread that is still joinable ends the program, so whatever is left is
  // joined here.
  ~FinishedWorkers() { JoinAll(); }
};

DataHolder::DataHolder(Passkey, DataTableTypeList types)
    : gameVersion(std::make_shared<GameVersion>()), finishedWorkers_(std::make_unique<FinishedWorkers>()) {
  Register(types);
}

// Defined here, where FinishedWorkers is a complete type, as the unique_ptr to it needs for
// deletion.
DataHolder::~DataHolder() = default;

void DataHolder::Register(const DataTableTypeList& types) {
  for (const auto& type : types) {
    if (!type) throw std::invalid_argument("DataHolder: a null data type");
    // Both keys must be new, since tables are found by C++ type as well as by name; two types
    // under one name would also read the same file.
    if (datas.count(type->Type()) || TypeOfName(type->Name()))
      throw std::invalid_argument("DataHolder: " + type->Name() + " is registered twice");
    // dataNames owns the type description while the entry keeps a bare pointer to it, so an item
    // must stay in dataNames as long as its entry exists. Its order is also the load order.
    dataNames.push_back(type);
    datas[type->Type()].type = type.get();
  }
}

const DataTableType* DataHolder::TypeOf(std::type_index type) const {
  auto it = datas.find(type);
  return it == datas.end() ? nullptr : it->second.type;
}

// A linear search with exact, case-sensitive comparison.
const DataTableType* DataHolder::TypeOfName(std::string_view className) const {
  for (const auto& type : dataNames)
    if (type->Name() == className) return type.get();
  return nullptr;
}

// emplace ends a former binding of this holder before making the new one.
void DataHolder::BindToContext() { contextBinding_.emplace(this); }

std::shared_ptr<Card> DataHolder::GetCard(int32_t id) const { return GetData<Card>(id); }

std::vector<std::shared_ptr<Card>> DataHolder::GetCards() const {
  const DataTable<Card>* table = TableRef<Card>();
  // The vector is the caller's own, but its pointers lead to the same cards as the table. A table
  // not yet loaded gives an empty list.
  return table ? std::vector<std::shared_ptr<Card>>(table->begin(), table->end())
               : std::vector<std::shared_ptr<Card>>{};
}

int DataHolder::CountOf(std::type_index type) const {
  auto it = datas.find(type);
  if (it == datas.end()) return 0;
  return static_cast<int>(it->second.type->Count(it->second.table.get()));
}

// Numbers are handed out for the whole process and not per holder; the atomic counter keeps two
// threads from getting the same one.
std::size_t DataHolder::NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

// Remembers where a type's entry is, so that later lookups can go by slot number instead of
// searching. A holder that meets slot 5 with three places grows both lists to six, the new ones
// unresolved.
const DataHolder::TableEntry* DataHolder::ResolveSlot(std::size_t slot, std::type_index type) const {
  if (slot >= resolved_.size()) {
    resolved_.resize(slot + 1, false);
    slots_.resize(slot + 1, nullptr);
  }
  auto it = datas.find(type);
  // A miss is remembered as well, as a resolved slot with a null pointer. Types therefore have to
  // be registered before they are first looked up, as the constructor does.
  slots_[slot] = it == datas.end() ? nullptr : &it->second;
  resolved_[slot] = true;
  return slots_[slot];
}

// For callers that need the entry to exist: an unregistered type is a programming error and
// throws, whereas the const lookups report it as null, 0 or false.
DataHolder::TableEntry& DataHolder::EntryFor(std::type_index type) {
  auto it = datas.find(type);
  if (it == datas.end()) throw std::logic_error("DataHolder: not a registered data type");
  return it->second;
}

std::shared_ptr<void>& DataHolder::TableSlot(std::type_index type) {
  TableEntry& entry = EntryFor(type);
  // Gives write access, so a shared table is replaced by a private copy first; otherwise a change
  // made here would show up for every other user of that table. The flag is cleared so that the
  // copy is made only once.
  if (entry.shared) {
    entry.table = entry.type->Copy(entry.table.get());
    entry.shared = false;
  }
  return entry.table;
}

void DataHolder::SetTable(const DataTableType& type, std::shared_ptr<void> table, bool shared) {
  TableEntry& entry = EntryFor(type.Type());
  entry.table = std::move(table);
  // Tests the entry's pointer, because the parameter has been moved from. A null table is not
  // marked shared, so TableSlot will not try to copy it.
  entry.shared = shared && entry.table;
}

bool DataHolder::IsTableShared(std::type_index type) const {
  auto it = datas.find(type);
  return it != datas.end() && it->second.shared;
}

// ---- loading

void DataHolder::Init(bool useDefaultFile) {
  // Runs the same routine as the stepwise load, but to its end within this call, so the caller
  // waits for the whole load.
  Scene::CoroutineUtils::ForceRunWithoutYield(InitCoroutine(useDefaultFile));
}

platform::Routine DataHolder::InitCoroutine(bool useDefaultFiles) {
  // The routine may outlive the caller's reference; a registry owned by a shared pointer stays alive.
  std::shared_ptr<DataHolder> keepAlive = weak_from_this().lock();
  // Those of an earlier load are long gone by now.
  finishedWorkers_->JoinAll();
  // Wall time from here on, so in a stepwise load the frames between the steps are counted too.
  const auto start = std::chrono::steady_clock::now();
  // Must come before the tables, because the records made from them are sized by the language
  // list.
  LoadLanguageFile(useDefaultFiles);
  LoadGameVersionFile(useDefaultFiles);

  // A copy that shares ownership of the types: the references taken from it below stay valid
  // across the yields, even if dataNames changes meanwhile.
  const DataTableTypeList types = dataNames;
  std::vector<FileText> texts(types.size());
  for (std::size_t i = 0; i < types.size(); ++i) {
    // All texts are read before the first parse, one file per step.
    texts[i] = LoadFileWithVersionCheck(types[i]->Name(), useDefaultFiles);
    co_yield nullptr;
  }
  // One parser's memory for every table of the load.
  platform::FastJsonParser parser;
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Lives in the routine's own frame, so its address holds across yields, as the worker needs.
    // Its memory is freed at the end of the round instead of being kept for the whole load.
    FileText text = std::move(texts[i]);
    const DataTableType& type = *types[i];
    if (sharedTables_ && !text.text.empty()) {
      // The key is the name together with the full text, so a table is reused only for the same
      // content, and parsing is skipped altogether.
      if (std::shared_ptr<const void> table = sharedTables_->Find(type.Name(), text.text)) {
        // The cast removes const only to fit the entry's pointer type. The shared flag passed with
        // it is what keeps the table unchanged, as TableSlot copies before giving write access.
        SetTable(type, std::const_pointer_cast<void>(std::move(table)), true);
        co_yield nullptr;
        continue;
      }
    }
    // Parsed a part per frame; an empty text or a failed parse takes the fallbacks in one step.
    std::unique_ptr<DataTableType::StepParse> parse;
    std::string error;
    bool failed = false;
    if (!text.text.empty()) {
      // The parse's start checks the whole text at once: for a large text that runs on a worker
      // while frames go on (it touches only the text and the parser), then the records are made
      // here a part per frame.
      std::future<std::unique_ptr<DataTableType::StepParse>> begun;
      // A text of at most kLoadStepBytes is begun directly on this thread, further down.
      if (text.text.size() > kLoadStepBytes) {
        // Joined here only when the load is dropped before the worker is done with the text.
        struct Worker {
          std::thread thread;
          ~Worker() {
            if (thread.joinable()) thread.join();
          }
        } worker;
        std::promise<std::unique_ptr<DataTableType::StepParse>> promise;
        begun = promise.get_future();
        worker.thread = std::thread([&type, &text, &parser, promise = std::move(promise)]() mutable {
          try {
            // The result or the exception travels through the promise. An exception leaving the
            // thread's function would end the program.
            promise.set_value(type.BeginParse(text.text, &parser));
          } catch (...) {
            promise.set_exception(std::current_exception());
          }
        });
        while (begun.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_yield nullptr;
        // The result is ready, but the thread may still be on its way out, so it is parked and
        // joined at the next load or when the holder is destroyed. After the move worker.thread is
        // no longer joinable and ~Worker does nothing.
        finishedWorkers_->threads.push_back(std::move(worker.thread));
      }
      try {
        // get() rethrows what the worker caught, so a failure is handled the same way whichever
        // thread began the parse.
        parse = begun.valid() ? begun.get() : type.BeginParse(text.text, &parser);
      } catch (const std::exception& e) {
        failed = true;
        error = e.what();
      }
      // A failure in any part abandons the whole table: the entry is set only after the last part,
      // so half-read records do not reach it.
      while (parse && !failed) {
        bool done = false;
        try {
          done = parse->Step(kLoadStepBytes);
        } catch (const std::exception& e) {
          failed = true;
          error = e.what();
        }
        // Leaves before the yield, so finishing or failing does not cost an extra frame here.
        if (done || failed) break;
        co_yield nullptr;
      }
    }
    if (parse && !failed) {
      std::shared_ptr<void> table = parse->Take();
      // With sharing on, the new table is handed to Keep under its name and text, and what Keep
      // returns is stored as shared.
      if (sharedTables_ && table)
        SetTable(type, std::const_pointer_cast<void>(sharedTables_->Keep(type.Name(), text.text, std::move(table))),
                 true);
      else
        SetTable(type, std::move(table));
    } else {
      // Reached for an empty text, a failed parse or a parse that was not started. The error
      // already found is passed along so that the same text is not parsed a second time just to
      // fail again.
      LoadSinglethread(type, text.text, text.isFromDownloadedFile, failed ? &error : nullptr);
    }
    co_yield nullptr;
  }

  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::string line = "[DataHolder]: Init with " + std::to_string(elapsed.count()) + "ms";
  LogInit(line);
  Debug::Log(line);
  // Set only at the very end, so a load that is dropped midway does not count as initialised.
  InitializedSlot().Get() = true;
}

void DataHolder::Reload() {
  // The tables are cleared first because the fallbacks keep an existing table when nothing reads;
  // after this such a type ends up empty instead of with its old records. Downloaded files are not
  // consulted, since Init gets true.
  for (auto& [type, entry] : datas) {
    entry.table = nullptr;
    entry.shared = false;
  }
  Init(true);
}

void DataHolder::Reload(std::string_view key, const platform::Str& data) {
  // A null string goes on while an empty one changes nothing, and so does a name that is not
  // registered. There is no fallback on this path: an error from the parse reaches the caller,
  // with the old table still in place.
  if (!data.IsNull() && data.empty()) return;
  const DataTableType* type = TypeOfName(key);
  if (!type) return;
  LoadData(*type, data.str());
}

// A missing file and a failed read both come back as an empty string, so callers only have to test
// for emptiness.
std::string DataHolder::LoadFile(std::string_view fileName) const {
  try {
    std::optional<std::string> text = LoadTextResource("Data/" + std::string(fileName));
    return text ? std::move(*text) : std::string();
  } catch (const std::exception& e) {
    Debug::LogError("[DataHolder]: Built-in file " + std::string(fileName) + " read error: " + e.what());
    return {};
  }
}

// Picks between the downloaded and the built-in copy and reports which one it was, as that decides
// later whether a fallback is worth trying. With a built-in version of 5, a downloaded version 3
// loses and a downloaded 5 wins.
DataHolder::FileText DataHolder::LoadFileWithVersionCheck(std::string_view fileName, bool useDefaultFiles) const {
  if (useDefaultFiles) return {LoadFile(fileName), false};

  const std::string name = std::string(fileName) + ".txt";
  const std::string path = (fs::path(VersionManifestDownloader::GetLocalDataPath()) / name).string();
  std::error_code ec;
  // The error_code form does not throw on a file system error; the file then counts as absent.
  const bool exists = fs::is_regular_file(path, ec);
  const int32_t local = exists ? VersionManifestDownloader::LocalVersionManifest()->GetVersion(name) : 0;
  std::string builtIn = LoadFile(fileName);

  // If the read fails, the built-in text is returned and marked as not downloaded. It is moved out
  // of builtIn, so this may run only once per call.
  auto readDownloaded = [&]() -> FileText {
    try {
      std::optional<std::string> text = KDR::DataModels::detail::ReadTextFile(path);
      if (!text) throw std::runtime_error("Cannot read '" + path + "': the file is gone");
      return {std::move(*text), true};
    } catch (const std::exception& e) {
      Debug::LogError("[DataHolder]: File " + name + " read error: " + e.what() + ", fallback to default");
      return {std::move(builtIn), false};
    }
  };

  // With no built-in text there is nothing to compare with, so a downloaded file is taken whatever
  // its version.
  if (builtIn.empty()) {
    if (!exists) return {};
    LogInit("[DataHolder]: Load " + name + " from downloaded file (version " + std::to_string(local) + ")");
    return readDownloaded();
  }

  auto defaults = VersionManifestDownloader::DefaultVersionManifest();
  int32_t version = defaults->GetVersion(name);
  // Separates a file listed at version 0 from one that is not listed, which gets -1. A downloaded
  // copy at version 0 or higher is accepted in both cases.
  if (version == 0) version = defaults->ContainsFile(name) ? 0 : -1;

  if (!exists) {
    LogInit("[DataHolder]: Load " + name + " from default (Resources)");
    return {std::move(builtIn), false};
  }
  // Strictly lower: on equal versions the downloaded copy is used.
  if (local < version) {
    LogInit("[DataHolder]: Load " + name + " from default (Resources) - version higher (" + std::to_string(version) +
            " > " + std::to_string(local) + ")");
    return {std::move(builtIn), false};
  }
  LogInit("[DataHolder]: Load " + name + " from downloaded file (version " + std::to_string(local) +
          " >= " + std::to_string(version) + ")");
  return readDownloaded();
}

void DataHolder::LoadLanguage(std::string_view text) {
  // An empty text is no error and leaves the current list as it is.
  if (text.empty()) return;
  platform::List<int32_t> ids = DataModel::Utils::DataUtils::getJsonArray<int32_t>(text);
  // Every record made afterwards gets one entry per language: a list longer than the languages
  // there are is a broken file, not a reason to allocate without bound.
  if (ids.size() > kLanguageCount)
    throw platform::JsonReadError("more than " + std::to_string(kLanguageCount) + " languages");
  // Assigned last, so a text that fails to parse or is too long leaves the former list intact.
  languageIDs = std::move(ids);
}

void DataHolder::ReloadLanguage(int) {}

namespace {

// Reading one file's text with the fallback to the built-in copy when a downloaded one does not
// read. `parse` throws on a text that does not read.
struct FallbackLoad {
  std::string name;
  std::string downloadSuffix;  // after the error of a downloaded text
  std::string outcome;         // what is kept when nothing reads
  std::string bothFailedOutcome;
  std::function<void(const std::string&)> parse;
  // Runs when the built-in text itself failed, or when a downloaded one failed and the built-in
  // copy is empty.
  std::function<void()> whenNothingReads;
  // Runs when the downloaded text failed and the built-in copy then failed as well.
  std::function<void()> whenBothFail;
};

// Makes at most two attempts: the given text, then the built-in copy if the first was a non-empty
// downloaded text. The built-in text comes from a callback, so it is read only when needed. Errors
// derived from std::exception end here in a log line and one of the two outcome callbacks.
void LoadWithFallback(const FallbackLoad& load, const std::string& text, bool isFromDownloadedFile,
                      const std::function<std::string()>& builtInText) {
  try {
    load.parse(text);
    return;
  } catch (const std::exception& e) {
    // An empty downloaded text was never parsed: the error is the built-in file's.
    if (!isFromDownloadedFile || text.empty()) {
      Debug::LogError("[DataHolder]: Deserialize error for " + load.name + " from default file: " + e.what() + ", " +
                      load.outcome);
      load.whenNothingReads();
      return;
    }
    LogError("[DataHolder]: Deserialize error for " + load.name + " from downloaded file: " + e.what() + ", " +
             load.downloadSuffix);
  }
  std::string builtIn = builtInText();
  if (builtIn.empty()) {
    Debug::LogWarning("[DataHolder]: Default file for " + load.name + " is also empty, " + load.outcome);
    load.whenNothingReads();
    return;
  }
  try {
    load.parse(builtIn);
    Debug::Log("[DataHolder]: Successfully loaded " + load.name + " from default file after deserialize error");
  } catch (const std::exception& e) {
    Debug::LogError("[DataHolder]: Fallback to default file also failed for " + load.name + ": " + e.what() + ", " +
                    load.bothFailedOutcome);
    load.whenBothFail();
  }
}

}  // namespace

void DataHolder::LoadLanguageFile(bool useDefaultFiles) {
  const std::string name(kLanguageFile);
  FileText file = LoadFileWithVersionCheck(name, useDefaultFiles);
  // Neither copy reading leaves the default language list rather than stopping the load.
  LoadWithFallback({name, "fallback to default", "loading empty array", "using the default language list",
                    [this](const std::string& text) { LoadLanguage(text); }, [] {},
                    [this] { languageIDs = platform::List<int32_t>(kDefaultLanguageIDs); }},
                   file.text, file.isFromDownloadedFile, [&] { return LoadFile(name); });
}

void DataHolder::LoadGameVersionFile(bool useDefaultFiles) {
  const std::string name(kGameVersionFile);
  FileText file = LoadFileWithVersionCheck(name, useDefaultFiles);
  // Makes a new object rather than resetting the old one, so code that still holds the former
  // pointer sees no change.
  auto fresh = [this] { gameVersion = std::make_shared<GameVersion>(); };
  // Handled before the parse, which expects a JSON object and has nothing to read in an empty
  // text.
  if (file.text.empty()) {
    fresh();
    return;
  }
  LoadWithFallback({name, "fallback to default", "using new GameVersion", "using new GameVersion",
                    [this](const std::string& text) { gameVersion = ParseGameVersion(text); }, fresh, fresh},
                   file.text, file.isFromDownloadedFile, [&] { return LoadFile(name); });
}

// An empty text stands for the built-in file. Unlike LoadSinglethread this does not catch parse
// errors.
void DataHolder::LoadData(const DataTableType& type, const std::string& text) {
  std::string builtIn;
  const std::string* source = &text;
  if (text.empty()) {
    builtIn = LoadFile(type.Name());
    source = &builtIn;
  }
  if (source->empty()) {
    // When the built-in file is empty too, a table already loaded is kept; otherwise an empty one
    // is put in, so the entry is not left null.
    if (!EntryFor(type.Type()).table) SetTable(type, type.NewTable());
    return;
  }
  // Parse runs before SetTable is entered, so if it throws the entry keeps its former table.
  SetTable(type, type.Parse(*source));
}

// The one-step path behind InitCoroutine. For a broken downloaded table it logs the known error,
// parses the built-in copy and, if that fails too, settles for the existing table or an empty one.
void DataHolder::LoadSinglethread(const DataTableType& type, const std::string& text, bool isFromDownloadedFile,
                                  const std::string* firstError) {
  auto keepOrEmpty = [&] {
    if (!EntryFor(type.Type()).table) SetTable(type, type.NewTable());
  };
  LoadWithFallback({type.Name(), "fallback to default (file will be re-downloaded via hash checking)",
                    "loading empty array", "loading empty array",
                    [&](const std::string& t) {
                      // The first call throws the error found earlier instead of parsing again.
                      // Clearing the pointer lets the second call, with the built-in text, really
                      // parse; without that the fallback would fail with the old error.
                      if (firstError) {
                        const std::string error = *firstError;
                        firstError = nullptr;
                        throw platform::JsonReadError(error);
                      }
                      LoadData(type, t);
                    },
                    keepOrEmpty, keepOrEmpty},
                   text, isFromDownloadedFile, [&] { return LoadFile(type.Name()); });
}

// ---- generic access

std::string DataHolder::LowerKey(std::string_view keySearch) { return Culture::ToLower(keySearch); }

// lowerKey must already be lower-cased, as LowerKey does, because only the record's name is
// converted here. An empty key matches any record that is not null; a record without names matches
// no other key.
bool DataHolder::NameMatches(const BaseData* record, const std::string& lowerKey) {
  if (!record) return false;
  if (lowerKey.empty()) return true;
  if (record->languageItem.empty()) return false;
  return Culture::ToLower(record->GetName(0)).find(lowerKey) != std::string::npos;
}

// Compares whole names in the first language, ignoring case, and returns the first match in table
// order. -1 means an unregistered type or no such name.
int DataHolder::IdFromName(std::type_index type, std::string_view n) const {
  auto it = datas.find(type);
  if (it == datas.end()) return -1;
  const std::string wanted = Culture::ToUpper(n);
  const DataTableType& t = *it->second.type;
  const void* table = it->second.table.get();
  for (std::size_t i = 0, count = t.Count(table); i < count; ++i) {
    const BaseData* record = t.At(table, i);
    if (record && Culture::ToUpper(record->GetName(0)) == wanted) return record->id;
  }
  return -1;
}

// Lists matches in table order as position and name: with the key "swo", a record named "Sword" at
// position 3 gives "3_Sword". The number is the place in the table and not the record's id, and
// skipped records leave gaps in the numbering.
std::vector<std::string> DataHolder::NameSearchList(std::type_index type, std::string_view keySearch,
                                                    const std::function<bool(const BaseData&)>& filter) const {
  std::vector<std::string> out;
  auto it = datas.find(type);
  if (it == datas.end()) return out;
  const std::string key = LowerKey(keySearch);
  const DataTableType& t = *it->second.type;
  const void* table = it->second.table.get();
  for (std::size_t i = 0, count = t.Count(table); i < count; ++i) {
    const BaseData* record = t.At(table, i);
    // The name is tested before the filter, so the filter sees only records that match and is not
    // called with a null one. No filter accepts them all.
    if (!NameMatches(record, key) || (filter && !filter(*record))) continue;
    out.push_back(std::to_string(i) + "_" + record->GetName(0).str());
  }
  return out;
}

}  // namespace KDR::DataModels::BaseModels
