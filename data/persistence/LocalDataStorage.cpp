#include "data/persistence/LocalDataStorage.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/log/BattleManagerLog.h"
#include "data/persistence/RecordSnapshot.h"
#include "data/persistence/StoreJournal.h"
#include "data/persistence/StoreKeys.h"
#include "data/persistence/StoreWriter.h"
#include "data/persistence/StoredSecrets.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/Engine.h"
#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

namespace {

using platform::Json;
using Key = StoreWriter::Key;

void LogError(const std::string& text) { BattleManagerLog::Log(BM::GameLogType::Error, "[LocalDataStorage] " + text); }
void LogInfo(const std::string& text) { BattleManagerLog::Log(BM::GameLogType::Info, "[LocalDataStorage] " + text); }

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A deep copy through the record's JSON.
template <class T>
std::shared_ptr<T> DeepCopy(const T& record) {
  Json j;
  platform::JsonWrite(j, record);
  auto copy = std::make_shared<T>();
  platform::JsonRead(j, *copy);
  return copy;
}

// Keeps an unreadable file beside the original, so the next fold does not overwrite what it held.
void KeepUnreadable(const std::string& path) {
  std::error_code ec;
  const std::string aside = path + ".unreadable";
  std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    LogError("Cannot keep a copy of '" + path + "' as '" + aside + "': " + ec.message());
  else
    LogError("A copy of '" + path + "' as it was is kept as '" + aside + "'");
}

// The whole file; none when there is no file. Read in one piece: a journal may run to the size of
// the files, and a text stream would copy it twice.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    if (ec && ec != std::errc::no_such_file_or_directory)
      throw std::runtime_error("Cannot read '" + path + "': " + ec.message());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read '" + path + "': " + std::strerror(errno));
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw std::runtime_error("Cannot read '" + path + "': " + ec.message());
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() != static_cast<std::streamsize>(text.size()))
    throw std::runtime_error("Cannot read '" + path + "': it changed while it was read");
  return text;
}

uint64_t FileBytes(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

enum class FileRead { Missing, Read, Unreadable, Inaccessible };

// Hands each member of the file's JSON object to `onRecord` as the reader reaches it, so the whole
// file is never held as one JSON tree. Unreadable (with an error line and a copy kept) when the file
// is there but does not read as one object; the records handed over before then are to be dropped.
FileRead ReadFamilyFile(const std::string& path,
                        const std::function<void(std::string_view key, platform::FastJsonValue& value)>& onRecord,
                        platform::FastJsonDocument& document, uint64_t* bytes) {
  std::error_code ec;
  if (path.empty()) return FileRead::Missing;
  const auto status = std::filesystem::status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    LogError("Cannot read '" + path + "': " + ec.message());
    return FileRead::Inaccessible;
  }
  if (!std::filesystem::exists(status)) return FileRead::Missing;
  if (!std::filesystem::is_regular_file(status) || ::access(path.c_str(), R_OK) != 0) {
    LogError("Cannot read '" + path +
             "': " + (std::filesystem::is_regular_file(status) ? std::strerror(errno) : "not a file"));
    return FileRead::Inaccessible;
  }
  *bytes = FileBytes(path);
  try {
    document.ReadFile(path, [&](platform::FastJsonValue& root) {
      if (root.GetKind() != platform::FastJsonValue::Kind::Object) throw std::runtime_error("not a JSON object");
      root.ForEachMember(onRecord);
    });
    return FileRead::Read;
  } catch (const std::exception& e) {
    // The reader's texts name the fault, never the file's content, which is player data.
    LogError("Cannot read '" + path + "': " + e.what());
    KeepUnreadable(path);
    return FileRead::Unreadable;
  }
}

// The families in the order the journal names them.
enum FamilyId : std::size_t {
  kAccounts,
  kCharacters,
  kClans,
  kAuctions,
  kWallets,
  kOrders,
  kMails,
  kArenas,
  kLeaderboards,
  kWalletTransactions,
  kGameEvents,
  kFamilyCount
};

// A family's stored value and how it goes to and from its JSON text: records by pointer, mails as
// the JSON text of their object.
template <class V>
struct Value;
template <class T>
struct Value<std::shared_ptr<T>> {
  static std::shared_ptr<T> Read(platform::FastJsonValue& json) {
    std::shared_ptr<T> record;
    platform::FastJsonRead(json, record);
    return record;
  }
  static std::string Text(const std::shared_ptr<T>& record) {
    if (!record) return std::string(StoreJournal::kRemoved);
    Json j;
    platform::JsonWrite(j, *record);
    return Dump(j);
  }
  // The work that makes the record's text on the writer's thread, from a copy taken now; empty
  // when no such copy can be taken (the text is then made at once).
  static std::function<std::string()> LaterText(const std::shared_ptr<T>& record) {
    if (!record) return {};
    std::shared_ptr<const T> copy = RecordSnapshot(*record);
    if (!copy) return {};
    return [copy = std::move(copy)] {
      Json j;
      platform::JsonWrite(j, *copy);
      return Dump(j);
    };
  }
};
template <>
struct Value<std::string> {
  static std::string Read(platform::FastJsonValue& json) {
    if (json.GetKind() != platform::FastJsonValue::Kind::Object) throw std::runtime_error("not a JSON object");
    return Dump(json.ToJson());
  }
  static std::string Text(const std::string& text) { return text; }
  static std::function<std::string()> LaterText(const std::string&) { return {}; }
};

