// The store's contract, case by case on both stores: the file store in a scratch folder and the
// PostgreSQL store on a database of its own in the program's throwaway cluster. Then what only a
// database shared by several servers has: records kept apart per server, shared accounts, a write
// over a row changed elsewhere refused, the schema made once, the servers that are running.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/model/BaseModelImpl.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/PostgresDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "data/testing/PostgresTestCluster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/testing/ScratchFolder.h"

namespace store_contract_test {

using namespace KDR::DataModels::BaseModels;
using namespace KDR::Persistence;
using KDR::Persistence::testing::PostgresTestCluster;

// A mail class made up for this test. The store takes it as a plain BaseModel and hands mails back
// as JSON texts, so the test parses them into the class again itself.
struct ContractMail : BaseModel {
  platform::Str id = "";
  platform::Str title = "";
  GAME_MODEL(ContractMail, BaseModel, GAME_FIELD(id), GAME_FIELD(title))
};
GAME_MODEL_DEFINE(ContractMail)

struct ReceivedMail : BaseModel {
  platform::Str id = "";
  // GetMailsOf finds a mail by this field, matched as a whole name.
  platform::Str receiver = "";
  platform::Str title = "";
  GAME_MODEL(ReceivedMail, BaseModel, GAME_FIELD(id), GAME_FIELD(receiver), GAME_FIELD(title))
};
GAME_MODEL_DEFINE(ReceivedMail)

std::shared_ptr<ReceivedMail> MailTo(const std::string& id, const std::string& receiver,
                                     const std::string& title = "") {
  auto m = std::make_shared<ReceivedMail>();
  m->id = id;
  m->receiver = receiver;
  m->title = title;
  return m;
}

// The ids of the mails' JSON texts, in their order.
std::vector<std::string> MailIds(const JsonTexts& texts) {
  std::vector<std::string> out;
  for (const auto& text : texts) {
    auto mail = platform::FromJsonText<ReceivedMail>(text);
    // A text that does not parse becomes "?", so the comparison of ids fails with a readable list
    // where a null mail would be dereferenced.
    out.push_back(mail ? mail->id.str() : std::string("?"));
  }
  return out;
}

// The id is the key a character is looked up by, while the name is what CharacterExists goes by.
// The tests give them different spellings ("alice", "Alice") so that a mix-up of the two shows.
std::shared_ptr<CharacterData> Character(const std::string& id, const std::string& name, int32_t trophy = 0,
                                         CharacterType type = CharacterType::Player) {
  auto c = std::make_shared<CharacterData>();
  c->id = id;
  c->characterName = name;
  c->trophy = trophy;
  c->characterType = type;
  return c;
}

// The server set here decides which server loads the account at its start; GetAccount finds it
// from the others as well.
std::shared_ptr<AccountInfo> Account(const std::string& name, const std::string& server = "0") {
  auto a = std::make_shared<AccountInfo>();
  a->username = name;
  a->currentServer = server;
  return a;
}

// The move of `character` and its account to server "1", with nothing else along.
CharacterTransfer ToServerOne(const AccountInfo& account, const CharacterData& character) {
  CharacterTransfer transfer;
  transfer.targetServer = "1";
  // Clones are changed, not the records passed in: the caller's account and character go on saying
  // server "0", as the store they were saved to holds them.
  transfer.character = character.Clone();
  transfer.character->currentServer = "1";
  transfer.account = account.Clone();
  transfer.account->currentServer = "1";
  return transfer;
}

// User, board and season together tell entries apart: the same user on boards 7 and 8, or in
// seasons 2 and 3, has separate scores. A second save under the same three replaces the first.
std::shared_ptr<LeaderboardEntry> Score(const std::string& user, int32_t score, int32_t board = 7, int32_t season = 3) {
  auto e = std::make_shared<LeaderboardEntry>();
  e->username = user;
  e->score = score;
  e->gameEvent = board;
  e->seasonId = season;
  return e;
}

// Reads one text field out of the records, in list order, so that a whole result can be compared
// at once. The list must hold no null, as the records are dereferenced unchecked.
template <class T>
std::vector<std::string> Names(const RecordList<T>& list, platform::Str T::*field) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back((*r.*field).str());
  return out;
}

// Opens stores of one kind over one place (a folder, a database).
class StoreContractBase {
 protected:
  // Opening again with the same arguments reaches what an earlier store left behind, which is how
  // the tests play a restart. File stores get a folder per server; database stores share one url
  // and are told apart by their server index.
  std::unique_ptr<IDataStorage> Open(const std::string& kind, const std::string& server = "0") {
    if (kind == "file") {
      LocalDataStorage::Options options;
      options.folder = (scratch.path() / server).string();
      options.secretIterations = 1000;
      // With group commit the file store also confirms a commit from its writer, after the call
      // has returned, so both stores can be held to the same timing.
      options.groupCommit = true;
      return std::make_unique<LocalDataStorage>(std::move(options));
    }
    PostgresDataStorage::Options options;
    options.url = url;
    options.server = server;
    options.secretIterations = 1000;
    return std::make_unique<PostgresDataStorage>(std::move(options));
  }
  // Must come before a database store is opened, since url is empty until then. A new database for
  // the test keeps the rows of other tests out of its results. False means the cluster is not
  // running, and the caller then skips.
  bool UseDatabase() {
    PostgresTestCluster& cluster = PostgresTestCluster::Shared();
    if (!cluster.Running()) return false;
    url = cluster.NewDatabase();
    return true;
  }
  // Commits what was saved and waits for it: how it ended.
  static CommitOutcome Stored(IDataStorage& store) {
    CommitOutcome outcome;
    // Set to false first, so that a callback that does not run reads as a failed commit.
    outcome.stored = false;
    store.Commit([&](const CommitOutcome& o) { outcome = o; });
    // The callback writes to a local by reference, so the wait for it has to end before this
    // method returns.
    store.WaitForWrites();
    return outcome;
  }

  // The order of these members matters: the scope is built from the engine and, members being
  // destroyed in reverse, is gone before it. Stores are locals of the test bodies, so they close
  // while the engine, the folder and the log still exist.
  platform::Engine engine{platform::EngineOptions{"store-contract-test", true, -1}};
  platform::EngineScope scope{engine};
  platform::testing::ScratchFolder scratch{"store-contract"};
  platform::LogCapture log;
  std::string url;
};

