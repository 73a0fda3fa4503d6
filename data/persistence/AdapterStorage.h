/*
 * Puts a replaceable store behind the same interface the store itself implements, so callers need
 * not know which one is in use. The adapter keeps no records, queues or pending flags of its own:
 * when a save is written, when a callback runs and what a failure reports all depend on the held
 * store. A store from LocalStore or DatabaseStore can be passed to the constructor or to
 * ResetSingleton. Saves, Commit and RunCompletions must therefore reach the same held store, or
 * completions would be asked of one that never had the work.
 */
#pragma once
// The one entry point the server's subsystems call for storage: it forwards every operation
// unchanged to the implementation it holds, a LocalDataStorage over the persistent data folder
// unless another is given.
//
//   auto& storage = AdapterStorage::singleton();   // the running engine context's adapter
//   storage.LoadAllActiveCharacters([&](auto characters) { ... });
#include <memory>
#include <utility>

#include "data/persistence/Database.h"
#include "data/persistence/IDataStorage.h"

namespace KDR::Persistence {

// A new pure virtual in IDataStorage forces a forwarder here, since the class could not be
// instantiated without it. One with a default body does not: the call would compile and be
// answered by the base class, never reaching the store.
class AdapterStorage : public IDataStorage {
 public:
  using SaveCompleteCallback = Database::SaveCompleteCallback;

  // Null: a LocalDataStorage over the persistent data folder, whose save reports go to the
  // registered Database component's callback.
  explicit AdapterStorage(std::shared_ptr<IDataStorage> storage = nullptr);

  // The adapter of the running engine context, made on first use.
  static AdapterStorage& singleton();
  // A LocalDataStorage over the persistent data folder whose save reports go to the registered
  // Database component's callback; `groupCommit` as LocalDataStorage::Options (the server's).
  static std::shared_ptr<IDataStorage> LocalStore(bool groupCommit);
  // The store on the PostgreSQL database at `url` for the server of that index, whose save reports
  // go to the registered Database component's callback; null, with the reason in `error` (never
  // the address, which may hold a password), when it cannot be used.
  static std::shared_ptr<IDataStorage> DatabaseStore(const std::string& url, const std::string& server,
                                                     std::string& error);
  // Replaces the running context's adapter (tools and tests); returns the new one.
  static AdapterStorage& ResetSingleton(std::shared_ptr<IDataStorage> storage);

  // Must stay non-null: the constructor replaces null with a local store, and the forwarders
  // dereference it unchecked. After an assignment the next call goes to the new store; saves still
  // held by the old one are not carried over.
  std::shared_ptr<IDataStorage> currentDataStorage;

  // The registered Database component's callback; null without one. Setting it without a
  // component drops the value.
  SaveCompleteCallback GetOnSaveComplete() const;
  // The callback lives in the component, not in this adapter, so it survives ResetSingleton and is
  // shared by the stores that LocalStore and DatabaseStore make.
  void SetOnSaveComplete(SaveCompleteCallback callback);

  // Logs "Connect to Database <implementation>" first.
  void ConnectDatabase(const std::function<void()>& onConnected) override;
  // Asks the held store, not Database::IsConnected, which returns true whatever the store's state.
  bool IsDatabaseConnected() override { return currentDataStorage->IsDatabaseConnected(); }

  // Has a default in the base class that reports `stored` as true at once, so without this
  // forwarder a commit would look successful while the store never heard of it.
  void Commit(CommitDone done) override { currentDataStorage->Commit(std::move(done)); }
  // The base default does nothing, so this forwarder is what lets commits and Later look-ups
  // finish when the store answers them from a later frame.
  void RunCompletions() override { currentDataStorage->RunCompletions(); }
  // Waits only for writes already handed over. With a store that groups its saves, Commit has to
  // come first, or the saves since the last commit are not among them.
  void WaitForWrites() override { currentDataStorage->WaitForWrites(); }