struct FamilyState {
  FamilyId id = kAccounts;
  std::string saveType;  // the name save reports and the journal carry
  std::string path;
  std::string legacyJournal;
  bool loaded = false;
  // The file is there but could not be opened: saves are refused until a load succeeds, since a
  // fold would replace what it holds.
  bool blocked = false;
  // For the next fold: the file did not read (a copy is kept aside), or some of its records did not.
  bool startEmpty = false;
  std::set<std::string> dropKeys;
  uint64_t fileBytes = 0;
  uint64_t legacyBytes = 0;
  // The journals' records of this family, kept from their one read until the family loads.
  std::vector<std::pair<std::string, std::string>> journalled;
};

template <class V>
struct Family : FamilyState {
  std::map<std::string, V, std::less<>> table;
};

// What one commit holds, from its first save to its completion.
struct Batch {
  uint64_t id = 0;
  std::vector<StoreWriter::Entry> entries;
  std::vector<Key> keys;
  std::map<std::string, int32_t> counts;  // records per family, for the save reports
  std::vector<IDataStorage::CommitDone> dones;
  bool refused = false;  // a save in it was refused (its family's file cannot be read)
};

void Merge(CommitOutcome& into, const CommitOutcome& from) {
  into.stored = into.stored && from.stored;
  auto add = [](auto& a, const auto& b) { a.insert(a.end(), b.begin(), b.end()); };
  add(into.accounts, from.accounts);
  add(into.characters, from.characters);
  add(into.clans, from.clans);
  add(into.wallets, from.wallets);
  add(into.orders, from.orders);
  add(into.auctions, from.auctions);
  add(into.mails, from.mails);
  add(into.leaderboards, from.leaderboards);
}

}  // namespace

struct LocalDataStorage::Tables {
  Options options;
  Family<std::shared_ptr<BM::AccountInfo>> accounts;
  Family<std::shared_ptr<BM::CharacterData>> characters;
  Family<std::shared_ptr<BM::ClanData>> clans;
  Family<std::shared_ptr<BM::AuctionData>> auctions;
  Family<std::shared_ptr<BM::WalletData>> wallets;
  Family<std::shared_ptr<BM::OrderData>> orders;
  Family<std::string> mails;                      // id -> the mail's JSON text
  Family<std::shared_ptr<BM::ArenaData>> arenas;  // a running arena's state, by its record id
  Family<std::shared_ptr<BM::LeaderboardEntry>> leaderboards;
  // By the store's running number, zero-padded so that the keys' order is the order saved.
  Family<std::shared_ptr<BM::WalletTransactionData>> walletTransactions;
  uint64_t nextTransaction = 0;  // 0: not yet taken from the stored keys
  Family<std::shared_ptr<::GameEventData>> gameEvents;
  std::unique_ptr<StoreWriter> writer;

  // The journals, read once before the first load or save.
  bool journalsRead = false;
  uint64_t journalBytes = 0;  // the live journal's whole commits
  uint64_t foldingBytes = 0;  // the journal aside, until a fold has taken it in

  Batch staged;
  std::deque<Batch> inFlight;
  uint64_t nextId = 0;

  // After a failed write: the records to read back, the completions that wait for them.
  bool failing = false;
  bool restoring = false;
  std::vector<Key> roundKeys, nextKeys;
  std::vector<IDataStorage::CommitDone> roundDones, nextDones;
  std::string lastFailure;  // logged once until a write succeeds again
  // Without group commit: how the saves since the last Commit went.
  CommitOutcome sinceCommit;

  bool folding = false;
  std::string lastFoldFailure;
  uint64_t foldRetryBytes = 0;  // after a failed fold: the journal's size at which to try again

  FamilyState* Families(std::size_t i) {
    switch (i) {
      case kAccounts: return &accounts;
      case kCharacters: return &characters;
      case kClans: return &clans;
      case kAuctions: return &auctions;
      case kWallets: return &wallets;
      case kOrders: return &orders;
      case kArenas: return &arenas;
      case kLeaderboards: return &leaderboards;
      case kWalletTransactions: return &walletTransactions;
      case kGameEvents: return &gameEvents;
      default: return &mails;
    }
  }
  FamilyState* Named(std::string_view name) {
    for (std::size_t i = 0; i < kFamilyCount; ++i)
      if (Families(i)->saveType == name) return Families(i);
    return nullptr;
  }

  // What is gathered still goes to the disk; nobody is left to hear how it went.
  ~Tables() {
    if (!writer) return;
    try {
      ShipStaged();
      writer->Wait();
    } catch (const std::exception& e) {
      LogError(std::string("The last saves could not be finished: ") + e.what());
    }
  }

  // ---- reading

  // The journals, once: their records wait in each family's list until it loads. A commit cut short
  // at the end of the live journal is cut off, so later commits start on a line of their own.
  bool ReadJournals() {
    if (journalsRead) return true;
    const std::string live = writer->JournalPath();
    const std::string aside = writer->FoldingPath();
    try {
      for (const std::string* path : {&aside, &live}) {
        const std::optional<std::string> text = ReadWholeFile(*path);
        if (!text) continue;
        const StoreJournal::Read read = StoreJournal::ReadText(*text);
        for (const auto& entry : read.entries)
          if (FamilyState* family = Named(entry.family)) family->journalled.emplace_back(entry.key, entry.value);
        for (std::size_t line : read.damagedLines)
          LogError("Skipping line " + std::to_string(line) + " of '" + *path + "': it does not read");
        if (!read.damagedLines.empty()) KeepUnreadable(*path);
        if (path == &aside) {
          foldingBytes = text->size();
          continue;
        }
        journalBytes = read.wholeBytes;
        if (read.torn) {
          LogError("Ignoring the unfinished last commit of '" + *path + "' (a save cut short)");
          options.files->OpenForAppend(*path)->Truncate(read.wholeBytes);
        }
      }
    } catch (const std::exception& e) {
      LogError(std::string("Cannot read the journal: ") + e.what());
      for (std::size_t i = 0; i < kFamilyCount; ++i) Families(i)->journalled.clear();
      return false;
    }
    journalsRead = true;
    return true;
  }