// Runs the same bodies once for "file" and once for "postgres". Where a body asks GetParam(), the
// two stores are allowed to differ, mostly in when an answer comes.
class StoreContract : public StoreContractBase, public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running. The file runs do not touch the cluster, as
    // the first condition is already false for them.
    if (GetParam() == "postgres" && !UseDatabase()) GTEST_SKIP() << PostgresTestCluster::Shared().Error();
  }
  // Lets the bodies name just the server. It hides the base's Open, so the call inside has to be
  // qualified to reach the version with two parameters.
  std::unique_ptr<IDataStorage> Open(const std::string& server = "0") {
    return StoreContractBase::Open(GetParam(), server);
  }
};

// Saves records of the store's families in one commit, closes the store and reads them through a
// second one. Character, account and clan are compared as whole records, the others by a telling
// field or their number.
TEST_P(StoreContract, EveryFamilyIsStoredAndReadBackByTheNextStart) {
  auto store = Open();
  auto alice = Character("alice", "Alice", 5);
  alice->inventory.push_back(std::make_shared<Equipment>());
  alice->inventory[0]->itemId = 4;
  // The character with an empty id and the null are passed over without failing the commit: the
  // next start finds alice and bob and nobody else.
  store->SaveCharacters({alice, Character("bob", "Bob"), Character("", "Nobody"), nullptr});
  auto account = Account("alice");
  account->email = "a@example.com";
  store->SaveAccounts({account});
  auto clan = std::make_shared<ClanData>();
  clan->clanName = "Wolves";
  clan->score = 77;
  clan->clanMembers.push_back(std::make_shared<ClanMember>("alice", MemberRole::Leader));
  store->SaveClans({clan});
  auto wallet = std::make_shared<WalletData>();
  wallet->userName = "alice";
  wallet->token = 1234;
  store->SaveWallets({wallet});
  auto order = std::make_shared<OrderData>();
  order->id = "o1";
  order->price = 55;
  store->SaveOrders({order});
  auto auction = std::make_shared<AuctionData>();
  auction->id = "a1";
  store->SaveAuctions({auction});
  auto mail = std::make_shared<ContractMail>();
  mail->id = "m1";
  mail->title = "Reward";
  // The second mail has no id to be stored under. It is dropped with a log line, and the commit
  // that carries the first one still succeeds.
  store->SaveMails({mail, std::make_shared<ContractMail>()});
  auto arena = std::make_shared<ArenaData>();
  arena->id = "0";
  arena->round = 2;
  store->SaveArenaTransactions({arena});
  arena->round = 3;
  store->SaveArenaTransactions({arena});
  auto gameEvent = std::make_shared<GameEventData>();
  gameEvent->id = "e1";
  gameEvent->leaderboardConfig = 9;
  store->SaveEventTransactions({gameEvent});
  // Score fills in board 7 and season 3, and the load further down asks for season 3, so the two
  // must stay in step.
  store->SaveLeaderboardEntries({Score("alice", 10)}, false);
  auto transaction = std::make_shared<WalletTransactionData>();
  transaction->sender = "alice";
  transaction->token = 3;
  store->SaveWalletTransactions({transaction});
  ASSERT_TRUE(Stored(*store).stored);
  EXPECT_TRUE(log.Contains("A mail without an id is not saved"));
  // Closed before the next one opens, so what follows can come from storage alone and not from
  // records this store still holds in memory.
  store.reset();

  auto fresh = Open();
  RecordList<CharacterData> characters;
  fresh->LoadAllActiveCharacters([&](auto list) { characters = std::move(list); });
  ASSERT_EQ(Names(characters, &CharacterData::id), (std::vector<std::string>{"alice", "bob"}));
  EXPECT_TRUE(platform::RecordEquals(*characters[0], *alice));
  RecordList<AccountInfo> accounts;
  fresh->LoadAllActiveAccounts([&](auto list) { accounts = std::move(list); });
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*accounts[0], *account));
  RecordList<ClanData> clans;
  fresh->LoadAllActiveClansWithMembers(3, [&](auto list) { clans = std::move(list); });
  ASSERT_EQ(clans.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*clans[0], *clan));
  RecordList<WalletData> wallets;
  fresh->LoadAllActiveWallets([&](auto list) { wallets = std::move(list); });
  ASSERT_EQ(wallets.size(), 1u);
  EXPECT_EQ(wallets[0]->token, 1234);
  RecordList<OrderData> orders;
  fresh->LoadAllActiveOrders([&](auto list) { orders = std::move(list); });
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->price, 55);
  RecordList<AuctionData> auctions;
  fresh->LoadAllActiveAuctions([&](auto list) { auctions = std::move(list); });
  EXPECT_EQ(auctions.size(), 1u);
  JsonTexts mails;
  fresh->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });
  ASSERT_EQ(mails.size(), 1u);
  auto mailBack = platform::FromJsonText<ContractMail>(mails[0]);
  ASSERT_TRUE(mailBack);
  EXPECT_EQ(mailBack->title, "Reward");
  // Arenas and game events are asked for directly and returned, where the loads above hand their
  // lists to a callback.
  const auto arenas = fresh->GetActiveArena();
  ASSERT_EQ(arenas.size(), 1u);
  EXPECT_EQ(arenas[0]->round, 3) << "the last save of an id wins";
  const JsonTexts events = fresh->GetAllGameEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(platform::FromJsonText<GameEventData>(events[0])->leaderboardConfig, 9);
  RecordList<LeaderboardEntry> scores;
  fresh->LoadAllLeaderboardEntries(3, [&](auto list) { scores = std::move(list); });
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0]->score, 10);
  EXPECT_EQ(fresh->GetWalletTransaction("alice").size(), 1u);
  EXPECT_EQ(fresh->GetWallet("alice")->token, 1234);
  EXPECT_EQ(fresh->GetWallet("zed")->token, 0) << "a new wallet, not stored until saved";
  EXPECT_EQ(fresh->GetClanData("Wolves")->score, 77);
  EXPECT_EQ(fresh->GetAccount("alice")->email, "a@example.com");
  // Unlike a wallet, an account is not made up on demand: null tells the caller that the name is
  // free.
  EXPECT_EQ(fresh->GetAccount("nobody"), nullptr);
}

