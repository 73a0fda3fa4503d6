// The hub and the store: the tables filled from the store at start, and the save queues handed to
// the store together as one commit: in a frame whose replies wait for it, else once a second, and
// when the server stops. A reply that confirms a change goes out once its commit is stored; when
// the write fails, the records it touched are put back as the store holds them and the replies
// hear of the failure.
#include <algorithm>
#include <charconv>

#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Fields.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using KDR::Persistence::AdapterStorage;
using KDR::Persistence::IDataStorage;
using KDR::Persistence::RecordList;

namespace {

// Null records and records with an empty key are skipped, and a key already in the table keeps its
// first record. The result counts the entries newly added: records keyed "a", "a" and "" give 1.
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

// The flag is set before anything is read, so a second call does nothing, even when the first load
// brought no records. The callbacks write to counters on this method's stack, so the store has to
// run each of them before this method returns; they must not be kept for later.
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
    // The auctions go over as one list instead of through Fill, so the count logged is the size of
    // the table afterwards.
    InitLoadAllAuctionDatas(std::vector<std::shared_ptr<AuctionData>>(list.begin(), list.end()));
    auctions = static_cast<int32_t>(auctionDatas.size());
  });
  int32_t scores = 0;
  storage.LoadAllLeaderboardEntries(serverConfig ? serverConfig->seasonId : 0,
                                    [&](RecordList<BM::LeaderboardEntry> list) { scores = TakeStoredScores(list); });
  // This needs both the orders and the wallets in place: it gives back trading items that have no
  // live order. Run before the orders were filled, it would take items on sale for leftovers.
  InitializeOrdersAndWallets();
  IsDatabaseConnected = storage.IsDatabaseConnected();
  Log(GameLogType::GameInit, "[BattleManager] Loaded " + std::to_string(accounts) + " accounts, " +
                                 std::to_string(characters) + " characters, " + std::to_string(clans) + " clans, " +
                                 std::to_string(wallets) + " wallets, " + std::to_string(orders) + " orders, " +
                                 std::to_string(auctions) + " auctions, " + std::to_string(scores) +
                                 " leaderboard scores");
}

// Entries are applied in list order, so of two for the same event and user the later one stands,
// though both are counted.
int32_t BattleManager::TakeStoredScores(const RecordList<BM::LeaderboardEntry>& entries) {
  int32_t taken = 0;
  for (const auto& entry : entries) {
    if (!entry || entry->username.empty()) continue;
    SetStoredScore(entry->gameEvent, entry->username.str(), entry->score);
    ++taken;
  }
  return taken;
}

// A score replaces the one held under the key, and nullopt takes the key off the board. Both ways
// go through here so that the ranked table is marked dirty after a removal as well as after a new
// score.
void BattleManager::SetStoredScore(int32_t gameEventConfigId, const std::string& key, std::optional<int32_t> score) {
  auto& board = leaderboardScores[gameEventConfigId];
  if (score)
    board[key] = *score;
  else
    board.erase(key);
  // The table is made the first time its event is touched, even by a removal. Without a
  // configuration for the event it is made as a board that is not a clan board.
  auto& table = leaderboardTables[gameEventConfigId];
  if (!table) {
    auto config = GetLeaderboardFromGameEvent(gameEventConfigId);
    table = std::make_shared<LeaderboardTable>(gameEventConfigId,
                                               config && config->leaderboardType == BM::LeaderboardType::Clan);
  }
  table->isDirty = true;
}

// An existing database object is used, and one is added to this game object only when there is
// none. The callback keeps a reference it checks on each call instead of a bare pointer, because a
// report can come in after the hub is gone.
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
}

namespace {

// Taking the batch empties the queue, so a record queued from here on belongs to the next commit.
// An empty queue makes no call to the store.
template <class T>
void Hand(SaveQueue<T>& queue, void (IDataStorage::*save)(const RecordList<T>&)) {
  if (queue.empty()) return;
  std::vector<std::shared_ptr<T>> batch = queue.Take();
  (AdapterStorage::singleton().*save)(RecordList<T>(batch));
}

}  // namespace