  // Replaces the table with the file's records, then the journals'. A record that does not read is
  // skipped with an error line and its source is kept aside, so nothing it held is lost.
  template <class V>
  void Load(Family<V>& family) {
    family.loaded = true;
    if (!ReadJournals()) {
      family.blocked = true, family.loaded = false;
      return;
    }
    decltype(family.table) fresh;
    bool skipped = false;
    platform::FastJsonDocument document;
    auto take = [&](const std::string& from, std::string_view key, platform::FastJsonValue& value) {
      if (value.GetKind() == platform::FastJsonValue::Kind::Null) {
        fresh.erase(std::string(key));
        return;
      }
      V read;
      try {
        read = Value<V>::Read(value);
      } catch (const platform::JsonTextError&) {
        throw;  // the text itself does not read: the whole file is unreadable
      } catch (const std::exception&) {
        // The reason may quote the record's values.
        LogError("Skipping the record '" + std::string(key) + "' of '" + from + "': it does not read as a record");
        skipped = true;
        return;
      }
      fresh.insert_or_assign(std::string(key), std::move(read));
    };
    uint64_t bytes = 0;
    std::set<std::string> dropped;
    const FileRead read = ReadFamilyFile(
        family.path,
        [&](std::string_view key, platform::FastJsonValue& value) {
          const bool before = skipped;
          take(family.path, key, value);
          if (skipped && !before) dropped.insert(std::string(key)), skipped = false;
        },
        document, &bytes);
    family.blocked = read == FileRead::Inaccessible;
    if (family.blocked) {
      family.loaded = false;  // the next use tries again
      return;
    }
    // Without a file to start from, what is held stays, and the journals' saves go over it.
    if (read != FileRead::Read) fresh = family.table;
    if (!dropped.empty()) KeepUnreadable(family.path);
    family.fileBytes = read == FileRead::Read ? bytes : 0;
    family.startEmpty = read == FileRead::Unreadable;
    family.dropKeys = std::move(dropped);
    // The records of the older journal, then of the store's journals, newest last.
    try {
      if (std::optional<std::string> text = ReadWholeFile(family.legacyJournal)) {
        family.legacyBytes = text->size();
        const StoreJournal::Read legacy = StoreJournal::ReadFamilyText(*text, family.saveType);
        for (std::size_t line : legacy.damagedLines)
          LogError("Skipping entry " + std::to_string(line) + " of '" + family.legacyJournal + "': it does not read");
        for (const auto& entry : legacy.entries)
          ReadEntry(document, family.legacyJournal, entry.key, entry.value, take);
        if (!legacy.damagedLines.empty() || skipped) KeepUnreadable(family.legacyJournal);
        skipped = false;
      }
    } catch (const std::exception& e) {
      LogError(e.what());
    }
    const std::string journal = writer->JournalPath();
    for (const auto& [key, value] : family.journalled) ReadEntry(document, journal, key, value, take);
    if (skipped) KeepUnreadable(journal);
    family.journalled.clear();
    family.table = std::move(fresh);
  }

  template <class Take>
  static void ReadEntry(platform::FastJsonDocument& document, const std::string& from, std::string_view key,
                        std::string_view text, Take& take) {
    try {
      document.Read(text, [&](platform::FastJsonValue& value) { take(from, key, value); });
    } catch (const std::exception&) {
      LogError("Skipping the record '" + std::string(key) + "' of '" + from + "': it does not read");
    }
  }

  // A save folds nothing in, but a family touched before its start-up load first takes in what its
  // files hold; otherwise a later fold would drop every record not handed in.
  template <class V>
  Family<V>& Ready(Family<V>& family) {
    if (!family.loaded) Load(family);
    return family;
  }
  void ReadyAll() {
    Ready(accounts), Ready(characters), Ready(clans), Ready(auctions), Ready(wallets), Ready(orders), Ready(mails),
        Ready(arenas), Ready(leaderboards), Ready(walletTransactions), Ready(gameEvents);
  }

  // ---- saving

  void Report(const std::string& saveType, int32_t count, bool success) {
    if (options.onSaveComplete) options.onSaveComplete(saveType, count, success);
  }

  bool Refused(const FamilyState& family, int32_t count) {
    if (!family.blocked) return false;
    LogError("Not saving " + family.saveType + ": '" + family.path +
             "' could not be read, and a fold would replace what it holds");
    Report(family.saveType, count, false);
    staged.refused = true;
    if (!options.groupCommit) sinceCommit.stored = false;
    return true;
  }

  // The record goes into the table (seen by look-ups at once) and into the commit being gathered.
  // Its JSON text is made on the writer's thread where a copy of it can be taken (the caller goes
  // on changing the record it handed in), else now.
  template <class V>
  void Put(Family<V>& family, const std::string& key, V value) {
    StoreWriter::Entry entry{family.saveType, key, {}, Value<V>::LaterText(value)};
    if (!entry.makeText) entry.text = Value<V>::Text(value);
    staged.entries.push_back(std::move(entry));
    staged.keys.push_back({family.saveType, key});
    ++staged.counts[family.saveType];
    family.table[key] = std::move(value);
  }