// Walks the same look-up through three stages: mails not yet committed, stored and uncommitted
// ones mixed, and a fresh store with nothing in memory. The answer has to be the same kind of list
// in all three.
TEST_P(StoreContract, AReceiversMailsAreFoundByItsNameBeforeAndAfterTheirCommit) {
  auto store = Open();
  store->SaveMails({MailTo("m2", "amy"), MailTo("m1", "amy"), MailTo("m3", "bob"), MailTo("m4", "amyx")});
  // The mails come by id and not as saved: m2 went in first, yet m1 leads. The mail to "amyx"
  // stays out, so a name that merely begins with "amy" does not match.
  EXPECT_EQ(MailIds(store->GetMailsOf("amy")), (std::vector<std::string>{"m1", "m2"})) << "on their way";
  ASSERT_TRUE(Stored(*store).stored);
  // Left uncommitted on purpose, so the look-ups below have to merge m5, still on its way, with
  // the stored m1 and m2.
  store->SaveMails({MailTo("m5", "amy", "later")});
  const struct {
    const char* receiver;
    // Besides real receivers, the cases try a mere beginning of a name ("am"), an empty name and
    // an unknown one; these three give an empty list.
    std::vector<std::string> ids;
  } cases[] = {{"amy", {"m1", "m2", "m5"}}, {"bob", {"m3"}}, {"am", {}}, {"", {}}, {"nobody", {}}};
  for (const auto& c : cases) EXPECT_EQ(MailIds(store->GetMailsOf(c.receiver)), c.ids) << c.receiver;
  ASSERT_TRUE(Stored(*store).stored);
  store.reset();
  EXPECT_EQ(MailIds(Open()->GetMailsOf("amy")), (std::vector<std::string>{"m1", "m2", "m5"})) << "after a restart";
}

TEST_P(StoreContract, LookUpsSeeASaveAtOnceAndACommitIsConfirmedOnlyOnceStored) {
  auto store = Open();
  store->SaveCharacters({Character("alice", "Alice"), Character("alice2", "Alice")});
  EXPECT_EQ(store->GetCharacterData("alice")->characterName, "Alice") << "before it is written";
  EXPECT_TRUE(store->CharacterExists("Alice"));
  EXPECT_FALSE(store->CharacterExists("Carol"));
  // The answer follows the names asked for. "Alice" gives both characters that bear it, the empty
  // name and "Carol" give nothing, and the second "Alice" gives both again, so four names asked
  // yield four records.
  EXPECT_EQ(Names(store->GetCharacterDatas({"Alice", "", "Carol", "Alice"}), &CharacterData::id),
            (std::vector<std::string>{"alice", "alice2", "alice", "alice2"}));
  // Two characters share the name; the single answer is the one with the lower id, as in the list
  // above.
  EXPECT_EQ(store->GetCharacterDataByName("Alice")->id, "alice");
  bool confirmed = false;
  store->Commit([&](const CommitOutcome& o) { confirmed = o.stored; });
  EXPECT_FALSE(confirmed) << "not before the writer has stored it";
  store->WaitForWrites();
  EXPECT_TRUE(confirmed);
  bool empty = false;
  // With nothing pending the callback runs inside the call, so the flag can be checked without a
  // wait.
  store->Commit([&](const CommitOutcome& o) { empty = o.stored; });
  EXPECT_TRUE(empty) << "nothing to store: confirmed at once";
  EXPECT_EQ(store->GetCharacterData("alice")->characterName, "Alice") << "after it is written";
}

TEST_P(StoreContract, AnAccountAskedForLaterIsAnsweredAsGetAccountAnswers) {
  auto first = Open();
  auto amy = Account("amy");
  amy->email = "amy@example.com";
  first->SaveAccounts({amy});
  // The optional tells "no answer yet" from "answered with null", which a bare pointer would blur.
  std::optional<std::shared_ptr<AccountInfo>> onItsWay;
  first->GetAccountLater("amy", [&](std::shared_ptr<AccountInfo> a, bool) { onItsWay = std::move(a); });
  ASSERT_TRUE(onItsWay) << "a save on its way is answered at once";
  ASSERT_NE(*onItsWay, nullptr);
  EXPECT_EQ((*onItsWay)->email, "amy@example.com");
  ASSERT_TRUE(Stored(*first).stored);
  // The second half needs a store that does not hold amy in memory, or the look-up would again be
  // answered from there.
  first.reset();

  auto store = Open();
  std::optional<std::shared_ptr<AccountInfo>> stored, missing;
  store->GetAccountLater("amy", [&](std::shared_ptr<AccountInfo> a, bool) { stored = std::move(a); });
  store->GetAccountLater("nobody", [&](std::shared_ptr<AccountInfo> a, bool) { missing = std::move(a); });
  // Just the database store is held to answering later; for the file store the moment is left
  // open, and the checks after the wait cover both.
  if (GetParam() == "postgres") {
    EXPECT_FALSE(stored) << "the database is asked off the caller's thread";
  }
  store->WaitForWrites();
  ASSERT_TRUE(stored);
  ASSERT_NE(*stored, nullptr);
  EXPECT_EQ((*stored)->email, "amy@example.com");
  EXPECT_EQ(store->GetAccount("amy")->email, "amy@example.com");
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, nullptr);

  // What was read is the version a save goes on from.
  (*stored)->email = "amy@example.org";
  // Saves the very record the look-up delivered. If a later look-up did not note the version it
  // read, the database store would have nothing to write over and refuse this as a change made
  // elsewhere.
  store->SaveAccounts({*stored});
  ASSERT_TRUE(Stored(*store).stored);
  EXPECT_EQ(store->GetAccount("amy")->email, "amy@example.org");
}

