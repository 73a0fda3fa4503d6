#pragma once
// The store behind the server's accounts, characters, clans, wallets, orders, auctions, mails,
// leaderboards and transaction records. AdapterStorage is the one entry point the server calls; it
// forwards to the implementation it holds (LocalDataStorage: JSON files in the data folder).
//
// The callers save in batches and empty their pending list right after the save call returns, so a
// save takes what it needs from the list before it returns; what it saved is seen by the store's
// look-ups at once. A store that writes its saves together (group commit) holds them until Commit
// hands them to its writer; one that writes each save before the save returns reports it at once.
//
// Mails are records of a later subsystem: they pass through here as their BaseModel JSON, and come
// back as JSON texts that their owner reads with its own record. Scheduled game events come back as
// JSON texts too, which the event manager reads as its records.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

struct GameEventData;  // data/records/SeasonRecords.h

namespace KDR::DataModels::BaseModels {
struct ArenaData;
struct AuctionData;
struct BaseModel;
struct LeaderboardEntry;
struct WalletTransactionData;
}  // namespace KDR::DataModels::BaseModels

namespace KDR::Persistence {

namespace BM = ::KDR::DataModels::BaseModels;

template <class T>
using RecordList = platform::List<std::shared_ptr<T>>;
template <class T>
using LoadCallback = std::function<void(RecordList<T>)>;
using JsonTexts = std::vector<std::string>;
// A look-up answered later: the record (null where the store holds none), or `failed` when the
// store could not be asked (the record is then null, and says nothing of what is stored).
template <class T>
using LookUpDone = std::function<void(std::shared_ptr<T> record, bool failed)>;
template <class T>
using ListDone = std::function<void(T list, bool failed)>;

// How a commit ended. When its write failed, nothing it held is stored, and the records it (and the
// commits after it, written on top of it) touched are back as the store holds them: each under its
// key, null where the store holds none (a record made since, which is no more). The store's own
// look-ups answer the same.
struct CommitOutcome {
  bool stored = true;
  std::vector<std::pair<std::string, std::shared_ptr<BM::AccountInfo>>> accounts;
  std::vector<std::pair<std::string, std::shared_ptr<BM::CharacterData>>> characters;
  std::vector<std::pair<std::string, std::shared_ptr<BM::ClanData>>> clans;
  std::vector<std::pair<std::string, std::shared_ptr<BM::WalletData>>> wallets;
  std::vector<std::pair<std::string, std::shared_ptr<BM::OrderData>>> orders;
  std::vector<std::pair<std::string, std::shared_ptr<BM::AuctionData>>> auctions;
  std::vector<std::pair<std::string, std::optional<std::string>>> mails;  // their JSON texts
  std::vector<std::pair<std::string, std::shared_ptr<BM::LeaderboardEntry>>> leaderboards;
};

// One character carried over to another server (TransferCharacter): its records as they are to be
// stored there, with the price taken.
struct CharacterTransfer {
  std::string targetServer;
  std::shared_ptr<BM::AccountInfo> account;
  std::shared_ptr<BM::CharacterData> character;
  std::shared_ptr<BM::WalletData> wallet;                   // null: it has none
  RecordList<BM::WalletTransactionData> transactions;       // the price paid, kept with this server's
  std::vector<std::shared_ptr<const BM::BaseModel>> mails;  // its mails, to be kept there
  RecordList<BM::LeaderboardEntry> scores;                  // its own scores on this server's boards
};

class IDataStorage {
 public:
  using CommitDone = std::function<void(const CommitOutcome&)>;

  virtual ~IDataStorage() = default;

  // ---- commits
  // `done` runs on the caller's thread once everything saved so far is written and synced, or its
  // write failed; from a later RunCompletions, or at once when nothing waits. A store that writes
  // each save as it comes answers at once with how the saves since the last commit went.
  virtual void Commit(CommitDone done) {
    if (done) done(CommitOutcome{});
  }
  // Runs the completions of the writes that have ended (every frame, on the main thread).
  virtual void RunCompletions() {}
  // Blocks until every write handed over has ended, then runs their completions (shut-down).
  virtual void WaitForWrites() {}

  virtual void ConnectDatabase(const std::function<void()>& onConnected) = 0;
  virtual bool IsDatabaseConnected() = 0;

