#pragma once
// The local store: accounts, characters, clans, wallets, orders, auctions, mails, leaderboard
// scores, wallet transactions and scheduled game events in JSON files of one folder, one file per
// family, each a JSON object from record key to record; and the running arenas' state
// ("arenas.json"). Wallet transactions are keyed by a running number of the store, so every one is
// kept in the order saved.
//
// A save costs in proportion to what it saves: its records go into the store's journal
// ("store.journal", StoreJournal.h), and the store's look-ups see them at once. With group commit
// (the server's store) the saves are held until Commit, which hands them to the writer thread as
// one commit: one append and one sync for the saves of a frame (StoreWriter.h), its completion run
// from a later RunCompletions. Without it each save is its own commit, written and synced before the
// save returns and reports.
//
// A failed write (a full disk, an I/O error) stores nothing of its commit, and the commits handed
// over after it fail too, since they were made on top of it. The records they touched are read back
// from the files as they are stored and take the place of what the store held, and the commit's
// outcome carries them, so the caller can put its own records back. The failure is logged once per
// cause, not per commit; look-ups keep being answered.
//
// Once the journal outgrows the families' files (and at least Options::journalBytes), it is folded
// into them off the calling thread while saves go on into a new journal (StoreWriter.h). A load
// reads a family's file, then the journals; a commit cut short by a crash (never confirmed) is
// ignored and cut off. The files have owner-only access (0600).
//
// Secrets are stored hashed (SecretHash.h): the account's password and one-time codes and the
// wallet's and character's PINs. The records handed in keep their own values; the store keeps a
// copy with the hashes.
//
// A family's file is read on its first use, whether that is its start-up load, a save or a look-up,
// so a save made before the load does not drop what the file held.
//
// A file that cannot be read is copied aside ("<file>.unreadable") with an error line before the
// family starts empty, so a later fold cannot overwrite what it held. A file that is there but
// cannot be opened at all refuses the family's saves until it reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/persistence/IDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/persistence/StoreFiles.h"

namespace KDR::Persistence {

class LocalDataStorage : public IDataStorage {
 public:
  static constexpr std::string_view ACCOUNT_FILE_PATH = "accounts.json";
  static constexpr std::string_view CHARACTER_FILE_PATH = "characters.json";
  static constexpr std::string_view CLAN_FILE_PATH = "clans.json";
  static constexpr std::string_view AUCTION_FILE_PATH = "auctions.json";
  static constexpr std::string_view WALLET_FILE_PATH = "wallets.json";
  static constexpr std::string_view ORDER_FILE_PATH = "orders.json";
  static constexpr std::string_view MAIL_FILE_PATH = "mails.json";
  static constexpr std::string_view ARENA_FILE_PATH = "arenas.json";
  static constexpr std::string_view LEADERBOARD_FILE_PATH = "leaderboards.json";
  static constexpr std::string_view WALLET_TRANSACTION_FILE_PATH = "wallet_transactions.json";
  static constexpr std::string_view GAME_EVENT_FILE_PATH = "game_events.json";
  // GetTopCharactersByTrophy's length.
  static constexpr std::size_t TOP_CHARACTER_COUNT = 100;
  // Appended to a family's file name for its journal of the older form.
  static constexpr std::string_view JOURNAL_SUFFIX = ".journal";

  // After each save of a family: its name ("characters", "accounts", ...), the records written and
  // whether they were stored.
  using SaveCompleteCallback = std::function<void(const std::string& saveType, int32_t count, bool success)>;

  struct Options {
    std::string folder;  // empty: the persistent data folder of the running engine context
    uint32_t secretIterations = kDefaultSecretIterations;
    // The store's changes go through it; empty: the disk. Tests put a failing or a watching one here.
    std::shared_ptr<StoreFiles> files;
    // Saves wait for Commit and are written on the store's own threads (see above).
    bool groupCommit = false;
    // The journal is folded into the files once it holds more bytes than the files and than this.
    uint64_t journalBytes = 4u << 20;
    SaveCompleteCallback onSaveComplete;
  };

  LocalDataStorage();
  explicit LocalDataStorage(Options options);
  ~LocalDataStorage() override;
  LocalDataStorage(const LocalDataStorage&) = delete;
  LocalDataStorage& operator=(const LocalDataStorage&) = delete;

  // Its argument, unchanged.
  static std::string ResolveDataPath(std::string_view defaultFileName) { return std::string(defaultFileName); }
  // The path of a family's file in this store's folder.
  std::string PathOf(std::string_view fileName) const;
  void SetSaveCompleteCallback(SaveCompleteCallback callback);

  void ConnectDatabase(const std::function<void()>& onConnected) override;
  bool IsDatabaseConnected() override { return true; }

  void Commit(CommitDone done) override;
  void RunCompletions() override;
  void WaitForWrites() override;
  // Folds the journal into the files now (when no fold runs and no write has failed unmended).
  void Compact();
  bool IsCompacting() const;