  // The list is passed by reference without a copy, so the store must take what it needs before
  // returning: callers empty the list right afterwards.
  void SaveCharacters(const RecordList<BM::CharacterData>& v) override { currentDataStorage->SaveCharacters(v); }
  // Each kind of record has its own flag; an answer for characters says nothing about accounts or
  // wallets.
  bool IsSavingCharacters() override { return currentDataStorage->IsSavingCharacters(); }
  void SaveAccounts(const RecordList<BM::AccountInfo>& v) override { currentDataStorage->SaveAccounts(v); }
  bool IsSavingAccounts() override { return currentDataStorage->IsSavingAccounts(); }
  void SaveClans(const RecordList<BM::ClanData>& v) override { currentDataStorage->SaveClans(v); }
  bool IsSavingClans() override { return currentDataStorage->IsSavingClans(); }
  void SaveWallets(const RecordList<BM::WalletData>& v) override { currentDataStorage->SaveWallets(v); }
  bool IsSavingWallets() override { return currentDataStorage->IsSavingWallets(); }
  void SaveOrders(const RecordList<BM::OrderData>& v) override { currentDataStorage->SaveOrders(v); }
  bool IsSavingOrders() override { return currentDataStorage->IsSavingOrders(); }
  void SaveAuctions(const RecordList<BM::AuctionData>& v) override { currentDataStorage->SaveAuctions(v); }
  bool IsSavingAuctions() override { return currentDataStorage->IsSavingAuctions(); }
  void SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& v) override {
    currentDataStorage->SaveWalletTransactions(v);
  }
  bool IsSavingWalletTransactions() override { return currentDataStorage->IsSavingWalletTransactions(); }
  // The leading :: names the record in the global namespace, where it is declared, unlike the BM
  // records. Saving one id twice leaves the later event, whereas wallet transactions are all kept.
  void SaveEventTransactions(const RecordList<::GameEventData>& v) override {
    currentDataStorage->SaveEventTransactions(v);
  }
  bool IsSavingEventTransactions() override { return currentDataStorage->IsSavingEventTransactions(); }
  void SaveArenaTransactions(const RecordList<BM::ArenaData>& v) override {
    currentDataStorage->SaveArenaTransactions(v);
  }
  bool IsSavingArenaTransactions() override { return currentDataStorage->IsSavingArenaTransactions(); }