  // One save call of a family that stores nothing unkeyed: each record goes in under the key `keyOf`
  // gives it (none for an empty key) as `valueOf` makes it; a call that stores nothing writes nothing.
  template <class V, class List, class KeyOf, class ValueOf>
  void SaveEach(Family<V>& family, const List& records, KeyOf keyOf, ValueOf valueOf) {
    if (records.empty()) return;
    Ready(family);
    if (Refused(family, static_cast<int32_t>(records.size()))) return;
    int32_t count = 0;
    for (const auto& record : records) {
      if (!record) continue;
      const std::string key = keyOf(*record);
      if (key.empty()) continue;
      Put(family, key, valueOf(*record));
      ++count;
    }
    if (count > 0) EndSave(family, count);
  }

  // The record under the key leaves the table and, with the commit being gathered, the files.
  template <class V>
  void Remove(Family<V>& family, const std::string& key) {
    staged.entries.push_back({family.saveType, key, std::string(StoreJournal::kRemoved), {}});
    staged.keys.push_back({family.saveType, key});
    ++staged.counts[family.saveType];
    family.table.erase(key);
  }

  // The key of the next wallet transaction.
  std::string NextTransactionKey() {
    if (nextTransaction == 0) {
      nextTransaction = 1;
      const auto& table = walletTransactions.table;
      if (!table.empty()) {
        uint64_t last = 0;
        if (std::sscanf(table.rbegin()->first.c_str(), "%" SCNu64, &last) == 1) nextTransaction = last + 1;
      }
    }
    char text[24];
    std::snprintf(text, sizeof text, "%020" PRIu64, nextTransaction++);
    return text;
  }

  // The end of one save call: without group commit its commit is written now.
  void EndSave(const FamilyState& family, int32_t count) {
    if (count == 0) {
      // Nothing to store; reported all the same.
      Report(family.saveType, 0, true);
      return;
    }
    if (options.groupCommit) return;
    ShipStaged();
    RunCompletions();
  }

  void ShipStaged() {
    if (staged.keys.empty()) return;
    if (!ReadJournals()) {
      // Nothing can be added to a journal that did not read.
      Batch batch = std::exchange(staged, {});
      for (const auto& [type, count] : batch.counts) Report(type, count, false);
      FailWithoutWrite(std::move(batch), "the journal could not be read");
      return;
    }
    staged.id = ++nextId;
    Batch& batch = inFlight.emplace_back(std::exchange(staged, {}));
    writer->Commit(batch.id, std::move(batch.entries));
  }

  void Commit(IDataStorage::CommitDone done) {
    if (!options.groupCommit) {
      CommitOutcome outcome = std::exchange(sinceCommit, {});
      if (done) done(outcome);
      return;
    }
    if (failing) {
      // Made on top of what failed: it fails too, and its records are read back.
      Batch batch = std::exchange(staged, {});
      for (const auto& [type, count] : batch.counts) Report(type, count, false);
      nextKeys.insert(nextKeys.end(), batch.keys.begin(), batch.keys.end());
      if (done) nextDones.push_back(std::move(done));
      if (!restoring) StartRestore();
      return;
    }
    if (!staged.keys.empty()) {
      if (done) staged.dones.push_back(std::move(done));
      ShipStaged();
    } else if (!inFlight.empty()) {
      if (done) inFlight.back().dones.push_back(std::move(done));
      inFlight.back().refused = inFlight.back().refused || staged.refused;
      staged.refused = false;
    } else {
      CommitOutcome outcome;
      outcome.stored = !std::exchange(staged.refused, false);
      if (done) done(outcome);
    }
  }

  void FailWithoutWrite(Batch batch, const std::string& why) {
    LogFailure(why);
    if (!options.groupCommit) sinceCommit.stored = false;
    CommitOutcome outcome;
    outcome.stored = false;
    for (auto& done : batch.dones)
      if (done) done(outcome);
  }

  void LogFailure(const std::string& error) {
    if (error == lastFailure) return;
    lastFailure = error;
    LogError("Saving failed; nothing of it is stored, and the records it touched are read back as stored: " + error);
  }

  // ---- completions

  void RunCompletions() {
    for (;;) {
      std::vector<StoreWriter::Done> done = writer->TakeDone();
      if (done.empty()) return;
      for (auto& d : done) {
        if (auto* commit = std::get_if<StoreWriter::CommitDone>(&d))
          OnCommitDone(*commit);
        else if (auto* restore = std::get_if<StoreWriter::RestoreDone>(&d))
          OnRestoreDone(*restore);
        else
          OnFoldDone(std::get<StoreWriter::FoldDone>(d));
      }
    }
  }

  void OnCommitDone(const StoreWriter::CommitDone& commit) {
    if (inFlight.empty() || inFlight.front().id != commit.id) return;
    Batch batch = std::move(inFlight.front());
    inFlight.pop_front();
    if (commit.stored && !failing) {
      journalBytes = commit.journalBytes;
      if (!lastFailure.empty()) {
        lastFailure.clear();
        LogInfo("Saves are stored again");
      }
      for (const auto& [type, count] : batch.counts) Report(type, count, true);
      CommitOutcome outcome;
      outcome.stored = !batch.refused;
      if (!options.groupCommit && batch.refused) sinceCommit.stored = false;
      for (auto& done : batch.dones)
        if (done) done(outcome);
      MaybeFold();
      return;
    }
    for (const auto& [type, count] : batch.counts) Report(type, count, false);
    if (!failing) {
      LogFailure(commit.error.empty() ? "the write failed" : commit.error);
      failing = true;
      // This commit, every one after it and what is being gathered: all made on top of it.
      roundKeys = batch.keys;
      for (const Batch& later : inFlight) roundKeys.insert(roundKeys.end(), later.keys.begin(), later.keys.end());
      Batch gathering = std::exchange(staged, {});
      for (const auto& [type, count] : gathering.counts) Report(type, count, false);
      roundKeys.insert(roundKeys.end(), gathering.keys.begin(), gathering.keys.end());
      roundDones = std::move(batch.dones);
      restoring = true;
      writer->Restore(++nextId, roundKeys);
      return;
    }
    for (auto& done : batch.dones) roundDones.push_back(std::move(done));
  }

