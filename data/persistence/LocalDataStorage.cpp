#include "data/persistence/LocalDataStorage.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "core/log/BattleManagerLog.h"
#include "data/model/JsonDatatable.h"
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

// The file's JSON object, or none (with an error line and a copy kept) when it is there but does
// not read as one. No file: an empty object is not made; `exists` tells.
std::optional<Json> ReadFamilyFile(const std::string& path, bool& exists) {
  exists = false;
  std::optional<std::string> text;
  try {
    text = DataModels::detail::ReadTextFile(path);
  } catch (const std::exception& e) {
    LogError(e.what());
    exists = true;
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  exists = true;
  try {
    Json j = Json::parse(*text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    return j;
  } catch (const std::exception& e) {
    LogError("Cannot read '" + path + "': " + e.what());
    KeepUnreadable(path);
    return std::nullopt;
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
    bool exists = false;
    auto json = ReadFamilyFile(family.path, exists);
    if (!json) return loaded;
    decltype(family.table) fresh;
    bool skipped = false;
    for (auto it = json->begin(); it != json->end(); ++it) {
      if (it.value().is_null()) continue;
      auto record = std::make_shared<T>();
      try {
        record->ReadJson(it.value());
      } catch (const std::exception& e) {
        LogError("Skipping the record '" + it.key() + "' of '" + family.path + "': " + e.what());
        skipped = true;
        continue;
      }
      fresh[it.key()] = record;
    }
    if (skipped) KeepUnreadable(family.path);
    family.table = std::move(fresh);
    loaded.reserve(family.table.size());
    for (const auto& [key, record] : family.table) loaded.push_back(record);
    return loaded;
  }

  // The last clear value of each secret and its hash, so that saving an unchanged record does not
  // pay for the slow hash again. Held in memory only, beside the hub's own copy.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> secretMemo;

  std::string Protect(std::string_view owner, std::string_view field, const platform::Str& value) {
    if (value.empty() || IsHashedSecret(value)) return value.str();
    auto& memo = secretMemo[std::string(owner) + '\n' + std::string(field)];
    if (memo.second.empty() || memo.first != value.str()) memo = {value.str(), HashSecret(value, options.secretIterations)};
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
  int32_t count = 0;
  for (const auto& character : characterDatas) {
    if (!character || character->id.empty()) continue;
    tables_->characters.table[character->id.str()] = tables_->Protected(character);
    ++count;
  }
  // Written even when nothing was stored.
  tables_->Write(tables_->characters, count);
}

void LocalDataStorage::SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool) {
  if (!characterData) return;
  tables_->characters.table[characterData->id.str()] = tables_->Protected(characterData);
  tables_->Write(tables_->characters, 1);
}

void LocalDataStorage::SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) {
  if (accountInfos.empty()) return;
  int32_t count = 0;
  for (const auto& account : accountInfos) {
    if (!account) continue;
    tables_->accounts.table[account->username.str()] = tables_->Protected(*account);
    ++count;
  }
  tables_->Write(tables_->accounts, count);
}

void LocalDataStorage::SaveClans(const RecordList<BM::ClanData>& clanDatas) {
  if (clanDatas.empty()) return;
  int32_t count = 0;
  for (const auto& clan : clanDatas) {
    if (!clan) continue;
    tables_->clans.table[clan->clanName.str()] = DeepCopy(*clan);
    ++count;
  }
  tables_->Write(tables_->clans, count);
}

void LocalDataStorage::SaveWallets(const RecordList<BM::WalletData>& wallets) {
  if (wallets.empty()) return;
  int32_t count = 0;
  for (const auto& wallet : wallets) {
    if (!wallet || wallet->userName.empty()) continue;
    tables_->wallets.table[wallet->userName.str()] = tables_->Protected(*wallet);
    ++count;
  }
  tables_->Write(tables_->wallets, count);
}

void LocalDataStorage::SaveOrders(const RecordList<BM::OrderData>& orders) {
  if (orders.empty()) return;
  int32_t count = 0;
  for (const auto& order : orders) {
    if (!order || order->id.empty()) continue;
    tables_->orders.table[order->id.str()] = order;
    ++count;
  }
  tables_->Write(tables_->orders, count);
}

void LocalDataStorage::SaveAuctions(const RecordList<BM::AuctionData>& auctions) {
  if (auctions.empty()) return;
  int32_t count = 0;
  for (const auto& auction : auctions) {
    if (!auction) continue;
    tables_->auctions.table[auction->id.str()] = auction;
    ++count;
  }
  tables_->Write(tables_->auctions, count);
}

void LocalDataStorage::SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) {
  if (mails.empty()) return;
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
  JsonTexts loaded;
  bool exists = false;
  if (auto json = ReadFamilyFile(tables_->mailPath, exists)) {
    tables_->mails.clear();
    for (auto it = json->begin(); it != json->end(); ++it) {
      if (!it.value().is_object()) continue;
      tables_->mails[it.key()] = Dump(it.value());
    }
    loaded.reserve(tables_->mails.size());
    for (const auto& [id, text] : tables_->mails) loaded.push_back(text);
  }
  if (onLoadComplete) onLoadComplete(std::move(loaded));
}

// ---- look-ups

std::shared_ptr<BM::AccountInfo> LocalDataStorage::GetAccount(std::string_view userName) {
  auto it = tables_->accounts.table.find(userName);
  return it == tables_->accounts.table.end() ? nullptr : it->second;
}

bool LocalDataStorage::CharacterExists(std::string_view characterName) {
  if (characterName.empty()) return false;
  for (const auto& [key, character] : tables_->characters.table)
    if (character && std::string_view(character->characterName) == characterName) return true;
  return false;
}

std::shared_ptr<BM::CharacterData> LocalDataStorage::GetCharacterData(std::string_view account) {
  auto& table = tables_->characters.table;
  if (auto it = table.find(account); it != table.end() && it->second && it->second->id == account) return it->second;
  for (const auto& [key, character] : table)
    if (character && character->id == account) return character;
  return nullptr;
}

RecordList<BM::CharacterData> LocalDataStorage::GetCharacterDatas(const std::vector<std::string>& characterNames) {
  RecordList<BM::CharacterData> out;
  for (const auto& name : characterNames) {
    if (name.empty()) continue;
    for (const auto& [key, character] : tables_->characters.table)
      if (character && character->characterName == name) out.push_back(character);
  }
  return out;
}

std::shared_ptr<BM::CharacterData> LocalDataStorage::GetCharacterDataByName(std::string_view characterName) {
  auto found = GetCharacterDatas({std::string(characterName)});
  return found.empty() ? nullptr : found.front();
}

std::shared_ptr<BM::ClanData> LocalDataStorage::GetClanData(std::string_view clanName) {
  auto it = tables_->clans.table.find(clanName);
  return it == tables_->clans.table.end() ? nullptr : it->second;
}

std::shared_ptr<BM::WalletData> LocalDataStorage::GetWallet(std::string_view name) {
  auto it = tables_->wallets.table.find(name);
  if (it != tables_->wallets.table.end() && it->second) return it->second;
  auto fresh = std::make_shared<BM::WalletData>();
  fresh->userName = std::string(name);
  return fresh;
}

}  // namespace KDR::Persistence