  // ---- batch saves (each record under its key: id, username, clanName, userName)
  virtual void SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) = 0;
  virtual bool IsSavingCharacters() = 0;
  virtual void SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) = 0;
  virtual bool IsSavingAccounts() = 0;
  virtual void SaveClans(const RecordList<BM::ClanData>& clanDatas) = 0;
  virtual bool IsSavingClans() = 0;
  virtual void SaveWallets(const RecordList<BM::WalletData>& wallets) = 0;
  virtual bool IsSavingWallets() = 0;
  virtual void SaveOrders(const RecordList<BM::OrderData>& orders) = 0;
  virtual bool IsSavingOrders() = 0;
  virtual void SaveAuctions(const RecordList<BM::AuctionData>& auctions) = 0;
  virtual bool IsSavingAuctions() = 0;
  // The wallets' audit trail: every record is kept, in the order saved.
  virtual void SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& walletTransactions) = 0;
  virtual bool IsSavingWalletTransactions() = 0;
  // Scheduled game events, each under its `id`; the last save of an id wins.
  virtual void SaveEventTransactions(const RecordList<::GameEventData>& eventTransactions) = 0;
  virtual bool IsSavingEventTransactions() = 0;
  virtual void SaveArenaTransactions(const RecordList<BM::ArenaData>& arenaTransactions) = 0;
  virtual bool IsSavingArenaTransactions() = 0;

  // ---- start-up loads
  virtual void LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) = 0;
  virtual void LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) = 0;
  virtual void LoadAllActiveClansWithMembers(int32_t seasonId, const LoadCallback<BM::ClanData>& onLoadComplete) = 0;
  virtual void LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) = 0;
  virtual void LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) = 0;
  virtual void LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) = 0;
  // The player characters of most trophies (GetTopCharactersByTrophy), handed to the callback.
  virtual void LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) = 0;
  // The stored player characters, most trophies first (equal trophies by id), at most a hundred.
  virtual RecordList<BM::CharacterData> GetTopCharactersByTrophy() = 0;
  // Every leaderboard score of that season.
  virtual void LoadAllLeaderboardEntries(int32_t seasonId,
                                         const LoadCallback<BM::LeaderboardEntry>& onLoadComplete) = 0;

  // ---- look-ups
  virtual std::shared_ptr<BM::AccountInfo> GetAccount(std::string_view userName) = 0;
  // The look-ups a login needs of a player the server does not hold yet. Each hands what its
  // counterpart answers (GetAccount, GetCharacterData, GetWallet, GetMailsOf,
  // GetLeaderboardEntriesOf) to `done` on the caller's thread: at once where the store holds its
  // records in memory; from a later RunCompletions where it would have to ask a database, which it
  // does off the caller's thread, after the commits handed over before. A save made meanwhile is
  // the answer for its record.
  virtual void GetAccountLater(std::string_view userName, LookUpDone<BM::AccountInfo> done) = 0;
  virtual void GetCharacterDataLater(std::string_view account, LookUpDone<BM::CharacterData> done) = 0;
  virtual void GetWalletLater(std::string_view name, LookUpDone<BM::WalletData> done) = 0;
  virtual void GetMailsOfLater(std::string_view receiver, ListDone<JsonTexts> done) = 0;
  virtual void GetLeaderboardEntriesOfLater(std::string_view username, int32_t seasonId,
                                            ListDone<RecordList<BM::LeaderboardEntry>> done) = 0;
  // Some stored character bears exactly that name.
  virtual bool CharacterExists(std::string_view characterName) = 0;
  // CharacterExists's answer handed to `done` as the look-ups above; `failed` (and false) when the
  // store could not be asked.
  virtual void CharacterExistsLater(std::string_view characterName,
                                    std::function<void(bool exists, bool failed)> done) = 0;
  virtual bool EmailExists(std::string_view email) = 0;
  virtual bool PhoneNumberExists(std::string_view phoneNumber) = 0;
  virtual std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view account) = 0;
  // For each name in order (absent and empty ones skipped), every character bearing it.
  virtual RecordList<BM::CharacterData> GetCharacterDatas(const std::vector<std::string>& characterNames) = 0;
  virtual std::shared_ptr<BM::CharacterData> GetCharacterDataByName(std::string_view characterName) = 0;
  virtual void SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool useTransaction) = 0;
  virtual std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) = 0;
  virtual RecordList<BM::ClanData> GetTopClansByTrophy() = 0;
  // Never null: the stored wallet, or a new one for that user that is not stored until saved.
  virtual std::shared_ptr<BM::WalletData> GetWallet(std::string_view name) = 0;
  virtual RecordList<BM::ArenaData> GetActiveArena() = 0;
  // The user's wallet transactions, as sender or receiver, in the order saved.
  virtual RecordList<BM::WalletTransactionData> GetWalletTransaction(std::string_view username) = 0;
  // The JSON text of every stored game event.
  virtual JsonTexts GetAllGameEvents() = 0;

  // ---- leaderboards (each score under its `id`, else "<gameEvent>_<seasonId>_<username>")
  // The board's scores, highest first (equal scores by user name); at most `limit` of them when it
  // is above 0.
  virtual RecordList<BM::LeaderboardEntry> GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId,
                                                          int32_t limit) = 0;
  virtual void SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& entry, bool useTransaction) = 0;
  virtual void SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& entries, bool useTransaction) = 0;
  // Removes every score of that board.
  virtual void ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) = 0;
  // The user's place on the board as GetLeaderboard orders it, from 1; -1 without a score.
  virtual int32_t GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId, int32_t seasonId) = 0;
  // This server's scores of `username` in season `seasonId`, by key: those of a character that
  // came here after the start.
  virtual RecordList<BM::LeaderboardEntry> GetLeaderboardEntriesOf(std::string_view username, int32_t seasonId) = 0;

  // ---- server transfers
  // The store can hand this server's characters to `targetServer` now: both servers keep their
  // records in it and that one is running on it.
  virtual bool CanTransferTo(std::string_view targetServer) = 0;
  // Its answer handed to `done` as the look-ups above; `failed` (and false) when the store could not
  // be asked.
  virtual void CanTransferToLater(std::string_view targetServer, std::function<void(bool can, bool failed)> done) = 0;
  // Hands the character with its wallet, mails and account to the other server in one step, after
  // every commit handed over before it; `done` runs from a later RunCompletions (at once where the
  // store cannot): moved, or nothing of it stored, with the reason.
  virtual void TransferCharacter(CharacterTransfer transfer,
                                 std::function<void(bool moved, const std::string& reason)> done) = 0;

  // ---- mails (records with a text "id" and "receiver")
  virtual void SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) = 0;
  virtual bool IsSavingMails() = 0;
  virtual void LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) = 0;
  // This server's mails to `receiver` as stored now, in key order: those of a character that came
  // here after the start.
  virtual JsonTexts GetMailsOf(std::string_view receiver) = 0;
};

}  // namespace KDR::Persistence