// On a client, or with saving off, the reply runs inside this call, so callers must be ready for
// it before WhenStored returns. Otherwise it waits in pendingReplies_, which makes the next
// SaveDueQueues commit without waiting for the interval.
void BattleManager::WhenStored(std::function<void(bool stored)> reply) {
  if (!reply) return;
  // A client's hub keeps no store; with saving turned off nothing will be stored.
  if (isClient) return reply(true);
  if (!canSaveData) return reply(false);
  pendingReplies_.push_back(std::move(reply));
}

// Everything handed to the store before Commit is part of that commit, so a new queue has to be
// handed over above that call. KeepBuildingHealth comes first, ahead of the queues being emptied.
void BattleManager::CommitSaves() {
  KeepBuildingHealth();
  Hand(saveCharacterDatas, &IDataStorage::SaveCharacters);
  Hand(saveAccountInfos, &IDataStorage::SaveAccounts);
  Hand(saveClanDatas, &IDataStorage::SaveClans);
  Hand(saveWalletDatas, &IDataStorage::SaveWallets);
  Hand(saveOrderDatas, &IDataStorage::SaveOrders);
  Hand(saveAuctionDatas, &IDataStorage::SaveAuctions);
  Hand(saveArenaDatas, &IDataStorage::SaveArenaTransactions);
  // The event manager's records stay as they are when their save fails: they go with the next one.
  std::vector<std::shared_ptr<GameEventData>> events = saveGameEventDatas.Take();
  // The events are also kept in a local list, since Take has emptied their queue and the callback
  // below needs them to queue them again after a failure.
  if (!events.empty()) AdapterStorage::singleton().SaveEventTransactions(RecordList<GameEventData>(events));
  FlushWalletTransactions();
  // The waiting replies are swapped for an empty list as the commit is handed over. Each reply
  // therefore belongs to one commit, and one registered later waits for the next.
  AdapterStorage::singleton().Commit([self = platform::Ref<BattleManager>(this),
                                      replies = std::exchange(pendingReplies_, {}),
                                      events = std::move(events)](const KDR::Persistence::CommitOutcome& outcome) {
    if (!outcome.stored)
      if (BattleManager* hub = self.get()) {
        // The records are put back before the replies run, so a reply that reads the hub after a
        // failure finds the stored values and not the lost change.
        hub->PutBackStored(outcome);
        for (const auto& gameEvent : events) hub->saveGameEventDatas.Add(gameEvent);
      }
    // The replies are outside the check on the hub: they are answered even when it no longer
    // exists.
    for (const auto& reply : replies) reply(outcome.stored);
  });
}

// With saving off the timers stand still as well. A commit made early for a waiting reply also
// resets the timer, so the next timed one comes a full SAVE_INTERVAL after it.
void BattleManager::SaveDueQueues(float unscaledDelta) {
  if (!canSaveData) return;
  timeSaveAuction += unscaledDelta;
  timeSinceCommit_ += unscaledDelta;
  if (!pendingReplies_.empty() || timeSinceCommit_ >= SAVE_INTERVAL) {
    timeSinceCommit_ = 0;
    CommitSaves();
  }
  timeSaveSummary += unscaledDelta;
  if (timeSaveSummary >= SAVE_SUMMARY_INTERVAL) {
    timeSaveSummary = 0;
    LogSaveSummary();
  }
}

// An empty name and this server's own index are refused without asking the store.
bool BattleManager::CanTransferTo(std::string_view targetServer) {
  if (targetServer.empty() || targetServer == ServerIndexText()) return false;
  return AdapterStorage::singleton().CanTransferTo(targetServer);
}