  void StartRestore() {
    roundKeys = std::exchange(nextKeys, {});
    for (auto& done : nextDones) roundDones.push_back(std::move(done));
    nextDones.clear();
    restoring = true;
    writer->Restore(++nextId, roundKeys);
  }

  // The records read back take the place of what the tables hold; the completions that waited hear
  // of the failure with them.
  void OnRestoreDone(const StoreWriter::RestoreDone& restore) {
    restoring = false;
    CommitOutcome outcome;
    outcome.stored = false;
    if (!restore.read) {
      LogError("Cannot read back the records of a failed save; they stay as they were: " + restore.error);
      // Tried again with the next commit.
      nextKeys.insert(nextKeys.end(), roundKeys.begin(), roundKeys.end());
    } else {
      for (const auto& [key, text] : restore.texts) PutBack(key, text, outcome);
    }
    roundKeys.clear();
    if (!options.groupCommit) Merge(sinceCommit, outcome);
    std::vector<IDataStorage::CommitDone> dones = std::exchange(roundDones, {});
    for (auto& done : dones)
      if (done) done(outcome);
    if (!restore.read) return;
    if (!nextKeys.empty()) {
      StartRestore();
      return;
    }
    dones = std::exchange(nextDones, {});
    for (auto& done : dones)
      if (done) done(outcome);
    failing = false;
  }

  void PutBack(const Key& key, const std::optional<std::string>& text, CommitOutcome& outcome) {
    auto put = [&](auto& family, auto& list) {
      using V = typename std::decay_t<decltype(family.table)>::mapped_type;
      std::optional<V> value;
      if (text && *text != StoreJournal::kRemoved) {
        try {
          platform::FastJsonDocument document;
          document.Read(*text, [&](platform::FastJsonValue& json) { value = Value<V>::Read(json); });
        } catch (const std::exception&) {
          LogError("The stored record '" + key.key + "' of " + family.saveType + " does not read; it is taken as none");
          value.reset();
        }
      }
      if (value)
        family.table[key.key] = *value;
      else
        family.table.erase(key.key);
      if constexpr (std::is_same_v<V, std::string>)
        list.emplace_back(key.key, value);
      else
        list.emplace_back(key.key, value ? *value : nullptr);
    };
    if (key.family == accounts.saveType) put(accounts, outcome.accounts);
    if (key.family == characters.saveType) put(characters, outcome.characters);
    if (key.family == clans.saveType) put(clans, outcome.clans);
    if (key.family == wallets.saveType) put(wallets, outcome.wallets);
    if (key.family == orders.saveType) put(orders, outcome.orders);
    if (key.family == auctions.saveType) put(auctions, outcome.auctions);
    if (key.family == mails.saveType) put(mails, outcome.mails);
    if (key.family == leaderboards.saveType) put(leaderboards, outcome.leaderboards);
    // Nobody keeps a table of these to put back: the arenas and the event manager hold their own
    // state and save it again, and a transaction goes with the wallet change it records.
    std::vector<std::pair<std::string, std::shared_ptr<BM::ArenaData>>> arenasBack;
    if (key.family == arenas.saveType) put(arenas, arenasBack);
    std::vector<std::pair<std::string, std::shared_ptr<BM::WalletTransactionData>>> transactionsBack;
    if (key.family == walletTransactions.saveType) put(walletTransactions, transactionsBack);
    std::vector<std::pair<std::string, std::shared_ptr<::GameEventData>>> eventsBack;
    if (key.family == gameEvents.saveType) put(gameEvents, eventsBack);
  }

  void FinishWrites() {
    do {
      writer->Wait();
      RunCompletions();
    } while (writer->Busy());
  }

  // ---- folding

  uint64_t FileTotal() {
    uint64_t total = 0;
    for (std::size_t i = 0; i < kFamilyCount; ++i) total += Families(i)->fileBytes;
    return total;
  }
  uint64_t JournalTotal() {
    uint64_t total = journalBytes + foldingBytes;
    for (std::size_t i = 0; i < kFamilyCount; ++i) total += Families(i)->legacyBytes;
    return total;
  }

  // Once the journals outgrow the files, the fold is paid for by as many bytes of saves.
  void MaybeFold() {
    if (folding || failing) return;
    const uint64_t journal = JournalTotal();
    if (journal <= std::max(options.journalBytes, FileTotal()) || journal < foldRetryBytes) return;
    StartFold();
  }

  void StartFold() {
    if (folding || failing) return;
    // Every family's files are read before their journals can go.
    ReadyAll();
    std::vector<StoreWriter::FoldFamily> how;
    for (std::size_t i = 0; i < kFamilyCount; ++i) {
      FamilyState& family = *Families(i);
      if (family.blocked) {
        FoldFailed("'" + family.path + "' cannot be read");
        return;
      }
      how.push_back({family.saveType, family.startEmpty, family.dropKeys});
    }
    folding = true;
    if (foldingBytes == 0) foldingBytes = std::exchange(journalBytes, 0);
    writer->Fold(std::move(how));
  }

