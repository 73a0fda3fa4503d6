#include "data/persistence/LocalDataStorage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/log/BattleManagerLog.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/Engine.h"
#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"

namespace KDR::Persistence {

namespace {

using platform::Json;

void LogError(const std::string& text) { BattleManagerLog::Log(BM::GameLogType::Error, "[LocalDataStorage] " + text); }

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A deep copy through the record's JSON.
template <class T>
std::shared_ptr<T> DeepCopy(const T& record) {
  Json j;
  record.WriteJson(j);
  auto copy = std::make_shared<T>();
  copy->ReadJson(j);
  return copy;
}

// The journal of a family's file: the saves since the file was last written, one line each.
struct Journal {
  std::string path;
  int fd = -1;  // open for appending once the first entry goes in; Tables closes it
  uint64_t bytes = 0;
  uint64_t tableBytes = 0;    // the family's file as last read or written
  bool tableWritten = false;  // the file is there with what the journal starts from
  // The next save rewrites the file: an append failed (the journal may end in a torn line), or the
  // file or the journal did not read whole.
  bool rewrite = false;
};

template <class T>
struct Family {
  std::string saveType;  // the name save reports carry
  std::string path;
  std::map<std::string, std::shared_ptr<T>, std::less<>> table;
  bool loaded = false;
  // The file is there but could not be read: saves are refused until a load succeeds, since a save
  // rewrites the whole file from what is held.
  bool blocked = false;
  Journal journal;
};

// Keeps an unreadable file beside the original, so the next save does not overwrite what it held.
void KeepUnreadable(const std::string& path) {
  std::error_code ec;
  const std::string aside = path + ".unreadable";
  std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    LogError("Cannot keep a copy of '" + path + "' as '" + aside + "': " + ec.message());
  else
    LogError("A copy of '" + path + "' as it was is kept as '" + aside + "'");
}

constexpr int kMaxRecordDepth = 128;

// The whole file; none when there is no file. Read in one piece: a characters' file runs to
// gigabytes, and a text stream would copy it twice.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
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

enum class FileRead { Missing, Read, Unreadable, Inaccessible };

// Hands each member of the file's JSON object to `onRecord` as the reader reaches it, so the whole
// file is never held as one JSON tree. Unreadable (with an error line and a copy kept) when the file
// is there but does not read as one object; the records handed over before then are to be dropped.
FileRead ReadFamilyFile(const std::string& path,
                        const std::function<void(std::string_view key, platform::FastJsonValue& value)>& onRecord,
                        platform::FastJsonDocument& document, uint64_t* bytes = nullptr) {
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
  if (bytes) *bytes = std::filesystem::file_size(path, ec);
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

// Replays a family's journal: each whole line is one saved record, `[key, record]`. A last line
// without its end is a save that never completed (it never reported success) and is ignored; the
// journal is cut back to its whole lines so later entries start on a line of their own. A whole line
// that does not read is skipped with an error line and the journal is kept aside. Returns false when
// the journal held a line that did not read.
bool ReplayJournal(Journal& journal,
                   const std::function<void(std::string_view key, platform::FastJsonValue& value)>& onRecord,
                   platform::FastJsonDocument& document) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(journal.path);
  } catch (const std::exception& e) {
    LogError(e.what());
    return false;
  }
  journal.bytes = 0;
  if (!text) return true;
  bool whole = true;
  std::size_t start = 0;
  std::size_t line = 0;
  while (start < text->size()) {
    const std::size_t end = text->find('\n', start);
    if (end == std::string::npos) {
      LogError("Ignoring the unfinished last entry of '" + journal.path + "' (a save cut short)");
      if (::truncate(journal.path.c_str(), static_cast<off_t>(start)) != 0) {
        LogError("Cannot cut '" + journal.path + "' back to its whole entries: " + std::strerror(errno));
        journal.rewrite = true;
      }
      break;
    }
    ++line;
    const std::string_view entry(text->data() + start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    try {
      document.Read(entry, [&](platform::FastJsonValue& root) {
        if (root.GetKind() != platform::FastJsonValue::Kind::Array) throw std::runtime_error("not an entry");
        int index = 0;
        std::string key;
        root.ForEachElement([&](platform::FastJsonValue& item) {
          if (index == 0) {
            if (item.GetKind() != platform::FastJsonValue::Kind::String) throw std::runtime_error("not an entry");
            key = std::string(item.GetString());
          } else if (index == 1) {
            onRecord(key, item);
          } else {
            throw std::runtime_error("not an entry");
          }
          ++index;
        });
        if (index != 2) throw std::runtime_error("not an entry");
      });
    } catch (const std::exception& e) {
      LogError("Skipping entry " + std::to_string(line) + " of '" + journal.path + "': " + e.what());
      whole = false;
    }
  }
  journal.bytes = start;
  if (!whole) KeepUnreadable(journal.path);
  return whole;
}

}  // namespace

struct LocalDataStorage::Tables {
  Options options;
  Family<BM::AccountInfo> accounts;
  Family<BM::CharacterData> characters;
  Family<BM::ClanData> clans;
  Family<BM::AuctionData> auctions;
  Family<BM::WalletData> wallets;
  Family<BM::OrderData> orders;
  std::string mailSaveType = "mails";
  std::string mailPath;
  std::map<std::string, std::string, std::less<>> mails;  // id -> the mail's JSON text
  bool mailsLoaded = false;
  bool mailsBlocked = false;  // as Family::blocked
  Journal mailJournal;