// What a login asks of a player the server does not hold: the answers of the at-once look-ups,
// from the caller's thread (later where a database is asked).
TEST_P(StoreContract, APlayersLookUpsAskedForLaterAnswerAsTheirAtOnceCounterparts) {
  auto first = Open();
  first->SaveCharacters({Character("ann", "Ann", 5)});
  auto vault = std::make_shared<WalletData>();
  vault->userName = "ann";
  vault->token = 9;
  first->SaveWallets({vault});
  first->SaveMails({MailTo("m1", "ann", "Hi"), MailTo("m2", "bob"), MailTo("m3", "ann")});
  // The third score belongs to season 2, so the look-up for season 3 must bring back the 4 and
  // leave the 8 out.
  first->SaveLeaderboardEntries({Score("ann", 4), Score("bob", 6), Score("ann", 8, 7, 2)}, false);
  ASSERT_TRUE(Stored(*first).stored);
  first.reset();

  auto store = Open();
  // Gathers the answers of the seven look-ups below. The callbacks write here by reference, so the
  // struct has to outlive the wait for them.
  struct Answers {
    int count = 0, failed = 0;
    std::shared_ptr<CharacterData> ann, nobody;
    std::shared_ptr<WalletData> vault, fresh;
    JsonTexts mails, noMails;
    RecordList<LeaderboardEntry> scores;
  } got;
  // Counts callbacks as well as failures: one that does not come, or comes twice, moves the count
  // away from 7 even if the records look right.
  auto note = [&](bool failed) { ++got.count, got.failed += failed ? 1 : 0; };
  store->GetCharacterDataLater("ann", [&](std::shared_ptr<CharacterData> c, bool f) { got.ann = c, note(f); });
  store->GetCharacterDataLater("nobody", [&](std::shared_ptr<CharacterData> c, bool f) { got.nobody = c, note(f); });
  store->GetWalletLater("ann", [&](std::shared_ptr<WalletData> w, bool f) { got.vault = w, note(f); });
  store->GetWalletLater("nobody", [&](std::shared_ptr<WalletData> w, bool f) { got.fresh = w, note(f); });
  store->GetMailsOfLater("ann", [&](JsonTexts m, bool f) { got.mails = m, note(f); });
  store->GetMailsOfLater("", [&](JsonTexts m, bool f) { got.noMails = m, note(f); });
  store->GetLeaderboardEntriesOfLater("ann", 3,
                                      [&](RecordList<LeaderboardEntry> e, bool f) { got.scores = e, note(f); });
  if (GetParam() == "postgres") {
    EXPECT_EQ(got.count, 1) << "only the empty name is answered at once";
  }
  store->WaitForWrites();
  ASSERT_EQ(got.count, 7);
  EXPECT_EQ(got.failed, 0);
  ASSERT_NE(got.ann, nullptr);
  EXPECT_EQ(got.ann->trophy, 5);
  EXPECT_EQ(got.nobody, nullptr);
  ASSERT_NE(got.vault, nullptr);
  EXPECT_EQ(got.vault->token, 9);
  ASSERT_NE(got.fresh, nullptr) << "as GetWallet: a new one";
  EXPECT_EQ(got.fresh->userName, "nobody");
  // The late look-up of an unknown wallet has to make the same new one as the direct look-up, down
  // to its starting token.
  EXPECT_EQ(got.fresh->token, store->GetWallet("nobody")->token);
  EXPECT_EQ(MailIds(got.mails), (std::vector<std::string>{"m1", "m3"}));
  EXPECT_EQ(MailIds(got.mails), MailIds(store->GetMailsOf("ann")));
  EXPECT_TRUE(got.noMails.empty());
  ASSERT_EQ(got.scores.size(), 1u) << "that season's only";
  EXPECT_EQ(got.scores[0]->score, 4);

  // A save made before the answer came is the answer.
  auto changed = Character("ann", "Ann", 6);
  // The look-up is asked before the save, and its answer is not awaited in between. What arrives
  // therefore depends on when the store answers.
  std::shared_ptr<CharacterData> later;
  store->GetCharacterDataLater("ann", [&](std::shared_ptr<CharacterData> c, bool) { later = c; });
  store->SaveCharacters({changed});
  ASSERT_TRUE(Stored(*store).stored);
  ASSERT_NE(later, nullptr);
  // The file store answers within the call, before the save, and gives the stored 5. The database
  // store answers later, finds the save made meanwhile and must prefer its 6 to an older row.
  EXPECT_EQ(later->trophy, GetParam() == "postgres" ? 6 : 5);
}

TEST_P(StoreContract, ANameAndATransferAskedForLaterAnswerAsTheirAtOnceCounterparts) {
  auto first = Open();
  first->SaveCharacters({Character("ann", "Ann", 5)});
  ASSERT_TRUE(Stored(*first).stored);
  first.reset();

  auto store = Open();
  // One saved and not yet committed bears its name at once.
  store->SaveCharacters({Character("bea", "Bea", 2)});
  struct Case {
    const char* name;
    bool taken;
  };
  // "Ann" is a stored name and "ann" merely her id: names are compared with their case, and an id
  // does not count as a name. An empty name is not taken.
  const Case cases[] = {{"Ann", true}, {"Bea", true}, {"ann", false}, {"Nobody", false}, {"", false}};
  // -1 stands for "not answered yet", apart from 0 for free and 1 for taken, so the checks before
  // the wait can tell a late answer from a no.
  std::vector<int> answers(std::size(cases), -1);
  int failed = 0;
  // The callback takes its own copy of i, since it may run after the loop has moved on or ended.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    store->CharacterExistsLater(cases[i].name, [&, i](bool exists, bool f) {
      answers[i] = exists ? 1 : 0;
      failed += f ? 1 : 0;
    });
  int canTransfer = -1;
  store->CanTransferToLater("1", [&](bool can, bool f) {
    canTransfer = can ? 1 : 0;
    failed += f ? 1 : 0;
  });
  if (GetParam() == "postgres") {
    EXPECT_EQ(answers[0], -1) << "a stored name is asked off the caller's thread";
    EXPECT_EQ(answers[1], 1) << "one on its way is answered at once";
    EXPECT_EQ(canTransfer, -1);
  }
  ASSERT_TRUE(Stored(*store).stored);
  // The wait is for the look-ups; the commit above is already settled when Stored returns.
  store->WaitForWrites();
  EXPECT_EQ(failed, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(answers[i], cases[i].taken ? 1 : 0);
    // The direct look-up is the measure here: whatever it says for a name, the late one must have
    // said too.
    EXPECT_EQ(answers[i] == 1, store->CharacterExists(cases[i].name));
  }
  EXPECT_EQ(canTransfer, 0) << "no other server runs on this store";
  EXPECT_EQ(canTransfer == 1, store->CanTransferTo("1"));
}