  void FoldFailed(const std::string& error) {
    foldRetryBytes = JournalTotal() + options.journalBytes;
    if (error == lastFoldFailure) return;
    lastFoldFailure = error;
    LogError("Cannot fold the journal into the files; it is kept and loads as before: " + error);
  }

  void OnFoldDone(const StoreWriter::FoldDone& fold) {
    folding = false;
    foldingBytes = FileBytes(writer->FoldingPath());
    if (!fold.folded) {
      FoldFailed(fold.error);
      return;
    }
    lastFoldFailure.clear();
    foldRetryBytes = 0;
    for (std::size_t i = 0; i < kFamilyCount; ++i) {
      FamilyState& family = *Families(i);
      family.legacyBytes = 0;
      for (const auto& [name, bytes] : fold.fileBytes)
        if (name == family.saveType) {
          family.fileBytes = bytes;
          family.startEmpty = false;
          family.dropKeys.clear();
        }
    }
  }

  // ---- secrets

  std::optional<StoredSecrets> secrets;
  template <class R>
  auto Protected(const R& record) {
    if (!secrets) secrets.emplace(options.secretIterations);
    return secrets->Protected(record);
  }
};

LocalDataStorage::LocalDataStorage() : LocalDataStorage(Options{}) {}

LocalDataStorage::LocalDataStorage(Options options) : tables_(std::make_unique<Tables>()) {
  if (options.folder.empty()) options.folder = platform::Application::persistentDataPath();
  if (!options.files) options.files = StoreFiles::Disk();
  tables_->options = std::move(options);
  Tables& t = *tables_;
  std::vector<StoreWriter::Family> files;
  // Each family's file in the data folder, with its older journal beside it.
  auto place = [&](FamilyState& family, FamilyId id, const char* saveType, std::string_view fileName) {
    family.id = id;
    family.saveType = saveType;
    family.path = PathOf(fileName);
    family.legacyJournal = family.path + std::string(JOURNAL_SUFFIX);
    files.push_back({family.saveType, family.path, family.legacyJournal});
  };
  place(t.accounts, kAccounts, "accounts", ACCOUNT_FILE_PATH);
  place(t.characters, kCharacters, "characters", CHARACTER_FILE_PATH);
  place(t.clans, kClans, "clans", CLAN_FILE_PATH);
  place(t.auctions, kAuctions, "auctions", AUCTION_FILE_PATH);
  place(t.wallets, kWallets, "wallets", WALLET_FILE_PATH);
  place(t.orders, kOrders, "orders", ORDER_FILE_PATH);
  place(t.mails, kMails, "mails", MAIL_FILE_PATH);
  place(t.arenas, kArenas, "arenas", ARENA_FILE_PATH);
  place(t.leaderboards, kLeaderboards, "leaderboards", LEADERBOARD_FILE_PATH);
  place(t.walletTransactions, kWalletTransactions, "walletTransactions", WALLET_TRANSACTION_FILE_PATH);
  place(t.gameEvents, kGameEvents, "gameEvents", GAME_EVENT_FILE_PATH);
  t.writer = std::make_unique<StoreWriter>(t.options.files, t.options.folder, std::move(files), t.options.groupCommit);
}

LocalDataStorage::~LocalDataStorage() = default;

std::string LocalDataStorage::PathOf(std::string_view fileName) const {
  const std::string& folder = tables_->options.folder;
  if (folder.empty()) return std::string(fileName);
  return (std::filesystem::path(folder) / std::string(fileName)).string();
}

void LocalDataStorage::SetSaveCompleteCallback(SaveCompleteCallback callback) {
  tables_->options.onSaveComplete = std::move(callback);
}

void LocalDataStorage::ConnectDatabase(const std::function<void()>& onConnected) {
  if (onConnected) onConnected();
}

// ---- commits

void LocalDataStorage::Commit(CommitDone done) { tables_->Commit(std::move(done)); }
void LocalDataStorage::RunCompletions() { tables_->RunCompletions(); }
void LocalDataStorage::WaitForWrites() { tables_->FinishWrites(); }
void LocalDataStorage::Compact() {
  tables_->StartFold();
  if (!tables_->options.groupCommit) tables_->RunCompletions();
}
bool LocalDataStorage::IsCompacting() const { return tables_->folding; }

// ---- saves

