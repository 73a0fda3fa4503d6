#include "data/persistence/LocalDataStorage.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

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

template <class T>
struct Family {
  std::string saveType;  // the name save reports carry
  std::string path;
  std::map<std::string, std::shared_ptr<T>, std::less<>> table;
  bool loaded = false;
  // The file is there but could not be read: saves are refused until a load succeeds, since a save
  // rewrites the whole file from what is held.
  bool blocked = false;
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

// Hands each member of the file's JSON object to `onRecord` as soon as it is parsed, so the whole
// file is never held as one JSON tree. Unreadable (with an error line and a copy kept) when the
// file is there but does not read as one object; the records handed over before then are to be
// dropped.
FileRead ReadFamilyFile(const std::string& path,
                        const std::function<void(const std::string& key, Json& value)>& onRecord) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception& e) {
    LogError(e.what());
    return FileRead::Inaccessible;
  }
  if (!text) return FileRead::Missing;
  try {
    bool isObject = false;
    std::string key;
    auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) -> bool {
      using Event = Json::parse_event_t;
      if (event == Event::object_start || event == Event::array_start) {
        if (depth == 0) isObject = event == Event::object_start;
        if (!isObject) throw std::runtime_error("not a JSON object");
        if (depth >= kMaxRecordDepth) throw std::runtime_error("nested deeper than " + std::to_string(kMaxRecordDepth));
        return true;
      }
      if (depth == 0 && event == Event::value) throw std::runtime_error("not a JSON object");
      if (depth != 1) return true;
      if (event == Event::key) {
        key = parsed.get<std::string>();
        return true;
      }
      if (event == Event::value || event == Event::object_end || event == Event::array_end) {
        onRecord(key, parsed);
        return false;  // taken: not kept in the tree
      }
      return true;
    };
    const Json rest = Json::parse(text->begin(), text->end(), callback);
    (void)rest;  // the members were taken as they came
    return FileRead::Read;
  } catch (const Json::parse_error& e) {
    // Where, never what: the parser's own text quotes the file, which is player data.
    LogError("Cannot read '" + path + "': not valid JSON at byte " + std::to_string(e.byte));
    KeepUnreadable(path);
    return FileRead::Unreadable;
  } catch (const Json::exception&) {
    LogError("Cannot read '" + path + "': not valid JSON");
    KeepUnreadable(path);
    return FileRead::Unreadable;
  } catch (const std::exception& e) {
    LogError("Cannot read '" + path + "': " + e.what());
    KeepUnreadable(path);
    return FileRead::Unreadable;
  }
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

  void Write(const std::string& saveType, const std::string& path, const std::string& text, int32_t count) {
    bool success = true;
    try {
      if (options.writeFile)
        options.writeFile(path, text);
      else
        platform::WriteFileAtomic(path, text, 0600);
    } catch (const std::exception& e) {
      success = false;
      LogError("Saving " + saveType + " to '" + path + "' failed; the file keeps its previous content: " + e.what());
    }
    if (options.onSaveComplete) options.onSaveComplete(saveType, count, success);
  }

  template <class T>
  void Write(const Family<T>& family, int32_t count) {
    if (family.blocked) {
      LogError("Not saving " + family.saveType + ": '" + family.path +
               "' could not be read, and a save would replace what it holds");
      if (options.onSaveComplete) options.onSaveComplete(family.saveType, count, false);
      return;
    }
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
    Write(family.saveType, family.path, text, count);
  }

  // Replaces the table with the file's records. A record that does not read is skipped with an
  // error line and the file is kept aside, so nothing it held is lost.
  template <class T>
  RecordList<T> Load(Family<T>& family) {
    RecordList<T> loaded;
    family.loaded = true;
    decltype(family.table) fresh;
    bool skipped = false;
    const FileRead read = ReadFamilyFile(family.path, [&](const std::string& key, Json& value) {
      if (value.is_null()) return;
      auto record = std::make_shared<T>();
      try {
        record->ReadJson(value);
      } catch (const std::exception&) {
        // The reason may quote the record's values.
        LogError("Skipping the record '" + key + "' of '" + family.path + "': it does not read as a record");
        skipped = true;
        return;
      }
      fresh[key] = std::move(record);
    });
    family.blocked = read == FileRead::Inaccessible;
    if (family.blocked) family.loaded = false;  // the next use tries again
    if (read != FileRead::Read) return loaded;
    if (skipped) KeepUnreadable(family.path);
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
    const FileRead read = ReadFamilyFile(mailPath, [&](const std::string& key, Json& value) {
      if (value.is_object()) fresh[key] = Dump(value);
    });
    if (read == FileRead::Inaccessible) mailsBlocked = true, mailsLoaded = false;
    if (read == FileRead::Read) mails = std::move(fresh);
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
  t.accounts = {"accounts", PathOf(ACCOUNT_FILE_PATH), {}};
  t.characters = {"characters", PathOf(CHARACTER_FILE_PATH), {}};
  t.clans = {"clans", PathOf(CLAN_FILE_PATH), {}};
  t.auctions = {"auctions", PathOf(AUCTION_FILE_PATH), {}};
  t.wallets = {"wallets", PathOf(WALLET_FILE_PATH), {}};
  t.orders = {"orders", PathOf(ORDER_FILE_PATH), {}};
  t.mailPath = PathOf(MAIL_FILE_PATH);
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
  int32_t count = 0;
  for (const auto& character : characterDatas) {
    if (!character || character->id.empty()) continue;
    table[character->id.str()] = tables_->Protected(character);
    ++count;
  }
  // Written even when nothing was stored.
  tables_->Write(tables_->characters, count);
}