TEST_P(StoreContract, TopCharactersAndBoardsAreRankedAsThePortSays) {
  auto store = Open();
  // Ids are saved out of order and b and c tie at 5, so the ranking cannot come right by accident
  // of insertion. The Npc has the highest count and must still be left out.
  store->SaveCharacters({Character("c", "C", 5), Character("a", "A", 9), Character("b", "B", 5),
                         Character("npc", "Npc", 50, CharacterType::Npc)});
  ASSERT_TRUE(Stored(*store).stored);
  store->SaveCharacters({Character("d", "D", 7)});  // still on its way
  // By trophy downwards, 9, 7, 5, 5, and by id within the tie. d is not committed yet, so the
  // ranking has to merge pending saves with stored rows.
  EXPECT_EQ(Names(store->GetTopCharactersByTrophy(), &CharacterData::id),
            (std::vector<std::string>{"a", "d", "b", "c"}));

  store->SaveLeaderboardEntries({Score("zed", 30), Score("amy", 30), Score("bob", 40), Score("old", 99, 7, 2)}, false);
  ASSERT_TRUE(Stored(*store).stored);
  store->SaveLeaderboardEntry(Score("cat", 35), false);
  // 40, 35, then the two at 30 by name, amy before zed. cat's score is still uncommitted, and the
  // 99 of "old" belongs to season 2. The last argument limits the list, with 0 for no limit.
  EXPECT_EQ(Names(store->GetLeaderboard(7, 3, 0), &LeaderboardEntry::username),
            (std::vector<std::string>{"bob", "cat", "amy", "zed"}));
  EXPECT_EQ(Names(store->GetLeaderboard(7, 3, 2), &LeaderboardEntry::username),
            (std::vector<std::string>{"bob", "cat"}));
  // Ranks count from 1 and follow the order of the list, so the tie with zed puts amy third. A
  // user who is not on that board in that season gets -1.
  EXPECT_EQ(store->GetLeaderboardRank("amy", 7, 3), 3);
  EXPECT_EQ(store->GetLeaderboardRank("old", 7, 3), -1);
  store->SaveLeaderboardEntry(Score("amy", 2, 8), false);  // on its way
  std::vector<std::pair<int32_t, int32_t>> amys;
  // This look-up crosses boards: it gives amy's stored 30 on board 7 and her pending 2 on board 8,
  // in board order.
  for (const auto& e : store->GetLeaderboardEntriesOf("amy", 3)) amys.emplace_back(e->gameEvent, e->score);
  EXPECT_EQ(amys, (std::vector<std::pair<int32_t, int32_t>>{{7, 30}, {8, 2}})) << "hers of the season, by key";
  EXPECT_TRUE(store->GetLeaderboardEntriesOf("old", 3).empty()) << "another season's";
  // Clearing takes effect for look-ups at once, before it is committed. The restart further down
  // shows that the commit carried the removal to storage as well.
  store->ClearLeaderboard(7, 3);
  EXPECT_TRUE(store->GetLeaderboard(7, 3, 0).empty());
  ASSERT_TRUE(Stored(*store).stored);
  store.reset();
  auto fresh = Open();
  EXPECT_TRUE(fresh->GetLeaderboard(7, 3, 0).empty());
  EXPECT_EQ(fresh->GetLeaderboard(7, 2, 0).size(), 1u) << "another season's board stays";
}

// Transactions have no key that a later one could replace, so a log is expected: equal entries
// stay separate, and their order holds across a restart.
TEST_P(StoreContract, WalletTransactionsAreAllKeptInTheOrderSaved) {
  auto store = Open();
  auto transaction = [](const std::string& from, const std::string& to, int32_t token) {
    auto t = std::make_shared<WalletTransactionData>();
    t->sender = from;
    t->receiver = to;
    t->token = token;
    return t;
  };
  store->SaveWalletTransactions({transaction("amy", "bob", 1), transaction("bob", "amy", 2)});
  ASSERT_TRUE(Stored(*store).stored);
  store.reset();
  store = Open();
  // Saved by the second store and not yet committed. They must come after the two the first store
  // left, so the order has to go on from what is stored and not start afresh.
  store->SaveWalletTransactions({transaction("amy", "cat", 3), transaction("amy", "bob", 1)});
  std::vector<int32_t> tokens;
  // amy's transactions are those she sent and those she received: token 2 went from bob to her.
  // cat below is found purely as a receiver.
  for (const auto& t : store->GetWalletTransaction("amy")) tokens.push_back(t->token);
  EXPECT_EQ(tokens, (std::vector<int32_t>{1, 2, 3, 1})) << "the same one twice is kept twice";
  EXPECT_EQ(store->GetWalletTransaction("cat").size(), 1u);
  EXPECT_TRUE(store->GetWalletTransaction("").empty());
}

// The store hashes what it writes, not the record it was given. The account in memory therefore
// keeps its password as set, and what the next start reads is the hash.
TEST_P(StoreContract, SecretsAreStoredAsSaltedHashesAndTheRecordsHandedInKeepTheirs) {
  auto store = Open();
  auto account = Account("alice");
  account->password = "0123456789abcdef0123456789abcdef";
  store->SaveAccounts({account});
  auto wallet = std::make_shared<WalletData>();
  wallet->userName = "alice";
  wallet->passCode = "1234";
  store->SaveWallets({wallet});
  ASSERT_TRUE(Stored(*store).stored);
  EXPECT_EQ(account->password, "0123456789abcdef0123456789abcdef");
  store.reset();
  auto fresh = Open();
  const std::string stored = fresh->GetAccount("alice")->password.str();
  // A salted hash differs from one making to the next, so it cannot be compared with an expected
  // text. The test asks whether it has the form of a hash and whether the secret verifies against
  // it.
  EXPECT_TRUE(IsHashedSecret(stored));
  EXPECT_TRUE(VerifySecret(stored, "0123456789abcdef0123456789abcdef"));
  EXPECT_TRUE(VerifySecret(fresh->GetWallet("alice")->passCode.str(), "1234"));
}