  void SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) override;
  bool IsSavingCharacters() override { return false; }
  void SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) override;
  bool IsSavingAccounts() override { return false; }
  void SaveClans(const RecordList<BM::ClanData>& clanDatas) override;
  bool IsSavingClans() override { return false; }
  void SaveWallets(const RecordList<BM::WalletData>& wallets) override;
  bool IsSavingWallets() override { return false; }
  void SaveOrders(const RecordList<BM::OrderData>& orders) override;
  bool IsSavingOrders() override { return false; }
  void SaveAuctions(const RecordList<BM::AuctionData>& auctions) override;
  bool IsSavingAuctions() override { return false; }
  void SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& walletTransactions) override;
  bool IsSavingWalletTransactions() override { return false; }
  void SaveEventTransactions(const RecordList<::GameEventData>& eventTransactions) override;
  bool IsSavingEventTransactions() override { return false; }
  // A running arena's state, by its record's id; the last save of an id wins.
  void SaveArenaTransactions(const RecordList<BM::ArenaData>& arenaTransactions) override;
  bool IsSavingArenaTransactions() override { return false; }

  void LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) override;
  void LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) override;
  // Every stored clan; the season does not filter them.
  void LoadAllActiveClansWithMembers(int32_t seasonId, const LoadCallback<BM::ClanData>& onLoadComplete) override;
  void LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) override;
  void LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) override;
  void LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) override;
  void LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) override;
  RecordList<BM::CharacterData> GetTopCharactersByTrophy() override;
  void LoadAllLeaderboardEntries(int32_t seasonId, const LoadCallback<BM::LeaderboardEntry>& onLoadComplete) override;

  std::shared_ptr<BM::AccountInfo> GetAccount(std::string_view userName) override;
  // The records are in memory: answered at once.
  void GetAccountLater(std::string_view userName, LookUpDone<BM::AccountInfo> done) override {
    if (done) done(GetAccount(userName), false);
  }
  void GetCharacterDataLater(std::string_view account, LookUpDone<BM::CharacterData> done) override {
    if (done) done(GetCharacterData(account), false);
  }
  void GetWalletLater(std::string_view name, LookUpDone<BM::WalletData> done) override {
    if (done) done(GetWallet(name), false);
  }
  void GetMailsOfLater(std::string_view receiver, ListDone<JsonTexts> done) override {
    if (done) done(GetMailsOf(receiver), false);
  }
  void GetLeaderboardEntriesOfLater(std::string_view username, int32_t seasonId,
                                    ListDone<RecordList<BM::LeaderboardEntry>> done) override {
    if (done) done(GetLeaderboardEntriesOf(username, seasonId), false);
  }
  bool CharacterExists(std::string_view characterName) override;
  void CharacterExistsLater(std::string_view characterName, std::function<void(bool, bool)> done) override {
    if (done) done(CharacterExists(characterName), false);
  }
  bool EmailExists(std::string_view) override { return false; }
  bool PhoneNumberExists(std::string_view) override { return false; }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view account) override;
  RecordList<BM::CharacterData> GetCharacterDatas(const std::vector<std::string>& characterNames) override;
  std::shared_ptr<BM::CharacterData> GetCharacterDataByName(std::string_view characterName) override;
  void SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool useTransaction) override;
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) override;
  RecordList<BM::ClanData> GetTopClansByTrophy() override { return {}; }
  std::shared_ptr<BM::WalletData> GetWallet(std::string_view name) override;
  // Every stored arena, each a copy.
  RecordList<BM::ArenaData> GetActiveArena() override;
  RecordList<BM::WalletTransactionData> GetWalletTransaction(std::string_view username) override;
  JsonTexts GetAllGameEvents() override;

  RecordList<BM::LeaderboardEntry> GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId, int32_t limit) override;
  // `useTransaction` has no effect: every save is journalled as the others are.
  void SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& entry, bool useTransaction) override;
  void SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& entries, bool useTransaction) override;
  void ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) override;
  int32_t GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId, int32_t seasonId) override;
  RecordList<BM::LeaderboardEntry> GetLeaderboardEntriesOf(std::string_view username, int32_t seasonId) override;

  // Each server has a folder of its own: no character can be handed to another.
  bool CanTransferTo(std::string_view) override { return false; }
  void CanTransferToLater(std::string_view, std::function<void(bool, bool)> done) override {
    if (done) done(false, false);
  }
  void TransferCharacter(CharacterTransfer, std::function<void(bool, const std::string&)> done) override {
    if (done) done(false, "each server keeps its records in a folder of its own");
  }

  void SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) override;
  bool IsSavingMails() override { return false; }
  void LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) override;
  // A scan of the mails: every one is in the server's hands from the start, so this serves no frame.
  JsonTexts GetMailsOf(std::string_view receiver) override;

 private:
  struct Tables;
  std::unique_ptr<Tables> tables_;
};

}  // namespace KDR::Persistence
