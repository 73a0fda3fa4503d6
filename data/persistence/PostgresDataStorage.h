#pragma once
// The store on a PostgreSQL database (libpq), which several game servers share: each server keeps
// its own characters, clans, wallets, orders, auctions, mails, arenas, leaderboard scores, wallet
// transactions and game events apart under its index; the accounts are one family for all of them.
//
// Every record is one row of "game_records": its family, the server it belongs to (empty for an
// account), its key, a version, and its JSON document as the record's field list writes it, with
// the few values the look-ups are indexed by beside it. The server creates the tables and moves an
// older schema on at start ("game_schema" holds the version), under a lock, so servers starting
// together do not race.
//
// Saves are gathered until Commit and written on the store's own thread, each commit in one
// transaction (the saves of a frame together); its completion runs from a later RunCompletions,
// once the transaction committed or failed. What a save handed in is seen by the look-ups at once:
// they answer from the records still on their way, else by an indexed query.
//
// A row is only written over from the version this server last read or wrote: a row changed
// elsewhere since (another server, a transfer) refuses the write, which is logged, and its commit
// stores nothing; the records it touched come back as the database holds them for this server (none
// for a character that moved away), as after a failed write. A write that follows one still on its
// way is checked against that one's outcome.
//
// A character goes to another server with its wallet, mails and account in one transaction
// (TransferCharacter): a server killed at any moment leaves it whole on one server. A server marks
// itself running every few seconds; CanTransferTo asks whether the other one has lately.
//
// Secrets are stored hashed (StoredSecrets.h). The database's address, which may carry a password,
// is never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/persistence/IDataStorage.h"
#include "data/persistence/SecretHash.h"

namespace KDR::Persistence {

class PostgresDataStorage : public IDataStorage {
 public:
  using SaveCompleteCallback = std::function<void(const std::string& saveType, int32_t count, bool success)>;

  static constexpr int32_t kSchemaVersion = 2;
  // How long a server counts as running after it last said so.
  static constexpr int32_t kRunningSeconds = 30;

  struct Options {
    std::string url;     // "postgresql://..." (libpq's connection URI)
    std::string server;  // this server's index
    uint32_t secretIterations = kDefaultSecretIterations;
    SaveCompleteCallback onSaveComplete;
  };

  // Connects (two connections: the look-ups' and the writer's) and brings the schema up to date;
  // std::runtime_error, with the database's reason, when it cannot.
  explicit PostgresDataStorage(Options options);
  ~PostgresDataStorage() override;  // writes what was handed over, then closes
  PostgresDataStorage(const PostgresDataStorage&) = delete;
  PostgresDataStorage& operator=(const PostgresDataStorage&) = delete;

  // A `postgresql://` or `postgres://` URI.
  static bool IsDatabaseUrl(std::string_view url);
  // The schema version the database holds; 0 before the first start.
  int32_t SchemaVersion();

  void ConnectDatabase(const std::function<void()>& onConnected) override;
  bool IsDatabaseConnected() override;

  void Commit(CommitDone done) override;
  void RunCompletions() override;
  void WaitForWrites() override;

  void SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) override;
  bool IsSavingCharacters() override;
  void SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) override;
  bool IsSavingAccounts() override;
  void SaveClans(const RecordList<BM::ClanData>& clanDatas) override;
  bool IsSavingClans() override;
  void SaveWallets(const RecordList<BM::WalletData>& wallets) override;
  bool IsSavingWallets() override;
  void SaveOrders(const RecordList<BM::OrderData>& orders) override;
  bool IsSavingOrders() override;
  void SaveAuctions(const RecordList<BM::AuctionData>& auctions) override;
  bool IsSavingAuctions() override;
  void SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& walletTransactions) override;
  bool IsSavingWalletTransactions() override;
  void SaveEventTransactions(const RecordList<::GameEventData>& eventTransactions) override;
  bool IsSavingEventTransactions() override;
  void SaveArenaTransactions(const RecordList<BM::ArenaData>& arenaTransactions) override;
  bool IsSavingArenaTransactions() override;

  // This server's accounts (those whose current server it is) and its own records of each family.
  void LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) override;
  void LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) override;
  void LoadAllActiveClansWithMembers(int32_t seasonId, const LoadCallback<BM::ClanData>& onLoadComplete) override;
  void LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) override;
  void LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) override;
  void LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) override;
  void LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) override;
  RecordList<BM::CharacterData> GetTopCharactersByTrophy() override;
  void LoadAllLeaderboardEntries(int32_t seasonId, const LoadCallback<BM::LeaderboardEntry>& onLoadComplete) override;

  // Any server's account: accounts are shared.
  std::shared_ptr<BM::AccountInfo> GetAccount(std::string_view userName) override;
  // One still on its way at once; else asked on the store's thread, in turn with the commits.
  void GetAccountLater(std::string_view userName, LookUpDone<BM::AccountInfo> done) override;
  void GetCharacterDataLater(std::string_view account, LookUpDone<BM::CharacterData> done) override;
  void GetWalletLater(std::string_view name, LookUpDone<BM::WalletData> done) override;
  // Asked on the store's thread, in turn with the commits.
  void GetMailsOfLater(std::string_view receiver, ListDone<JsonTexts> done) override;
  void GetLeaderboardEntriesOfLater(std::string_view username, int32_t seasonId,
                                    ListDone<RecordList<BM::LeaderboardEntry>> done) override;
  bool CharacterExists(std::string_view characterName) override;
  // True at once for a character on its way that bears the name; else asked on the store's thread.
  void CharacterExistsLater(std::string_view characterName, std::function<void(bool, bool)> done) override;
  bool EmailExists(std::string_view) override { return false; }
  bool PhoneNumberExists(std::string_view) override { return false; }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view account) override;
  RecordList<BM::CharacterData> GetCharacterDatas(const std::vector<std::string>& characterNames) override;
  std::shared_ptr<BM::CharacterData> GetCharacterDataByName(std::string_view characterName) override;
  void SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool useTransaction) override;
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) override;
  RecordList<BM::ClanData> GetTopClansByTrophy() override { return {}; }
  std::shared_ptr<BM::WalletData> GetWallet(std::string_view name) override;
  RecordList<BM::ArenaData> GetActiveArena() override;
  RecordList<BM::WalletTransactionData> GetWalletTransaction(std::string_view username) override;
  JsonTexts GetAllGameEvents() override;

  RecordList<BM::LeaderboardEntry> GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId, int32_t limit) override;
  void SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& entry, bool useTransaction) override;
  void SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& entries, bool useTransaction) override;
  void ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) override;
  int32_t GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId, int32_t seasonId) override;
  RecordList<BM::LeaderboardEntry> GetLeaderboardEntriesOf(std::string_view username, int32_t seasonId) override;

  bool CanTransferTo(std::string_view targetServer) override;
  // Asked on the store's thread, in turn with the commits.
  void CanTransferToLater(std::string_view targetServer, std::function<void(bool, bool)> done) override;
  void TransferCharacter(CharacterTransfer transfer,
                         std::function<void(bool moved, const std::string& reason)> done) override;

  void SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) override;
  bool IsSavingMails() override;
  void LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) override;
  JsonTexts GetMailsOf(std::string_view receiver) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace KDR::Persistence