// The parameter also names the runs, which is why it must stay a plain word: test names take
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values("file", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- one database, several servers

class SharedDatabase : public StoreContractBase, public ::testing::Test {
 protected:
  // These tests need several stores on one database, which a folder cannot stand in for, so
  // without a cluster they are skipped.
  void SetUp() override {
    if (!UseDatabase()) GTEST_SKIP() << PostgresTestCluster::Shared().Error();
  }
  // Stores opened here share the test's database. Two open together act as two running servers,
  // and two with the same index as two processes over the same records.
  std::unique_ptr<PostgresDataStorage> Server(const std::string& index) {
    PostgresDataStorage::Options options;
    options.url = url;
    options.server = index;
    options.secretIterations = 1000;
    return std::make_unique<PostgresDataStorage>(std::move(options));
  }
};

// Characters, clans and leaderboards saved by server 0 must be invisible to server 1. Accounts are
// different: the load at start gives those a server serves, while a look-up by name finds the
// others too.
TEST_F(SharedDatabase, EachServerKeepsItsOwnRecordsAndTheAccountsAreShared) {
  auto zero = Server("0"), one = Server("1");
  zero->SaveAccounts({Account("amy", "0")});
  zero->SaveCharacters({Character("amy", "Amy", 3)});
  auto clan = std::make_shared<ClanData>();
  clan->clanName = "Wolves";
  zero->SaveClans({clan});
  zero->SaveLeaderboardEntry(Score("amy", 5), false);
  ASSERT_TRUE(Stored(*zero).stored);
  one->SaveAccounts({Account("bob", "1")});
  one->SaveCharacters({Character("bob", "Bob", 4)});
  ASSERT_TRUE(Stored(*one).stored);

  RecordList<CharacterData> ones;
  one->LoadAllActiveCharacters([&](auto list) { ones = std::move(list); });
  EXPECT_EQ(Names(ones, &CharacterData::id), std::vector<std::string>{"bob"});
  EXPECT_EQ(one->GetCharacterData("amy"), nullptr);
  EXPECT_FALSE(one->CharacterExists("Amy"));
  EXPECT_EQ(one->GetClanData("Wolves"), nullptr);
  EXPECT_TRUE(one->GetLeaderboard(7, 3, 0).empty());
  // The ranking also stays within the server; with it being shared, amy's 3 would follow bob's 4.
  EXPECT_EQ(Names(one->GetTopCharactersByTrophy(), &CharacterData::id), std::vector<std::string>{"bob"});
  RecordList<AccountInfo> accounts;
  one->LoadAllActiveAccounts([&](auto list) { accounts = std::move(list); });
  EXPECT_EQ(Names(accounts, &AccountInfo::username), std::vector<std::string>{"bob"}) << "the ones it serves";
  ASSERT_NE(one->GetAccount("amy"), nullptr) << "but every account is found";
  EXPECT_EQ(one->GetAccount("amy")->currentServer, "0");

  // One account has one character and one wallet, wherever it lives.
  one->SaveCharacters({Character("amy", "Amy on one")});
  // The save itself is accepted; the refusal comes with the commit, since the database is where
  // the clash with server 0's character is found.
  const CommitOutcome refused = Stored(*one);
  EXPECT_FALSE(refused.stored);
  ASSERT_EQ(refused.characters.size(), 1u);
  EXPECT_EQ(refused.characters[0].second, nullptr) << "server 1 holds none of it";
  // The refused write left the character with its own server as it was.
  EXPECT_EQ(zero->GetCharacterData("amy")->characterName, "Amy");
}

// Two stores with the same index play two processes over the same records. A write carries the
// version its store last knew, and the database takes it only while that is still the current one.
TEST_F(SharedDatabase, AWriteOverARecordChangedElsewhereIsRefusedLoggedAndPutBackAsStored) {
  auto zero = Server("0");
  zero->SaveAccounts({Account("amy", "0")});
  ASSERT_TRUE(Stored(*zero).stored);
  // Another process serving the same records (another server's transfer, a second start).
  auto other = Server("0");
  // This store reads the account before changing it, so its write starts from the current version
  // and succeeds. zero is not told and still knows the older one.
  auto theirs = other->GetAccount("amy");
  theirs->currentServer = "1";
  other->SaveAccounts({theirs});
  ASSERT_TRUE(Stored(*other).stored);

  // Built by hand and saved by zero, whose known version is now behind the stored one.
  auto ours = Account("amy", "0");
  ours->email = "stale@example.com";
  zero->SaveAccounts({ours});
  ours->email = "staler@example.com";
  zero->SaveAccounts({ours});  // follows the first, and falls with it
  const CommitOutcome outcome = Stored(*zero);
  EXPECT_FALSE(outcome.stored);
  // Two saves of the same account were refused, yet the outcome lists it once, with the record as
  // stored, so the caller can replace its own copy.
  ASSERT_EQ(outcome.accounts.size(), 1u);
  ASSERT_NE(outcome.accounts[0].second, nullptr);
  EXPECT_EQ(outcome.accounts[0].second->currentServer, "1") << "as the database holds it";
  EXPECT_TRUE(log.Contains("Not saving accounts 'amy': it was changed elsewhere since this server read it"));
  // Neither email reached the database: the second save was not written on its own after the first
  // had failed.
  EXPECT_EQ(other->GetAccount("amy")->email, "");

  // Made on top of what is stored now, the next write goes through.
  auto mended = outcome.accounts[0].second;
  mended->email = "new@example.com";
  // Goes through because the refusal also brought zero's known version up to date.
  zero->SaveAccounts({mended});
  EXPECT_TRUE(Stored(*zero).stored);
  EXPECT_EQ(other->GetAccount("amy")->email, "new@example.com");
}

TEST_F(SharedDatabase, AnAccountAskedForLaterIsAnotherServersAsStoredOrASaveMadeSince) {
  auto zero = Server("0"), one = Server("1");
  zero->SaveAccounts({Account("amy", "0")});
  ASSERT_TRUE(Stored(*zero).stored);
  // Another server's account, read off the caller's thread.
  std::shared_ptr<AccountInfo> amy;
  // Server 1 does not serve amy, so it has to ask the database; the callback comes during the
  // wait.
  one->GetAccountLater("amy", [&](std::shared_ptr<AccountInfo> a, bool) { amy = std::move(a); });
  EXPECT_EQ(amy, nullptr) << "not answered at once";
  one->WaitForWrites();
  ASSERT_NE(amy, nullptr);
  EXPECT_EQ(amy->currentServer, "0");

  // A save made while the database is asked (it holds none yet) is the answer.
  std::optional<std::shared_ptr<AccountInfo>> bob;
  // Asked before the save below, when neither this store nor the database knows bob. Without
  // regard to saves made since, the answer would be null.
  one->GetAccountLater("bob", [&](std::shared_ptr<AccountInfo> a, bool) { bob = std::move(a); });
  auto ours = Account("bob", "1");
  ours->email = "bob@example.com";
  one->SaveAccounts({ours});
  // This waits for the look-up as well as the commit, so bob has his answer on the next line.
  EXPECT_TRUE(Stored(*one).stored);
  ASSERT_TRUE(bob);
  ASSERT_NE(*bob, nullptr);
  EXPECT_EQ((*bob)->email, "bob@example.com");

  // A change elsewhere after the read still refuses a write over it.
  auto theirs = zero->GetAccount("amy");
  theirs->email = "theirs@example.com";
  // Raises the stored version past the one server 1 got with its look-up. The record in amy is now
  // out of date, though nothing has told server 1.
  zero->SaveAccounts({theirs});
  ASSERT_TRUE(Stored(*zero).stored);
  amy->email = "stale@example.com";
  one->SaveAccounts({amy});
  EXPECT_FALSE(Stored(*one).stored);
  EXPECT_EQ(zero->GetAccount("amy")->email, "theirs@example.com");
}

// A look-up the database cannot answer says so: a login must not take it for "no such player"
// (and make a new one over it).
TEST_F(SharedDatabase, ALookUpTheDatabaseCannotAnswerSaysItFailedRatherThanNone) {
  // With this store having both records written, a proper answer would find them. Null without the
  // failure flag would thus be plainly wrong.
  auto zero = Server("0");
  zero->SaveAccounts({Account("amy")});
  zero->SaveCharacters({Character("amy", "Amy")});
  ASSERT_TRUE(Stored(*zero).stored);
  // Renaming the table makes the queries fail while the connection itself stays up, and it can be
  // undone later for the second half.
  PostgresTestCluster::Execute(url, "ALTER TABLE game_records RENAME TO game_records_away");
  int failed = 0, answered = 0;
  bool anyRecord = false;
  // Takes from a callback whether it brought a record (or a yes) and whether it reported failure.
  // anyRecord stays true once set, so a single invented record among the seven is enough to fail
  // the test.
  auto note = [&](bool record, bool f) { ++answered, failed += f ? 1 : 0, anyRecord = anyRecord || record; };
  zero->GetAccountLater("amy", [&](std::shared_ptr<AccountInfo> a, bool f) { note(a != nullptr, f); });
  zero->GetCharacterDataLater("amy", [&](std::shared_ptr<CharacterData> c, bool f) { note(c != nullptr, f); });
  zero->GetWalletLater("amy", [&](std::shared_ptr<WalletData> w, bool f) { note(w != nullptr, f); });
  zero->GetMailsOfLater("amy", [&](JsonTexts, bool f) { note(false, f); });
  zero->GetLeaderboardEntriesOfLater("amy", 3, [&](RecordList<LeaderboardEntry>, bool f) { note(false, f); });
  zero->CharacterExistsLater("Amy", [&](bool exists, bool f) { note(exists, f); });
  // Whether a transfer can go is read from the table of servers, not from the records, so that
  // table has to be moved away too.
  PostgresTestCluster::Execute(url, "ALTER TABLE game_servers RENAME TO game_servers_away");
  zero->CanTransferToLater("1", [&](bool can, bool f) { note(can, f); });
  zero->WaitForWrites();
  EXPECT_EQ(answered, 7);
  EXPECT_EQ(failed, 7);
  EXPECT_FALSE(anyRecord) << "no record, not even a new vault, stands for one it could not read";

  PostgresTestCluster::Execute(url, "ALTER TABLE game_servers_away RENAME TO game_servers");
  PostgresTestCluster::Execute(url, "ALTER TABLE game_records_away RENAME TO game_records");
  std::shared_ptr<AccountInfo> amy;
  // Starts as true so that the check below also fails if the callback does not come.
  bool again = true;
  // The same store asks again: a failed look-up must not be remembered as "no such account", nor
  // leave the store unable to ask.
  zero->GetAccountLater("amy", [&](std::shared_ptr<AccountInfo> a, bool f) { amy = a, again = f; });
  zero->WaitForWrites();
  EXPECT_FALSE(again);
  ASSERT_NE(amy, nullptr) << "asked again once the database answers";
}

TEST_F(SharedDatabase, TheSchemaIsMadeOnceAndAServerRefusesANewerOneOrNoDatabase) {
  auto zero = Server("0");
  EXPECT_EQ(zero->SchemaVersion(), PostgresDataStorage::kSchemaVersion);
  // Opens on a database that already has its schema, which must be accepted as it stands.
  auto again = Server("1");
  EXPECT_EQ(again->SchemaVersion(), PostgresDataStorage::kSchemaVersion) << "made once";
  zero.reset(), again.reset();
  // A version row far above this build's own makes the database look like one that a later build
  // has moved on. Both servers are closed first, so the next start is the one to meet it.
  PostgresTestCluster::Execute(url, "INSERT INTO game_schema (version) VALUES (99)");
  try {
    Server("0");
    // Reached when the constructor did not throw; the failure is recorded here because the catch
    // below would otherwise just be passed by.
    ADD_FAILURE() << "a later build's schema is taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this server's"), std::string::npos) << e.what();
  }
  PostgresDataStorage::Options options;
  options.url = PostgresTestCluster::Shared().Url("no_such_database");
  options.server = "0";
  // The cluster answers but has no such database: the constructor must throw, and not leave a
  // store that fails on first use.
  EXPECT_THROW(PostgresDataStorage{options}, std::runtime_error);
  options.url = "file:///tmp/x";
  EXPECT_THROW(PostgresDataStorage{options}, std::runtime_error) << "not a postgresql:// address";
}