void LocalDataStorage::SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) {
  Tables& t = *tables_;
  auto& family = t.Ready(t.characters);
  if (t.Refused(family, static_cast<int32_t>(characterDatas.size()))) return;
  int32_t count = 0;
  for (const auto& character : characterDatas) {
    if (!character || character->id.empty()) continue;
    t.Put(family, character->id.str(), t.Protected(character));
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool) {
  if (!characterData) return;
  SaveCharacters({characterData});
}

void LocalDataStorage::SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) {
  if (accountInfos.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.accounts);
  if (t.Refused(family, static_cast<int32_t>(accountInfos.size()))) return;
  int32_t count = 0;
  for (const auto& account : accountInfos) {
    if (!account) continue;
    t.Put(family, account->username.str(), t.Protected(*account));
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveClans(const RecordList<BM::ClanData>& clanDatas) {
  if (clanDatas.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.clans);
  if (t.Refused(family, static_cast<int32_t>(clanDatas.size()))) return;
  int32_t count = 0;
  for (const auto& clan : clanDatas) {
    if (!clan) continue;
    t.Put(family, clan->clanName.str(), DeepCopy(*clan));
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveWallets(const RecordList<BM::WalletData>& wallets) {
  if (wallets.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.wallets);
  if (t.Refused(family, static_cast<int32_t>(wallets.size()))) return;
  int32_t count = 0;
  for (const auto& wallet : wallets) {
    if (!wallet || wallet->userName.empty()) continue;
    t.Put(family, wallet->userName.str(), t.Protected(*wallet));
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveOrders(const RecordList<BM::OrderData>& orders) {
  if (orders.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.orders);
  if (t.Refused(family, static_cast<int32_t>(orders.size()))) return;
  int32_t count = 0;
  for (const auto& order : orders) {
    if (!order || order->id.empty()) continue;
    t.Put(family, order->id.str(), order);
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveAuctions(const RecordList<BM::AuctionData>& auctions) {
  if (auctions.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.auctions);
  if (t.Refused(family, static_cast<int32_t>(auctions.size()))) return;
  int32_t count = 0;
  for (const auto& auction : auctions) {
    if (!auction) continue;
    t.Put(family, auction->id.str(), auction);
    ++count;
  }
  t.EndSave(family, count);
}

void LocalDataStorage::SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) {
  if (mails.empty()) return;
  Tables& t = *tables_;
  auto& family = t.Ready(t.mails);
  if (t.Refused(family, static_cast<int32_t>(mails.size()))) return;
  int32_t count = 0;
  for (const auto& mail : mails) {
    if (!mail) continue;
    auto keyed = KeyMail(*mail);
    if (!keyed) {
      LogError("A mail without an id is not saved");
      continue;
    }
    t.Put(family, std::move(keyed->key), std::move(keyed->text));
    ++count;
  }
  if (count > 0) t.EndSave(family, count);
}

// An arena's state, an event's progress and the item a transaction names go on changing in their
// holders' hands: the store keeps a copy of what was saved.
void LocalDataStorage::SaveArenaTransactions(const RecordList<BM::ArenaData>& arenaTransactions) {
  tables_->SaveEach(
      tables_->arenas, arenaTransactions, [](const BM::ArenaData& a) { return a.id.str(); }, DeepCopy<BM::ArenaData>);
}

void LocalDataStorage::SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& walletTransactions) {
  Tables& t = *tables_;
  t.SaveEach(
      t.walletTransactions, walletTransactions,
      [&t](const BM::WalletTransactionData&) { return t.NextTransactionKey(); }, DeepCopy<BM::WalletTransactionData>);
}

void LocalDataStorage::SaveEventTransactions(const RecordList<::GameEventData>& eventTransactions) {
  tables_->SaveEach(
      tables_->gameEvents, eventTransactions, [](const ::GameEventData& e) { return e.id.str(); },
      DeepCopy<::GameEventData>);
}

void LocalDataStorage::SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& entry, bool useTransaction) {
  if (!entry) return;
  SaveLeaderboardEntries({entry}, useTransaction);
}

void LocalDataStorage::SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& entries, bool) {
  tables_->SaveEach(tables_->leaderboards, entries, LeaderboardKey,
                    [](const BM::LeaderboardEntry& e) { return std::make_shared<BM::LeaderboardEntry>(e); });
}

void LocalDataStorage::ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) {
  Tables& t = *tables_;
  auto& family = t.Ready(t.leaderboards);
  std::vector<std::string> keys;
  for (const auto& [key, entry] : family.table)
    if (entry && entry->gameEvent == gameEventConfigId && entry->seasonId == seasonId) keys.push_back(key);
  if (keys.empty() || t.Refused(family, static_cast<int32_t>(keys.size()))) return;
  for (const std::string& key : keys) t.Remove(family, key);
  t.EndSave(family, static_cast<int32_t>(keys.size()));
}

RecordList<BM::LeaderboardEntry> LocalDataStorage::GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId,
                                                                  int32_t limit) {
  std::vector<std::shared_ptr<BM::LeaderboardEntry>> board;
  for (const auto& [key, entry] : tables_->Ready(tables_->leaderboards).table)
    if (entry && entry->gameEvent == gameEventConfigId && entry->seasonId == seasonId)
      board.push_back(std::make_shared<BM::LeaderboardEntry>(*entry));
  std::stable_sort(board.begin(), board.end(), [](const auto& a, const auto& b) {
    if (a->score != b->score) return a->score > b->score;
    return a->username.str() < b->username.str();
  });
  if (limit > 0 && board.size() > static_cast<std::size_t>(limit)) board.resize(static_cast<std::size_t>(limit));
  return RecordList<BM::LeaderboardEntry>(std::move(board));
}

int32_t LocalDataStorage::GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId, int32_t seasonId) {
  const RecordList<BM::LeaderboardEntry> board = GetLeaderboard(gameEventConfigId, seasonId, 0);
  for (std::size_t i = 0; i < board.size(); ++i)
    if (board[i]->username.str() == username) return static_cast<int32_t>(i + 1);
  return -1;
}

RecordList<BM::LeaderboardEntry> LocalDataStorage::GetLeaderboardEntriesOf(std::string_view username,
                                                                           int32_t seasonId) {
  RecordList<BM::LeaderboardEntry> found;
  for (const auto& [key, entry] : tables_->Ready(tables_->leaderboards).table)
    if (entry && entry->seasonId == seasonId && entry->username.str() == username)
      found.push_back(std::make_shared<BM::LeaderboardEntry>(*entry));
  return found;
}

void LocalDataStorage::LoadAllLeaderboardEntries(int32_t seasonId,
                                                 const LoadCallback<BM::LeaderboardEntry>& onLoadComplete) {
  RecordList<BM::LeaderboardEntry> loaded;
  for (const auto& [key, entry] : tables_->Ready(tables_->leaderboards).table)
    if (entry && entry->seasonId == seasonId) loaded.push_back(std::make_shared<BM::LeaderboardEntry>(*entry));
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

RecordList<BM::WalletTransactionData> LocalDataStorage::GetWalletTransaction(std::string_view username) {
  RecordList<BM::WalletTransactionData> out;
  if (username.empty()) return out;
  for (const auto& [key, transaction] : tables_->Ready(tables_->walletTransactions).table)
    if (transaction && (transaction->sender.str() == username || transaction->receiver.str() == username))
      out.push_back(transaction);
  return out;
}

JsonTexts LocalDataStorage::GetAllGameEvents() {
  JsonTexts out;
  for (const auto& [id, gameEvent] : tables_->Ready(tables_->gameEvents).table)
    if (gameEvent) out.push_back(Value<std::shared_ptr<::GameEventData>>::Text(gameEvent));
  return out;
}

RecordList<BM::ArenaData> LocalDataStorage::GetActiveArena() {
  RecordList<BM::ArenaData> out;
  for (const auto& [id, arena] : tables_->Ready(tables_->arenas).table)
    if (arena) out.push_back(DeepCopy(*arena));
  return out;
}

// ---- loads

namespace {

template <class V, class Fn>
void HandOver(const std::map<std::string, V, std::less<>>& table, const Fn& onLoadComplete) {
  RecordList<typename V::element_type> loaded;
  loaded.reserve(table.size());
  for (const auto& [key, record] : table) loaded.push_back(record);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

}  // namespace

void LocalDataStorage::LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->accounts).table, onLoadComplete);
}

