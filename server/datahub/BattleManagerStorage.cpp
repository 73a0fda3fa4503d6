// The hub and the store: the tables filled from the store at start, the save queues written in
// turns while the server runs and all at once when it stops. A batch the store reports as not
// written goes back into its queue, so a failed write loses nothing.
#include <algorithm>

#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/OrderData.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using KDR::Persistence::AdapterStorage;
using KDR::Persistence::IDataStorage;
using KDR::Persistence::RecordList;

namespace {

template <class T, class Key>
int32_t Fill(BattleManager::Table<T>& table, const RecordList<T>& records, Key key) {
  int32_t added = 0;
  for (const auto& record : records) {
    if (!record) continue;
    const std::string name = key(*record);
    if (name.empty()) continue;
    if (table.try_emplace(name, record).second) ++added;
  }
  return added;
}

}  // namespace

void BattleManager::LoadStoredData() {
  if (storedDataLoaded_) return;
  storedDataLoaded_ = true;
  AdapterStorage& storage = AdapterStorage::singleton();
  int32_t accounts = 0, characters = 0, clans = 0, wallets = 0, orders = 0, auctions = 0;
  storage.LoadAllActiveAccounts([&](RecordList<AccountInfo> list) {
    accounts = Fill(accountInfos, list, [](const AccountInfo& r) { return r.username.str(); });
  });
  storage.LoadAllActiveCharacters([&](RecordList<CharacterData> list) {
    characters = Fill(characterDatas, list, [](const CharacterData& r) { return r.id.str(); });
  });
  storage.LoadAllActiveClansWithMembers(serverConfig ? serverConfig->seasonId : 0, [&](RecordList<ClanData> list) {
    clans = Fill(clanDatas, list, [](const ClanData& r) { return r.clanName.str(); });
  });
  storage.LoadAllActiveWallets([&](RecordList<WalletData> list) {
    wallets = Fill(walletDatas, list, [](const WalletData& r) { return r.userName.str(); });
  });
  storage.LoadAllActiveOrders([&](RecordList<OrderData> list) {
    orders = Fill(orderDatas, list, [](const OrderData& r) { return r.id.str(); });
  });
  storage.LoadAllActiveAuctions([&](RecordList<AuctionData> list) {
    InitLoadAllAuctionDatas(std::vector<std::shared_ptr<AuctionData>>(list.begin(), list.end()));
    auctions = static_cast<int32_t>(auctionDatas.size());
  });
  InitializeOrdersAndWallets();
  IsDatabaseConnected = storage.IsDatabaseConnected();
  Log(GameLogType::GameInit, "[BattleManager] Loaded " + std::to_string(accounts) + " accounts, " +
                                 std::to_string(characters) + " characters, " + std::to_string(clans) + " clans, " +
                                 std::to_string(wallets) + " wallets, " + std::to_string(orders) + " orders, " +
                                 std::to_string(auctions) + " auctions");
}

void BattleManager::ConnectSaveReports() {
  KDR::Persistence::Database* database = KDR::Persistence::Database::singleton();
  if (!database) database = gameObject().AddComponent<KDR::Persistence::Database>();
  if (!database) return;
  database->OnSaveComplete = [self = platform::Ref<BattleManager>(this)](const std::string& saveType, int32_t count,
                                                                         bool success) {
    if (BattleManager* hub = self.get()) hub->OnSaveComplete(saveType, count, success);
  };
}

void BattleManager::OnSaveComplete(const std::string& saveType, int32_t count, bool success) {
  HandleSaveComplete(saveType, count, success);
  if (!success) failedSaves_.push_back(saveType);
}

namespace {

// Hands a queue to the store; a batch the store reports as failed goes back into the queue.
template <class T>
void Flush(SaveQueue<T>& queue, const char* saveType, std::vector<std::string>& failedSaves,
           void (IDataStorage::*save)(const RecordList<T>&), bool (IDataStorage::*busy)()) {
  if (queue.empty()) return;
  IDataStorage& storage = AdapterStorage::singleton();
  if ((storage.*busy)()) return;
  std::vector<std::shared_ptr<T>> batch = queue.Take();
  failedSaves.clear();
  (storage.*save)(RecordList<T>(batch));
  if (std::find(failedSaves.begin(), failedSaves.end(), saveType) == failedSaves.end()) return;
  BattleManagerLog::Log(GameLogType::Warning, std::string("[BattleManager] Saving ") + saveType + " failed; " +
                                                  std::to_string(batch.size()) + " records wait for the next save");
  for (const auto& record : batch) queue.Add(record);
}

}  // namespace

void BattleManager::SaveDueQueues(float unscaledDelta) {
  if (!canSaveData) return;
  auto due = [&](float& timer) {
    timer += unscaledDelta;
    if (timer < SAVE_INTERVAL) return false;
    timer = 0;
    return true;
  };
  if (due(timeSaveCharacter))
    Flush(saveCharacterDatas, "characters", failedSaves_, &IDataStorage::SaveCharacters,
          &IDataStorage::IsSavingCharacters);
  if (due(timeSaveAccount))
    Flush(saveAccountInfos, "accounts", failedSaves_, &IDataStorage::SaveAccounts, &IDataStorage::IsSavingAccounts);
  if (due(timeSaveClan))
    Flush(saveClanDatas, "clans", failedSaves_, &IDataStorage::SaveClans, &IDataStorage::IsSavingClans);
  if (due(timeSaveWallet))
    Flush(saveWalletDatas, "wallets", failedSaves_, &IDataStorage::SaveWallets, &IDataStorage::IsSavingWallets);
  if (due(timeSaveOrder))
    Flush(saveOrderDatas, "orders", failedSaves_, &IDataStorage::SaveOrders, &IDataStorage::IsSavingOrders);
  timeSaveAuction += unscaledDelta;
  SaveAuctionDatas();
  if (due(timeSaveWalletTransaction)) FlushWalletTransactions();
  if (due(timeSaveArena))
    Flush(saveArenaDatas, "arenas", failedSaves_, &IDataStorage::SaveArenaTransactions,
          &IDataStorage::IsSavingArenaTransactions);
  timeSaveSummary += unscaledDelta;
  if (timeSaveSummary >= SAVE_SUMMARY_INTERVAL) {
    timeSaveSummary = 0;
    LogSaveSummary();
  }
}

void BattleManager::FlushSaveQueues() {
  if (!canSaveData) return;
  Flush(saveCharacterDatas, "characters", failedSaves_, &IDataStorage::SaveCharacters,
        &IDataStorage::IsSavingCharacters);
  Flush(saveAccountInfos, "accounts", failedSaves_, &IDataStorage::SaveAccounts, &IDataStorage::IsSavingAccounts);
  Flush(saveClanDatas, "clans", failedSaves_, &IDataStorage::SaveClans, &IDataStorage::IsSavingClans);
  Flush(saveWalletDatas, "wallets", failedSaves_, &IDataStorage::SaveWallets, &IDataStorage::IsSavingWallets);
  Flush(saveOrderDatas, "orders", failedSaves_, &IDataStorage::SaveOrders, &IDataStorage::IsSavingOrders);
  Flush(saveAuctionDatas, "auctions", failedSaves_, &IDataStorage::SaveAuctions, &IDataStorage::IsSavingAuctions);
  Flush(saveArenaDatas, "arenas", failedSaves_, &IDataStorage::SaveArenaTransactions,
        &IDataStorage::IsSavingArenaTransactions);
  FlushWalletTransactions();
}