  ~Tables() {
    for (Journal* journal :
         {&accounts.journal, &characters.journal, &clans.journal, &auctions.journal, &wallets.journal, &orders.journal})
      if (journal->fd >= 0) ::close(journal->fd);
    if (mailJournal.fd >= 0) ::close(mailJournal.fd);
  }

  bool UsesJournal() const { return !options.writeFile || options.appendFile; }

  // Writes a whole file; false (with an error line) when it failed and the file is as it was.
  bool WriteWhole(const std::string& saveType, const std::string& path, const std::string& text) {
    try {
      if (options.writeFile)
        options.writeFile(path, text);
      else
        platform::WriteFileAtomic(path, text, 0600);
      return true;
    } catch (const std::exception& e) {
      LogError("Saving " + saveType + " to '" + path + "' failed; the file keeps its previous content: " + e.what());
      return false;
    }
  }

  void Write(const std::string& saveType, const std::string& path, const std::string& text, int32_t count) {
    const bool success = WriteWhole(saveType, path, text);
    if (options.onSaveComplete) options.onSaveComplete(saveType, count, success);
  }

  void Append(Journal& journal, std::string_view bytes) {
    if (options.appendFile) {
      options.appendFile(journal.path, bytes);
      return;
    }
    if (journal.fd < 0) {
      journal.fd = ::open(journal.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
      if (journal.fd < 0) throw std::runtime_error(std::strerror(errno));
      // The journal's own name must outlive a crash too.
      const std::string folder = std::filesystem::path(journal.path).parent_path().string();
      const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
      }
    }
    while (!bytes.empty()) {
      const ssize_t n = ::write(journal.fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error(std::strerror(n < 0 ? errno : EIO));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fdatasync(journal.fd) != 0) throw std::runtime_error(std::strerror(errno));
  }

  // After the file took in everything: the journal starts again from nothing.
  void EmptyJournal(Journal& journal) {
    journal.bytes = 0;
    const int result = journal.fd >= 0 ? ::ftruncate(journal.fd, 0) : ::truncate(journal.path.c_str(), 0);
    if (result != 0 && errno != ENOENT) {
      LogError("Cannot empty '" + journal.path + "': " + std::strerror(errno));
      journal.rewrite = true;  // its entries would replay over the newer file
      return;
    }
    if (journal.fd >= 0) (void)::fdatasync(journal.fd);
  }

  template <class T>
  std::string WholeText(const Family<T>& family) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, record] : family.table) {
      if (!first) text += ',';
      first = false;
      text += Dump(Json(key));
      text += ':';
      if (!record) {
        text += "null";
        continue;
      }
      Json j;
      record->WriteJson(j);
      text += Dump(j);
    }
    text += '}';
    return text;
  }

  template <class T>
  bool Refused(const Family<T>& family, int32_t count) {
    if (!family.blocked) return false;
    LogError("Not saving " + family.saveType + ": '" + family.path +
             "' could not be read, and a save would replace what it holds");
    if (options.onSaveComplete) options.onSaveComplete(family.saveType, count, false);
    return true;
  }

  // Writes the whole file from memory; on success the journal starts again.
  bool WriteWholeFamily(Journal& journal, const std::string& saveType, const std::string& path,
                        const std::string& text) {
    const bool success = WriteWhole(saveType, path, text);
    if (success && UsesJournal()) {
      journal.tableBytes = text.size();
      journal.tableWritten = true;
      journal.rewrite = false;
      EmptyJournal(journal);
    }
    return success;
  }

  template <class T>
  void Write(Family<T>& family, int32_t count) {
    if (Refused(family, count)) return;
    const bool success = WriteWholeFamily(family.journal, family.saveType, family.path, WholeText(family));
    if (options.onSaveComplete) options.onSaveComplete(family.saveType, count, success);
  }

  // One save: `entries` (its journal lines) appended, or the whole file through `writeWhole` when it
  // is due. Reports the outcome.
  void SaveEntries(Journal& journal, const std::string& saveType, const std::string& entries, int32_t count,
                   const std::function<bool()>& writeWhole) {
    auto report = [&](bool success) {
      if (options.onSaveComplete) options.onSaveComplete(saveType, count, success);
    };
    if (!UsesJournal() || !journal.tableWritten || journal.rewrite) return report(writeWhole());
    try {
      Append(journal, entries);
      journal.bytes += entries.size();
    } catch (const std::exception& e) {
      LogError("Saving " + saveType + " to '" + journal.path +
               "' failed; the next save writes the whole file: " + e.what());
      journal.rewrite = true;
      return report(false);
    }
    // Folded in once it outgrows the file: the rewrite is paid for by as many bytes of saves. The
    // entries just saved are in the journal first, so its last word on every key is the file's.
    if (journal.bytes > std::max(options.journalBytes, journal.tableBytes)) return report(writeWhole());
    report(true);
  }

  static void AppendEntry(std::string& entries, const std::string& key, const std::string& json) {
    entries += '[';
    entries += Dump(Json(key));
    entries += ',';
    entries += json;
    entries += "]\n";
  }

  // Saves the records of `keys` (already in the table).
  template <class T>
  void Save(Family<T>& family, const std::vector<std::string>& keys, int32_t count) {
    if (Refused(family, count)) return;
    std::string entries;
    if (UsesJournal() && family.journal.tableWritten && !family.journal.rewrite) {
      for (const auto& key : keys) {
        const auto it = family.table.find(key);
        std::string json = "null";
        if (it != family.table.end() && it->second) {
          Json j;
          it->second->WriteJson(j);
          json = Dump(j);
        }
        AppendEntry(entries, key, json);
      }
    }
    SaveEntries(family.journal, family.saveType, entries, count,
                [&] { return WriteWholeFamily(family.journal, family.saveType, family.path, WholeText(family)); });
  }

  // Replaces the table with the file's records, then the journal's. A record that does not read is
  // skipped with an error line and the file is kept aside, so nothing it held is lost.
  template <class T>
  RecordList<T> Load(Family<T>& family) {
    RecordList<T> loaded;
    family.loaded = true;
    decltype(family.table) fresh;
    bool skipped = false;
    platform::FastJsonDocument document;
    auto take = [&](const std::string& from, std::string_view key, platform::FastJsonValue& value) {
      if (value.GetKind() == platform::FastJsonValue::Kind::Null) {
        fresh.erase(std::string(key));
        return;
      }
      std::shared_ptr<T> record;
      try {
        platform::FastJsonRead(value, record);
      } catch (const platform::JsonTextError&) {
        throw;  // the text itself does not read: the whole file is unreadable
      } catch (const std::exception&) {
        // The reason may quote the record's values.
        LogError("Skipping the record '" + std::string(key) + "' of '" + from + "': it does not read as a record");
        skipped = true;
        return;
      }
      // The file holds its keys in order, so the end is where each one goes.
      fresh.insert_or_assign(fresh.end(), std::string(key), std::move(record));
    };
    uint64_t bytes = 0;
    const FileRead read = ReadFamilyFile(
        family.path, [&](std::string_view key, platform::FastJsonValue& value) { take(family.path, key, value); },
        document, &bytes);
    family.blocked = read == FileRead::Inaccessible;
    if (family.blocked) family.loaded = false;  // the next use tries again
    if (read == FileRead::Inaccessible) return loaded;
    // Without a file to start from, what is held stays, and the journal's saves go over it.
    if (read != FileRead::Read) fresh = family.table;
    if (skipped) KeepUnreadable(family.path);
    Journal& journal = family.journal;
    journal.tableBytes = read == FileRead::Read ? bytes : 0;
    journal.tableWritten = read == FileRead::Read;
    journal.rewrite = read == FileRead::Unreadable || skipped;
    skipped = false;
    if (UsesJournal()) {
      const bool whole = ReplayJournal(
          journal, [&](std::string_view key, platform::FastJsonValue& value) { take(journal.path, key, value); },
          document);
      if (skipped && whole) KeepUnreadable(journal.path);
      if (!whole || skipped) journal.rewrite = true;
    }
    family.table = std::move(fresh);
    loaded.reserve(family.table.size());
    for (const auto& [key, record] : family.table) loaded.push_back(record);
    return loaded;
  }

  // A save rewrites the whole file, so a family touched before its start-up load first takes in
  // what its file holds; otherwise the first save would drop every record not handed in.
  template <class T>
  Family<T>& Ready(Family<T>& family) {
    if (!family.loaded) Load(family);
    return family;
  }

  void LoadMails() {
    mailsLoaded = true;
    mailsBlocked = false;
    std::map<std::string, std::string, std::less<>> fresh;
    platform::FastJsonDocument document;
    auto take = [&](std::string_view key, platform::FastJsonValue& value) {
      const auto kind = value.GetKind();
      if (kind == platform::FastJsonValue::Kind::Object)
        fresh.insert_or_assign(std::string(key), Dump(value.ToJson()));
      else if (kind == platform::FastJsonValue::Kind::Null)
        fresh.erase(std::string(key));
    };
    uint64_t bytes = 0;
    const FileRead read = ReadFamilyFile(mailPath, take, document, &bytes);
    if (read == FileRead::Inaccessible) {
      mailsBlocked = true, mailsLoaded = false;
      return;
    }
    if (read != FileRead::Read) fresh = mails;
    mailJournal.tableBytes = read == FileRead::Read ? bytes : 0;
    mailJournal.tableWritten = read == FileRead::Read;
    mailJournal.rewrite = read == FileRead::Unreadable;
    if (UsesJournal() && !ReplayJournal(mailJournal, take, document)) mailJournal.rewrite = true;
    mails = std::move(fresh);
  }

  // For each secret, a keyed digest of its last clear value and that value's slow hash, so that
  // saving an unchanged record does not pay for the slow hash again. The clear value itself is not
  // kept; the key is random per store and never leaves memory.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> secretMemo;
  std::array<unsigned char, 32> memoKey{};
  bool memoKeyReady = false;

  std::string MemoDigest(std::string_view value) {
    if (!memoKeyReady) {
      if (RAND_bytes(memoKey.data(), static_cast<int>(memoKey.size())) != 1)
        throw std::runtime_error("LocalDataStorage: no random bytes");
      memoKeyReady = true;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), memoKey.data(), static_cast<int>(memoKey.size()),
              reinterpret_cast<const unsigned char*>(value.data()), value.size(), out.data(), &size))
      throw std::runtime_error("LocalDataStorage: HMAC failed");
    return std::string(reinterpret_cast<const char*>(out.data()), size);
  }

  std::string Protect(std::string_view owner, std::string_view field, const platform::Str& value) {
    if (value.empty() || IsHashedSecret(value)) return value.str();
    auto& memo = secretMemo[std::string(owner) + '\n' + std::string(field)];
    std::string digest = MemoDigest(value);
    if (memo.second.empty() || memo.first != digest)
      memo = {std::move(digest), HashSecret(value, options.secretIterations)};
    return memo.second;
  }

  std::shared_ptr<BM::AccountInfo> Protected(const BM::AccountInfo& account) {
    auto copy = DeepCopy(account);
    copy->password = Protect(account.username, "password", account.password);
    copy->emailOTP = Protect(account.username, "emailOTP", account.emailOTP);
    copy->phoneOTP = Protect(account.username, "phoneOTP", account.phoneOTP);
    return copy;
  }

  std::shared_ptr<BM::WalletData> Protected(const BM::WalletData& wallet) {
    auto copy = DeepCopy(wallet);
    copy->passCode = Protect(wallet.userName, "wallet", wallet.passCode);
    return copy;
  }

  // The record itself, or a copy when its PIN is still in the clear.
  std::shared_ptr<BM::CharacterData> Protected(const std::shared_ptr<BM::CharacterData>& character) {
    if (character->walletPassCode.empty() || IsHashedSecret(character->walletPassCode)) return character;
    auto copy = character->Clone();
    copy->walletPassCode = Protect(character->id, "character", character->walletPassCode);
    return copy;
  }
};