void LocalDataStorage::LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->characters).table, onLoadComplete);
}

void LocalDataStorage::LoadAllActiveClansWithMembers(int32_t, const LoadCallback<BM::ClanData>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->clans).table, onLoadComplete);
}

void LocalDataStorage::LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->wallets).table, onLoadComplete);
}

void LocalDataStorage::LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->orders).table, onLoadComplete);
}

void LocalDataStorage::LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) {
  HandOver(tables_->Ready(tables_->auctions).table, onLoadComplete);
}

void LocalDataStorage::LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(GetTopCharactersByTrophy());
}

RecordList<BM::CharacterData> LocalDataStorage::GetTopCharactersByTrophy() {
  std::vector<std::shared_ptr<BM::CharacterData>> top;
  for (const auto& [key, character] : tables_->Ready(tables_->characters).table)
    if (character && character->characterType == BM::CharacterType::Player) top.push_back(character);
  // The table is in id order, so equal trophies stay in it.
  std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a->trophy > b->trophy; });
  if (top.size() > TOP_CHARACTER_COUNT) top.resize(TOP_CHARACTER_COUNT);
  return RecordList<BM::CharacterData>(std::move(top));
}

void LocalDataStorage::LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) {
  const auto& table = tables_->Ready(tables_->mails).table;
  JsonTexts loaded;
  loaded.reserve(table.size());
  for (const auto& [id, text] : table) loaded.push_back(text);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

JsonTexts LocalDataStorage::GetMailsOf(std::string_view receiver) {
  JsonTexts found;
  if (receiver.empty()) return found;
  for (const auto& [id, text] : tables_->Ready(tables_->mails).table)
    if (MailReceiver(text) == receiver) found.push_back(text);
  return found;
}

// ---- look-ups

std::shared_ptr<BM::AccountInfo> LocalDataStorage::GetAccount(std::string_view userName) {
  const auto& table = tables_->Ready(tables_->accounts).table;
  auto it = table.find(userName);
  return it == table.end() ? nullptr : it->second;
}

bool LocalDataStorage::CharacterExists(std::string_view characterName) {
  if (characterName.empty()) return false;
  for (const auto& [key, character] : tables_->Ready(tables_->characters).table)
    if (character && std::string_view(character->characterName) == characterName) return true;
  return false;
}

std::shared_ptr<BM::CharacterData> LocalDataStorage::GetCharacterData(std::string_view account) {
  auto& table = tables_->Ready(tables_->characters).table;
  if (auto it = table.find(account); it != table.end() && it->second && it->second->id == account) return it->second;
  for (const auto& [key, character] : table)
    if (character && character->id == account) return character;
  return nullptr;
}

RecordList<BM::CharacterData> LocalDataStorage::GetCharacterDatas(const std::vector<std::string>& characterNames) {
  const auto& table = tables_->Ready(tables_->characters).table;
  RecordList<BM::CharacterData> out;
  for (const auto& name : characterNames) {
    if (name.empty()) continue;
    for (const auto& [key, character] : table)
      if (character && character->characterName == name) out.push_back(character);
  }
  return out;
}

std::shared_ptr<BM::CharacterData> LocalDataStorage::GetCharacterDataByName(std::string_view characterName) {
  auto found = GetCharacterDatas({std::string(characterName)});
  return found.empty() ? nullptr : found.front();
}

std::shared_ptr<BM::ClanData> LocalDataStorage::GetClanData(std::string_view clanName) {
  const auto& table = tables_->Ready(tables_->clans).table;
  auto it = table.find(clanName);
  return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<BM::WalletData> LocalDataStorage::GetWallet(std::string_view name) {
  const auto& table = tables_->Ready(tables_->wallets).table;
  auto it = table.find(name);
  if (it != table.end() && it->second) return it->second;
  auto fresh = std::make_shared<BM::WalletData>();
  fresh->userName = std::string(name);
  return fresh;
}

}  // namespace KDR::Persistence