// One of amy's mails is stored and one is still on its way when she moves. Both must arrive once,
// neither may stay behind, and bob's mail must not move.
TEST_F(SharedDatabase, ATransferTakesTheCharactersMailsAlongAndLeavesTheOthers) {
  auto zero = Server("0"), one = Server("1");
  auto account = Account("amy", "0");
  auto amy = Character("amy", "Amy");
  zero->SaveAccounts({account});
  zero->SaveCharacters({amy});
  zero->SaveMails({MailTo("m1", "amy", "stored"), MailTo("m3", "bob")});
  ASSERT_TRUE(Stored(*zero).stored);
  // One saved just before the transfer, still on its way when it goes.
  zero->SaveMails({MailTo("m2", "amy", "just sent")});

  CharacterTransfer transfer = ToServerOne(*account, *amy);
  // The list names both mails, though the store has yet to write m2. The transfer and the pending
  // save therefore have to agree on one outcome for it.
  transfer.mails = {MailTo("m1", "amy", "stored"), MailTo("m2", "amy", "just sent")};
  std::optional<bool> moved;
  zero->TransferCharacter(std::move(transfer), [&](bool m, const std::string&) { moved = m; });
  zero->WaitForWrites();
  // Comparing the optional with true covers two failures together: no answer at all, and an answer
  // that the move was refused.
  ASSERT_EQ(moved, true);

  const JsonTexts arrived = one->GetMailsOf("amy");
  EXPECT_EQ(MailIds(arrived), (std::vector<std::string>{"m1", "m2"}));
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(platform::FromJsonText<ReceivedMail>(arrived[1])->title, "just sent");
  EXPECT_TRUE(zero->GetMailsOf("amy").empty());
  JsonTexts left;
  // A second store with index "0" has nothing in memory, so it shows what the database holds for
  // that server and not what zero remembers.
  Server("0")->LoadAllAvailableMails([&](JsonTexts list) { left = std::move(list); });
  EXPECT_EQ(MailIds(left), std::vector<std::string>{"m3"}) << "a restart of the server it left finds only bob's";
  JsonTexts there;
  Server("1")->LoadAllAvailableMails([&](JsonTexts list) { there = std::move(list); });
  EXPECT_EQ(MailIds(there), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(SharedDatabase, ATransferTakesThePlayersScoresAlongInPlaceOfOnesLeftThereBefore) {
  auto zero = Server("0"), one = Server("1");
  auto account = Account("amy", "0");
  auto amy = Character("amy", "Amy");
  zero->SaveAccounts({account});
  zero->SaveCharacters({amy});
  zero->SaveLeaderboardEntries({Score("amy", 10), Score("bob", 20), Score("amy", 4, 8)}, false);
  ASSERT_TRUE(Stored(*zero).stored);
  // Server 1 already holds a 3 for amy on board 7. The arriving 10 has the same user, board and
  // season, so the move has to replace this row and not fail on it.
  one->SaveLeaderboardEntry(Score("amy", 3), false);  // from an earlier stay there
  ASSERT_TRUE(Stored(*one).stored);
  // Board 8 is stored with 4 and raised to 6 without a commit. The destination must end up with
  // the 6.
  zero->SaveLeaderboardEntry(Score("amy", 6, 8), false);  // raised just before, still on its way

  CharacterTransfer transfer = ToServerOne(*account, *amy);
  transfer.scores = {Score("amy", 10), Score("amy", 6, 8)};
  std::optional<bool> moved;
  std::string why;
  zero->TransferCharacter(std::move(transfer), [&](bool m, const std::string& reason) { moved = m, why = reason; });
  zero->WaitForWrites();
  ASSERT_EQ(moved, true) << why;

  std::vector<std::pair<int32_t, int32_t>> arrived;
  for (const auto& e : one->GetLeaderboardEntriesOf("amy", 3)) arrived.emplace_back(e->gameEvent, e->score);
  // The 10 has replaced the old 3, and board 8 shows the raised score.
  EXPECT_EQ(arrived, (std::vector<std::pair<int32_t, int32_t>>{{7, 10}, {8, 6}}));
  EXPECT_TRUE(zero->GetLeaderboardEntriesOf("amy", 3).empty());
  EXPECT_EQ(Names(Server("0")->GetLeaderboard(7, 3, 0), &LeaderboardEntry::username), std::vector<std::string>{"bob"})
      << "the server it left ranks only bob";
  // Having read what arrived, the destination saves over it.
  one->SaveLeaderboardEntry(Score("amy", 12), false);
  // The save works on top of a row that the other server's transfer wrote. Had the look-up above
  // not picked up its version, this would be refused as changed elsewhere.
  EXPECT_TRUE(Stored(*one).stored);
  const auto board = Server("1")->GetLeaderboard(7, 3, 0);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]->score, 12);
}