LocalDataStorage::LocalDataStorage() : LocalDataStorage(Options{}) {}

LocalDataStorage::LocalDataStorage(Options options) : tables_(std::make_unique<Tables>()) {
  if (options.folder.empty()) options.folder = platform::Application::persistentDataPath();
  tables_->options = std::move(options);
  Tables& t = *tables_;
  // Each table's file in the data folder, with its journal beside it.
  auto place = [this](auto& table, const char* saveType, std::string_view fileName) {
    table.saveType = saveType;
    table.path = PathOf(fileName);
    table.journal.path = table.path + std::string(JOURNAL_SUFFIX);
  };
  place(t.accounts, "accounts", ACCOUNT_FILE_PATH);
  place(t.characters, "characters", CHARACTER_FILE_PATH);
  place(t.clans, "clans", CLAN_FILE_PATH);
  place(t.auctions, "auctions", AUCTION_FILE_PATH);
  place(t.wallets, "wallets", WALLET_FILE_PATH);
  place(t.orders, "orders", ORDER_FILE_PATH);
  t.mailPath = PathOf(MAIL_FILE_PATH);
  t.mailJournal.path = t.mailPath + std::string(JOURNAL_SUFFIX);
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

// ---- saves

void LocalDataStorage::SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) {
  auto& table = tables_->Ready(tables_->characters).table;
  std::vector<std::string> keys;
  for (const auto& character : characterDatas) {
    if (!character || character->id.empty()) continue;
    table[character->id.str()] = tables_->Protected(character);
    keys.push_back(character->id.str());
  }
  // Reported even when nothing was stored; the first save writes the file.
  tables_->Save(tables_->characters, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool) {
  if (!characterData) return;
  tables_->Ready(tables_->characters).table[characterData->id.str()] = tables_->Protected(characterData);
  tables_->Save(tables_->characters, {characterData->id.str()}, 1);
}

void LocalDataStorage::SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) {
  if (accountInfos.empty()) return;
  auto& table = tables_->Ready(tables_->accounts).table;
  std::vector<std::string> keys;
  for (const auto& account : accountInfos) {
    if (!account) continue;
    table[account->username.str()] = tables_->Protected(*account);
    keys.push_back(account->username.str());
  }
  tables_->Save(tables_->accounts, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveClans(const RecordList<BM::ClanData>& clanDatas) {
  if (clanDatas.empty()) return;
  auto& table = tables_->Ready(tables_->clans).table;
  std::vector<std::string> keys;
  for (const auto& clan : clanDatas) {
    if (!clan) continue;
    table[clan->clanName.str()] = DeepCopy(*clan);
    keys.push_back(clan->clanName.str());
  }
  tables_->Save(tables_->clans, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveWallets(const RecordList<BM::WalletData>& wallets) {
  if (wallets.empty()) return;
  auto& table = tables_->Ready(tables_->wallets).table;
  std::vector<std::string> keys;
  for (const auto& wallet : wallets) {
    if (!wallet || wallet->userName.empty()) continue;
    table[wallet->userName.str()] = tables_->Protected(*wallet);
    keys.push_back(wallet->userName.str());
  }
  tables_->Save(tables_->wallets, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveOrders(const RecordList<BM::OrderData>& orders) {
  if (orders.empty()) return;
  auto& table = tables_->Ready(tables_->orders).table;
  std::vector<std::string> keys;
  for (const auto& order : orders) {
    if (!order || order->id.empty()) continue;
    table[order->id.str()] = order;
    keys.push_back(order->id.str());
  }
  tables_->Save(tables_->orders, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveAuctions(const RecordList<BM::AuctionData>& auctions) {
  if (auctions.empty()) return;
  auto& table = tables_->Ready(tables_->auctions).table;
  std::vector<std::string> keys;
  for (const auto& auction : auctions) {
    if (!auction) continue;
    table[auction->id.str()] = auction;
    keys.push_back(auction->id.str());
  }
  tables_->Save(tables_->auctions, keys, static_cast<int32_t>(keys.size()));
}

void LocalDataStorage::SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) {
  if (mails.empty()) return;
  if (!tables_->mailsLoaded) tables_->LoadMails();
  if (tables_->mailsBlocked) {
    LogError("Not saving mails: '" + tables_->mailPath + "' could not be read, and a save would replace what it holds");
    if (tables_->options.onSaveComplete) tables_->options.onSaveComplete(tables_->mailSaveType, 0, false);
    return;
  }
  int32_t count = 0;
  std::string entries;
  for (const auto& mail : mails) {
    if (!mail) continue;
    Json j;
    mail->WriteJson(j);
    auto id = j.find("id");
    if (id == j.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      LogError("A mail without an id is not saved");
      continue;
    }
    std::string text = Dump(j);
    Tables::AppendEntry(entries, id->get<std::string>(), text);
    tables_->mails[id->get<std::string>()] = std::move(text);
    ++count;
  }
  Tables& t = *tables_;
  t.SaveEntries(t.mailJournal, t.mailSaveType, entries, count, [&t] {
    std::string text = "{";
    bool first = true;
    for (const auto& [id, json] : t.mails) {
      if (!first) text += ',';
      first = false;
      text += Dump(Json(id));
      text += ':';
      text += json;
    }
    text += '}';
    return t.WriteWholeFamily(t.mailJournal, t.mailSaveType, t.mailPath, text);
  });
}

// ---- loads

void LocalDataStorage::LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->accounts);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->characters);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadAllActiveClansWithMembers(int32_t, const LoadCallback<BM::ClanData>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->clans);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->wallets);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->orders);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) {
  auto loaded = tables_->Load(tables_->auctions);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

void LocalDataStorage::LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete({});
}

RecordList<BM::CharacterData> LocalDataStorage::GetTopCharactersByTrophy() {
  throw std::logic_error("LocalDataStorage: GetTopCharactersByTrophy is not implemented");
}

void LocalDataStorage::LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) {
  tables_->LoadMails();
  JsonTexts loaded;
  loaded.reserve(tables_->mails.size());
  for (const auto& [id, text] : tables_->mails) loaded.push_back(text);
  if (onLoadComplete) onLoadComplete(std::move(loaded));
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