// The two plain refusals call `done` before this method returns; otherwise it runs when the store
// answers. `failed` sets a question that could not be asked apart from a plain no. If the hub is
// gone by then, `done` is not called.
void BattleManager::CanTransferToLater(std::string_view targetServer, std::function<void(bool can, bool failed)> done) {
  if (targetServer.empty() || targetServer == ServerIndexText()) return done(false, false);
  platform::Ref<BattleManager> self(this);
  AdapterStorage::singleton().CanTransferToLater(targetServer, [self, done = std::move(done)](bool can, bool failed) {
    if (self.get()) done(can, failed);
  });
}

// CommitSaves only hands the records over. The wait afterwards keeps the caller here until the
// writes are through, which a stopping server needs before it ends.
void BattleManager::FlushSaveQueues() {
  if (!canSaveData) return;
  CommitSaves();
  AdapterStorage::singleton().WaitForWrites();
}

namespace {

// The stored record takes the place of the hub's, in the object the hub holds, so whoever holds it
// sees the stored values; a record the store holds none of leaves the hub and its queue. `onKept`
// is told of each record kept, `onGone` of each key that left.
template <class T, class Kept, class Gone>
void PutBack(BattleManager::Table<T>& table, SaveQueue<T>& queue,
             const std::vector<std::pair<std::string, std::shared_ptr<T>>>& stored, Kept&& onKept, Gone&& onGone) {
  for (const auto& [key, record] : stored) {
    auto it = table.find(key);
    if (it == table.end()) continue;  // not held: read from the store when next needed
    if (!record) {
      // The record leaves the queue before the table entry is erased, because the pointer to it is
      // read through that entry. Left queued, it would be saved again later.
      if (it->second) queue.Remove(it->second.get());
      table.erase(it);
      onGone(key);
      continue;
    }
    // CopyObject writes into the object held, so an entry without one gets an empty record first.
    if (!it->second) it->second = std::make_shared<T>();
    platform::CopyObject(*it->second, *record);
    onKept(key, it->second);
  }
}

}  // namespace

void BattleManager::PutBackStored(const KDR::Persistence::CommitOutcome& outcome) {
  auto none = [](const auto&...) {};
  PutBack(accountInfos, saveAccountInfos, outcome.accounts, none, none);
  PutBack(
      characterDatas, saveCharacterDatas, outcome.characters,
      [&](const std::string& key, const std::shared_ptr<CharacterData>& record) {
        // An online player works from what it loaded, so it is given the restored record too.
        if (IPlayerBehavior* player = GetOnlinePlayer(key)) player->LogicLoadCharacterData(record, false);
      },
      [&](const std::string& key) {
        // A character that was never stored: its player cannot play on without one.
        if (DisconnectPlayer(key))
          Log(GameLogType::Warning, "[BattleManager] " + key + " was disconnected: the new character was not stored");
      });
  PutBack(
      walletDatas, saveWalletDatas, outcome.wallets,
      [&](const std::string& key, const std::shared_ptr<WalletData>& wallet) {
        if (IPlayerBehavior* player = GetOnlinePlayer(key)) player->OnWalletChanged(*wallet);
      },
      none);
  PutBack(clanDatas, saveClanDatas, outcome.clans, none, none);
  PutBackStoredOrders(outcome.orders);
  PutBackStoredAuctions(outcome.auctions);
  // A score's key is its board's id, "_" and the user (UpdateLeaderboard).
  for (const auto& [key, entry] : outcome.leaderboards) {
    if (entry) {
      // The stored score overwrites the one on the board, which undoes the update that was not
      // saved.
      if (!entry->username.empty()) SetStoredScore(entry->gameEvent, entry->username.str(), entry->score);
      continue;
    }
    // Only the first underscore splits the key: "12_Bob_7" gives board 12 and user "Bob_7". The
    // number must reach right up to the underscore, so "12a_Bob" is passed over.
    const auto split = key.find('_');
    int32_t board = 0;
    if (split == std::string::npos || std::from_chars(key.data(), key.data() + split, board).ptr != key.data() + split)
      continue;
    // The store holds no such score, so it was new in the failed commit and comes off the board.
    SetStoredScore(board, key.substr(split + 1), std::nullopt);
  }
}