void LocalDataStorage::SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool) {
  if (!characterData) return;
  tables_->Ready(tables_->characters).table[characterData->id.str()] = tables_->Protected(characterData);
  tables_->Write(tables_->characters, 1);
}

void LocalDataStorage::SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) {
  if (accountInfos.empty()) return;
  auto& table = tables_->Ready(tables_->accounts).table;
  int32_t count = 0;
  for (const auto& account : accountInfos) {
    if (!account) continue;
    table[account->username.str()] = tables_->Protected(*account);
    ++count;
  }
  tables_->Write(tables_->accounts, count);
}

void LocalDataStorage::SaveClans(const RecordList<BM::ClanData>& clanDatas) {
  if (clanDatas.empty()) return;
  auto& table = tables_->Ready(tables_->clans).table;
  int32_t count = 0;
  for (const auto& clan : clanDatas) {
    if (!clan) continue;
    table[clan->clanName.str()] = DeepCopy(*clan);
    ++count;
  }
  tables_->Write(tables_->clans, count);
}

void LocalDataStorage::SaveWallets(const RecordList<BM::WalletData>& wallets) {
  if (wallets.empty()) return;
  auto& table = tables_->Ready(tables_->wallets).table;
  int32_t count = 0;
  for (const auto& wallet : wallets) {
    if (!wallet || wallet->userName.empty()) continue;
    table[wallet->userName.str()] = tables_->Protected(*wallet);
    ++count;
  }
  tables_->Write(tables_->wallets, count);
}

void LocalDataStorage::SaveOrders(const RecordList<BM::OrderData>& orders) {
  if (orders.empty()) return;
  auto& table = tables_->Ready(tables_->orders).table;
  int32_t count = 0;
  for (const auto& order : orders) {
    if (!order || order->id.empty()) continue;
    table[order->id.str()] = order;
    ++count;
  }
  tables_->Write(tables_->orders, count);
}

void LocalDataStorage::SaveAuctions(const RecordList<BM::AuctionData>& auctions) {
  if (auctions.empty()) return;
  auto& table = tables_->Ready(tables_->auctions).table;
  int32_t count = 0;
  for (const auto& auction : auctions) {
    if (!auction) continue;
    table[auction->id.str()] = auction;
    ++count;
  }
  tables_->Write(tables_->auctions, count);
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
  for (const auto& mail : mails) {
    if (!mail) continue;
    Json j;
    mail->WriteJson(j);
    auto id = j.find("id");
    if (id == j.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      LogError("A mail without an id is not saved");
      continue;
    }
    tables_->mails[id->get<std::string>()] = Dump(j);
    ++count;
  }
  std::string text = "{";
  bool first = true;
  for (const auto& [id, json] : tables_->mails) {
    if (!first) text += ',';
    first = false;
    text += Dump(Json(id));
    text += ':';
    text += json;
  }
  text += '}';
  tables_->Write(tables_->mailSaveType, tables_->mailPath, text, count);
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