TEST_F(SharedDatabase, MailsStoredBeforeTheirReceiverWasIndexedAreFoundByItAfterTheSchemaMovesOn) {
  {
    // Closed at the end of this block, so that the database can be turned back by hand with no
    // store open on it.
    auto zero = Server("0");
    zero->SaveMails({MailTo("m1", "amy"), MailTo("m2", "bob")});
    ASSERT_TRUE(Stored(*zero).stored);
  }
  // The database as the first schema left it: no receiver beside the mails.
  PostgresTestCluster::Execute(url,
                               "UPDATE game_records SET name = '' WHERE family = 'mails'; "
                               "DELETE FROM game_schema WHERE version > 1");
  // Opening finds a schema at version 1 and brings it up to date. That has to fill in the
  // receivers of mails already stored, or the look-ups below would find nothing.
  auto zero = Server("0");
  EXPECT_EQ(zero->SchemaVersion(), PostgresDataStorage::kSchemaVersion);
  EXPECT_EQ(MailIds(zero->GetMailsOf("amy")), std::vector<std::string>{"m1"});
  EXPECT_EQ(MailIds(zero->GetMailsOf("bob")), std::vector<std::string>{"m2"});
}

TEST_F(SharedDatabase, ATransferGoesOnlyToAnotherServerThatIsRunning) {
  auto zero = Server("0");
  EXPECT_FALSE(zero->CanTransferTo("1")) << "not started";
  // Opening a store is what makes its server count as running; the answers below change with no
  // other step in between.
  auto one = Server("1");
  EXPECT_TRUE(zero->CanTransferTo("1"));
  EXPECT_TRUE(one->CanTransferTo("0"));
  EXPECT_FALSE(zero->CanTransferTo("0")) << "itself";
  EXPECT_FALSE(zero->CanTransferTo(""));
  EXPECT_FALSE(zero->CanTransferTo("2"));
  // Asked later, each answers as asked at once.
  std::vector<std::pair<std::string, int>> later;
  // Asked in the order 1, 0, empty, 2. The list keeps the order in which answers came, so it shows
  // timing as well as results.
  for (const char* target : {"1", "0", "", "2"})
    zero->CanTransferToLater(target, [&later, target](bool can, bool failed) {
      // -1 marks a failed question, so that it cannot pass for a plain no.
      later.emplace_back(target, failed ? -1 : can ? 1 : 0);
    });
  zero->WaitForWrites();
  EXPECT_EQ(later, (std::vector<std::pair<std::string, int>>{{"0", 0}, {"", 0}, {"1", 1}, {"2", 0}}))
      << "itself and no server at once, the others from the store's thread";
}

}  // namespace store_contract_test