  // The callback receives its own list, but the records in it are shared pointers, so changing a
  // record is seen by whoever else holds it.
  void LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& cb) override {
    currentDataStorage->LoadAllActiveAccounts(cb);
  }
  void LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& cb) override {
    currentDataStorage->LoadAllActiveCharacters(cb);
  }
  void LoadAllActiveClansWithMembers(int32_t seasonId, const LoadCallback<BM::ClanData>& cb) override {
    currentDataStorage->LoadAllActiveClansWithMembers(seasonId, cb);
  }
  void LoadAllActiveWallets(const LoadCallback<BM::WalletData>& cb) override {
    currentDataStorage->LoadAllActiveWallets(cb);
  }
  void LoadAllActiveOrders(const LoadCallback<BM::OrderData>& cb) override {
    currentDataStorage->LoadAllActiveOrders(cb);
  }
  void LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& cb) override {
    currentDataStorage->LoadAllActiveAuctions(cb);
  }
  void LoadTopCharacters(const LoadCallback<BM::CharacterData>& cb) override {
    currentDataStorage->LoadTopCharacters(cb);
  }
  RecordList<BM::CharacterData> GetTopCharactersByTrophy() override {
    return currentDataStorage->GetTopCharactersByTrophy();
  }
  void LoadAllLeaderboardEntries(int32_t seasonId, const LoadCallback<BM::LeaderboardEntry>& cb) override {
    currentDataStorage->LoadAllLeaderboardEntries(seasonId, cb);
  }

  // The direct look-ups have no failure flag; a caller that must tell an absent record from a
  // store that could not be asked needs the Later form.
  std::shared_ptr<BM::AccountInfo> GetAccount(std::string_view userName) override {
    return currentDataStorage->GetAccount(userName);
  }
  // `done` is moved on to spare a copy of its captures. `userName` is only a view, so a store that
  // answers later has to copy the text before this call returns.
  void GetAccountLater(std::string_view userName, LookUpDone<BM::AccountInfo> done) override {
    currentDataStorage->GetAccountLater(userName, std::move(done));
  }
  void GetCharacterDataLater(std::string_view account, LookUpDone<BM::CharacterData> done) override {
    currentDataStorage->GetCharacterDataLater(account, std::move(done));
  }
  void GetWalletLater(std::string_view name, LookUpDone<BM::WalletData> done) override {
    currentDataStorage->GetWalletLater(name, std::move(done));
  }
  void GetMailsOfLater(std::string_view receiver, ListDone<JsonTexts> done) override {
    currentDataStorage->GetMailsOfLater(receiver, std::move(done));
  }
  // An empty list means no scores only when `failed` is false.
  void GetLeaderboardEntriesOfLater(std::string_view username, int32_t seasonId,
                                    ListDone<RecordList<BM::LeaderboardEntry>> done) override {
    currentDataStorage->GetLeaderboardEntriesOfLater(username, seasonId, std::move(done));
  }
  bool CharacterExists(std::string_view characterName) override {
    return currentDataStorage->CharacterExists(characterName);
  }
  // The flags are exists, then failed: (false, false) means no character bears the name, (false,
  // true) means nothing is known. Test the second before treating a name as free.
  void CharacterExistsLater(std::string_view characterName, std::function<void(bool, bool)> done) override {
    currentDataStorage->CharacterExistsLater(characterName, std::move(done));
  }
  bool EmailExists(std::string_view email) override { return currentDataStorage->EmailExists(email); }
  bool PhoneNumberExists(std::string_view phone) override { return currentDataStorage->PhoneNumberExists(phone); }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view account) override {
    return currentDataStorage->GetCharacterData(account);
  }
  // Results cannot be paired with `names` by index: for "Ann", "" and "Bob" the empty name adds
  // nothing, and a name may add several characters or none.
  RecordList<BM::CharacterData> GetCharacterDatas(const std::vector<std::string>& names) override {
    return currentDataStorage->GetCharacterDatas(names);
  }
  std::shared_ptr<BM::CharacterData> GetCharacterDataByName(std::string_view name) override {
    return currentDataStorage->GetCharacterDataByName(name);
  }
  void SaveCharacter(const std::shared_ptr<BM::CharacterData>& c, bool useTransaction) override {
    currentDataStorage->SaveCharacter(c, useTransaction);
  }
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) override {
    return currentDataStorage->GetClanData(clanName);
  }
  RecordList<BM::ClanData> GetTopClansByTrophy() override { return currentDataStorage->GetTopClansByTrophy(); }
  // A non-null answer does not prove that a wallet is stored, since a new one may be returned.
  std::shared_ptr<BM::WalletData> GetWallet(std::string_view name) override {
    return currentDataStorage->GetWallet(name);
  }
  RecordList<BM::ArenaData> GetActiveArena() override { return currentDataStorage->GetActiveArena(); }
  RecordList<BM::WalletTransactionData> GetWalletTransaction(std::string_view username) override {
    return currentDataStorage->GetWalletTransaction(username);
  }
  JsonTexts GetAllGameEvents() override { return currentDataStorage->GetAllGameEvents(); }

  // With scores 50, 40 and 40, a limit of 2 gives the 50 and the 40 whose user name sorts first; a
  // limit of 0 gives all three.
  RecordList<BM::LeaderboardEntry> GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId, int32_t limit) override {
    return currentDataStorage->GetLeaderboard(gameEventConfigId, seasonId, limit);
  }
  // An entry without an id for event 3, season 2 and user "ann" is kept under "3_2_ann", so its
  // key depends on all three fields.
  void SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& e, bool useTransaction) override {
    currentDataStorage->SaveLeaderboardEntry(e, useTransaction);
  }
  void SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& e, bool useTransaction) override {
    currentDataStorage->SaveLeaderboardEntries(e, useTransaction);
  }
  void ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) override {
    currentDataStorage->ClearLeaderboard(gameEventConfigId, seasonId);
  }
  // Equal scores do not share a place: with 50, 40 and 40 the two 40s rank 2 and 3, by user name.
  int32_t GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId, int32_t seasonId) override {
    return currentDataStorage->GetLeaderboardRank(username, gameEventConfigId, seasonId);
  }
  RecordList<BM::LeaderboardEntry> GetLeaderboardEntriesOf(std::string_view username, int32_t seasonId) override {
    return currentDataStorage->GetLeaderboardEntriesOf(username, seasonId);
  }

  bool CanTransferTo(std::string_view targetServer) override { return currentDataStorage->CanTransferTo(targetServer); }
  void CanTransferToLater(std::string_view targetServer, std::function<void(bool, bool)> done) override {
    currentDataStorage->CanTransferToLater(targetServer, std::move(done));
  }
  // Both arguments are moved, so the transfer's lists are not copied. The reason reaches `done` by
  // reference; copy it if it is needed after the callback.
  void TransferCharacter(CharacterTransfer transfer, std::function<void(bool, const std::string&)> done) override {
    currentDataStorage->TransferCharacter(std::move(transfer), std::move(done));
  }

  // The store sees mails only as BaseModel, so their "id" and "receiver" have to be present in the
  // JSON the record writes.
  void SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) override {
    currentDataStorage->SaveMails(mails);
  }
  bool IsSavingMails() override { return currentDataStorage->IsSavingMails(); }
  JsonTexts GetMailsOf(std::string_view receiver) override { return currentDataStorage->GetMailsOf(receiver); }
  // Hands over JSON texts, not records, so the caller parses them with its own mail type.
  void LoadAllAvailableMails(const std::function<void(JsonTexts)>& cb) override {
    currentDataStorage->LoadAllAvailableMails(cb);
  }
};

}  // namespace KDR::Persistence
