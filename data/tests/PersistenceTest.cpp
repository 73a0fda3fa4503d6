/*
 * Checks the folder-backed record store by its public calls and by the files it leaves behind:
 * records are saved through one LocalDataStorage and mostly read back through a second one opened
 * on the same folder, so that what is compared came from disk. The fixture's Open gives a store
 * the scratch folder, a low hash count and a completion hook that appends to reports, which tests
 * index in call order. Failure tests hand in file access that refuses or tears writes; others
 * write table or journal bytes by hand before opening. The last test reaches the store through the
 * adapter and the Database component.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "data/model/BaseModelImpl.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/testing/LocalHttpServer.h"

namespace persistence_test {

using namespace KDR::DataModels::BaseModels;

// A stand-in for the mail subsystem's record: a BaseModel with a text id.
struct TestMail : BaseModel {
  platform::Str id = "";
  platform::Str title = "";
  GAME_MODEL(TestMail, BaseModel, GAME_FIELD(id), GAME_FIELD(title))
};
GAME_MODEL_DEFINE(TestMail)

}  // namespace persistence_test

namespace persistence_test {

using namespace persistence_test;
using namespace KDR::Persistence;
namespace fs = std::filesystem;

// The count is written into each hash, so the literal "pbkdf2$1000$" prefixes in the secret test
// must change together with it. The cost of making or checking a hash grows with it.
constexpr uint32_t kTestIterations = 1000;

// What one call of the completion hook said: the record family, how many records and whether they
// were stored.
struct SaveReport {
  std::string saveType;
  int32_t count;
  bool success;
};

class PersistenceTest : public ::testing::Test {
 protected:
  // The order of the steps matters: folder and hash count first, then adjust, then the hook. A
  // test can therefore replace the folder or the file access, but a hook set in adjust would be
  // overwritten. The hook holds this, so a store must not outlive the fixture. Two stores opened
  // this way have only the folder in common.
  std::unique_ptr<LocalDataStorage> Open(const std::function<void(LocalDataStorage::Options&)>& adjust = {}) {
    LocalDataStorage::Options options;
    options.folder = scratch.path().string();
    options.secretIterations = kTestIterations;
    // An empty std::function converts to false; calling it would throw std::bad_function_call.
    if (adjust) adjust(options);
    options.onSaveComplete = [this](const std::string& type, int32_t count, bool success) {
      reports.push_back({type, count, success});
    };
    return std::make_unique<LocalDataStorage>(std::move(options));
  }
  fs::path File(std::string_view name) const { return scratch.path() / std::string(name); }
  std::string Text(std::string_view name) const { return platform::testing::ReadFileBytes(File(name)); }

  // Other fields keep their defaults. Tests mostly use gold as the mark that tells one saved
  // version of a character from another.
  static std::shared_ptr<CharacterData> Character(const std::string& id, const std::string& name, int32_t gold = 0) {
    auto c = std::make_shared<CharacterData>();
    c->id = id;
    c->characterName = name;
    c->gold = gold;
    return c;
  }
  // Indexes records by one of their text fields, passed as a pointer to member. Entries must not
  // be null, and a later record with the same key replaces an earlier one, so the map can be
  // smaller than the list.
  template <class T>
  static std::map<std::string, std::shared_ptr<T>> ByKey(const RecordList<T>& list, platform::Str T::*key) {
    std::map<std::string, std::shared_ptr<T>> out;
    for (const auto& r : list) out[(*r.*key).str()] = r;
    return out;
  }

  // Members are built from top to bottom and destroyed in reverse: the scope needs the engine to
  // exist first and has to be gone before it. Keep the two in this order.
  platform::Engine engine{platform::EngineOptions{"persistence-test", true, -1}};
  platform::EngineScope scope{engine};
  platform::testing::ScratchFolder scratch;
  platform::LogCapture log;
  std::vector<SaveReport> reports;
};

// ---- secrets

TEST_F(PersistenceTest, SecretsAreSaltedSlowHashesComparedInConstantTime) {
  const std::string a = HashSecret("hunter2", kTestIterations);
  const std::string b = HashSecret("hunter2", kTestIterations);
  EXPECT_TRUE(a.starts_with("pbkdf2$1000$"));
  EXPECT_NE(a, b);  // a new salt each time
  EXPECT_TRUE(IsHashedSecret(a));
  EXPECT_TRUE(VerifySecret(a, "hunter2"));
  EXPECT_TRUE(VerifySecret(b, "hunter2"));
  EXPECT_FALSE(VerifySecret(a, "hunter3"));
  EXPECT_FALSE(VerifySecret(a, ""));
  // No secret stays no secret: the empty text is not hashed, and an empty stored value does not
  // let even an empty candidate in.
  EXPECT_EQ(HashSecret(""), "");
  EXPECT_FALSE(VerifySecret("", ""));
  // Protecting is repeatable. A hash that comes back from disk passes through unchanged; hashing
  // it a second time would lock its owner out, since the plain secret would no longer match.
  EXPECT_EQ(ProtectSecret(a), a);
  EXPECT_EQ(ProtectSecret(""), "");

  // Damaged or hostile stored texts never verify.
  std::string tampered = a;
  // Choosing between A and B makes sure that the character really changes, whichever one stood
  // there.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  // Besides the altered hash: a bare prefix, a count that is no number, a count too large for 32
  // bits, a count of zero and a field too many. For the large count the real salt and hash are
  // reused: in "pbkdf2$1000$" the search from index 8 starts inside the count, finds the '$' at
  // 11, and the salt begins at 12.
  for (const std::string& bad : {tampered, std::string("pbkdf2$"), std::string("pbkdf2$x$AAAA$AAAA"),
                                 std::string("pbkdf2$99999999999$") + a.substr(a.find('$', 8) + 1),
                                 std::string("pbkdf2$0$AAAA$AAAA"), a + "$extra"})
    EXPECT_FALSE(VerifySecret(bad, "hunter2")) << bad;
  // A value stored before secrets were hashed still verifies.
  EXPECT_TRUE(VerifySecret("1234", "1234"));
  // The plain text is compared as a whole; being a prefix of the candidate is not enough.
  EXPECT_FALSE(VerifySecret("1234", "12345"));

  // The stand-in of a missing record: well formed, as costly as a real one, matched by nothing.
  const std::string none = UnmatchableSecret(kTestIterations);
  EXPECT_TRUE(none.starts_with("pbkdf2$1000$"));
  EXPECT_NE(none, UnmatchableSecret(kTestIterations));
  // The last candidate is the visible start of the stored text itself, which must not count as a
  // match either.
  for (const char* candidate : {"hunter2", "", "pbkdf2$1000$"}) EXPECT_FALSE(VerifySecret(none, candidate));
}

TEST_F(PersistenceTest, StoredAccountsWalletsAndCharactersHoldOnlyHashedSecrets) {
  auto store = Open();
  auto account = std::make_shared<AccountInfo>();
  account->username = "ivy";
  account->password = "hunter2";
  account->emailOTP = "111222";
  account->phoneOTP = "";
  auto wallet = std::make_shared<WalletData>();
  wallet->userName = "ivy";
  wallet->passCode = "4321";
  wallet->token = 900;
  auto character = Character("ivy", "Ivy");
  character->walletPassCode = "4321";
  store->SaveAccounts({account});
  store->SaveWallets({wallet});
  store->SaveCharacters({character});
  // Before a fold the saved records are in the journal, and Compact moves them into the table
  // files. Secrets could leak in either place, so both are searched.
  const std::string journal = Text("store.journal");
  EXPECT_EQ(journal.find("hunter2"), std::string::npos);
  // The quotes belong to the search: they make it look for the pass code as a whole JSON string,
  // not for four characters that may turn up by chance inside a salt or hash.
  EXPECT_EQ(journal.find("\"4321\""), std::string::npos);
  struct stat journalStat {};
  ASSERT_EQ(::stat(File("store.journal").c_str(), &journalStat), 0);
  // The mask drops the file type bits and keeps the permissions; 0600 lets the owner alone read
  // and write.
  EXPECT_EQ(journalStat.st_mode & 0777, 0600u);
  store->Compact();

  for (const char* file : {"accounts.json", "wallets.json", "characters.json"}) {
    const std::string text = Text(file);
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << file;
    EXPECT_EQ(text.find("111222"), std::string::npos) << file;
    EXPECT_EQ(text.find("\"4321\""), std::string::npos) << file;
    struct stat st {};
    ASSERT_EQ(::stat(File(file).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  // The records handed in keep their values; the stored ones verify.
  EXPECT_EQ(account->password, "hunter2");
  EXPECT_EQ(wallet->passCode, "4321");
  EXPECT_EQ(character->walletPassCode, "4321");
  auto stored = store->GetAccount("ivy");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(VerifySecret(stored->password, "hunter2"));
  EXPECT_TRUE(VerifySecret(stored->emailOTP, "111222"));
  EXPECT_EQ(stored->phoneOTP, "");
  EXPECT_TRUE(VerifySecret(store->GetWallet("ivy")->passCode, "4321"));
  EXPECT_TRUE(VerifySecret(store->GetCharacterData("ivy")->walletPassCode, "4321"));

  // An unchanged secret keeps its stored hash; a changed one is hashed again.
  const std::string firstHash = stored->password.str();
  // The account still carries the plain "hunter2". Hashing it again would give another text
  // because of the new salt, so an equal text shows that the stored hash was recognised as
  // belonging to this secret and kept.
  store->SaveAccounts({account});
  EXPECT_EQ(store->GetAccount("ivy")->password, firstHash);
  account->password = "correct horse";
  store->SaveAccounts({account});
  EXPECT_TRUE(VerifySecret(store->GetAccount("ivy")->password, "correct horse"));
  // A record loaded back (already hashed) is stored as it is.
  auto reopened = Open();
  // A load takes a null callback; the records are still read into the store, as the look-up that
  // follows shows.
  reopened->LoadAllActiveAccounts(nullptr);
  auto loaded = reopened->GetAccount("ivy");
  const std::string loadedHash = loaded->password.str();
  reopened->SaveAccounts({loaded});
  EXPECT_EQ(reopened->GetAccount("ivy")->password, loadedHash);
}

// A server's first start: the data folder is not there yet.
TEST_F(PersistenceTest, TheFirstSaveMakesTheMissingFolderOwnerOnly) {
  // Two levels are missing, so making just the last one would not be enough.
  const fs::path folder = scratch.path() / "data" / "store";
  auto store = Open([&](LocalDataStorage::Options& o) { o.folder = folder.string(); });
  store->SaveCharacters({Character("u1", "Una", 5)});
  store->Commit([](const CommitOutcome& o) { EXPECT_TRUE(o.stored); });
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The same folder has to be given again, since Open would otherwise look in the scratch folder
  // itself. The character found here must come from disk, as this store has saved nothing.
  auto reopened = Open([&](LocalDataStorage::Options& o) { o.folder = folder.string(); });
  ASSERT_TRUE(reopened->GetCharacterData("u1"));
  EXPECT_EQ(reopened->GetCharacterData("u1")->gold, 5);
}

// ---- every family round-trips

TEST_F(PersistenceTest, EveryRecordKindIsKeptAndLoadedBack) {
  auto store = Open();
  auto alice = Character("alice", "Alice", 10);
  alice->inventory.push_back(std::make_shared<Equipment>());
  alice->inventory[0]->itemId = 4;
  auto bob = Character("bob", "Bob", 20);
  // The character with an empty id and the null pointer are passed over without spoiling the save:
  // four go in, and two are expected back.
  store->SaveCharacters({alice, bob, Character("", "Nobody"), nullptr});
  auto account = std::make_shared<AccountInfo>();
  account->username = "alice";
  account->email = "a@example.com";
  account->lastOTPTime = platform::DateTime(2024, 5, 6, 7, 8, 9, 0, platform::DateTimeKind::Utc);
  store->SaveAccounts({account});
  auto clan = std::make_shared<ClanData>();
  clan->clanName = "Wolves";
  clan->score = 77;
  clan->clanMembers.push_back(std::make_shared<ClanMember>("alice", MemberRole::Leader));
  store->SaveClans({clan});
  auto wallet = std::make_shared<WalletData>();
  wallet->userName = "alice";
  wallet->token = 1234;
  wallet->nfts.push_back(std::make_shared<Equipment>());
  store->SaveWallets({wallet});
  auto order = std::make_shared<OrderData>();
  order->id = "o1";
  order->price = 55;
  order->orderState = OrderState::Active;
  order->equipment = std::make_shared<Equipment>();
  store->SaveOrders({order});
  auto auction = std::make_shared<AuctionData>();
  auction->id = "a1";
  auction->state = BidState::Active;
  auction->list.push_back(std::make_shared<BidData>());
  store->SaveAuctions({auction});
  auto mail = std::make_shared<TestMail>();
  mail->id = "m1";
  mail->title = "Leaderboard Reward";
  auto mailWithoutId = std::make_shared<TestMail>();
  // The mail without an id has no key to be stored under. It is left out with a log line, and the
  // mail beside it is still saved.
  store->SaveMails({mail, mailWithoutId});
  // A running arena: its later save of the same id wins, and what it changes after a save is not
  // stored until it saves again.
  auto arena = std::make_shared<ArenaData>();
  arena->id = "0";
  arena->arenaState = ArenaState::FindMatch;
  store->SaveArenaTransactions({arena, std::make_shared<ArenaData>(), nullptr});
  arena->arenaState = ArenaState::Playing;
  arena->registerPlayers.push_back("alice");
  arena->customData = "{}";
  store->SaveArenaTransactions({arena});
  // Set after the last save on the very object that was handed in. The loaded arena must still
  // show round 0, so a save has to take down the arena's state at the time of the call and not
  // keep a pointer to it.
  arena->round = 9;

  // The first store is still open and has not been compacted, so a save must have reached the disk
  // by the time it returned.
  auto fresh = Open();
  RecordList<CharacterData> characters;
  RecordList<AccountInfo> accounts;
  RecordList<ClanData> clans;
  RecordList<WalletData> wallets;
  RecordList<OrderData> orders;
  RecordList<AuctionData> auctions;
  JsonTexts mails;
  // The callbacks run before each load returns: the lists are read below without any waiting.
  fresh->LoadAllActiveCharacters([&](auto list) { characters = std::move(list); });
  fresh->LoadAllActiveAccounts([&](auto list) { accounts = std::move(list); });
  fresh->LoadAllActiveClansWithMembers(3, [&](auto list) { clans = std::move(list); });
  fresh->LoadAllActiveWallets([&](auto list) { wallets = std::move(list); });
  fresh->LoadAllActiveOrders([&](auto list) { orders = std::move(list); });
  fresh->LoadAllActiveAuctions([&](auto list) { auctions = std::move(list); });
  fresh->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });

  ASSERT_EQ(characters.size(), 2u);
  auto byId = ByKey(characters, &CharacterData::id);
  EXPECT_TRUE(platform::RecordEquals(*byId.at("alice"), *alice));
  EXPECT_TRUE(platform::RecordEquals(*byId.at("bob"), *bob));
  ASSERT_EQ(accounts.size(), 1u);
  // Whole-record equality works here because the password and the one-time codes were left empty,
  // and empty secrets are stored as they are. With a password set, the loaded record would hold a
  // hash and differ from the one handed in. The same goes for the wallet's pass code below.
  EXPECT_TRUE(platform::RecordEquals(*accounts[0], *account));
  ASSERT_EQ(clans.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*clans[0], *clan));
  EXPECT_EQ(fresh->GetClanData("Wolves")->score, 77);
  ASSERT_EQ(wallets.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*wallets[0], *wallet));
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*orders[0], *order));
  ASSERT_EQ(auctions.size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*auctions[0], *auction));
  ASSERT_EQ(mails.size(), 1u);
  // Mails come back as JSON texts, not as typed records, so the caller turns them into its own
  // type.
  auto mailBack = platform::FromJsonText<TestMail>(mails[0]);
  ASSERT_TRUE(mailBack);
  EXPECT_TRUE(platform::RecordEquals(*mailBack, *mail));
  EXPECT_TRUE(log.Contains("A mail without an id is not saved"));
  const auto arenas = fresh->GetActiveArena();
  ASSERT_EQ(arenas.size(), 1u);
  EXPECT_EQ(arenas[0]->arenaState, ArenaState::Playing);
  EXPECT_EQ(arenas[0]->registerPlayers.size(), 1u);
  EXPECT_EQ(arenas[0]->customData, "{}");
  EXPECT_EQ(arenas[0]->round, 0);
  EXPECT_NE(fresh->GetActiveArena()[0], arenas[0]) << "each look-up hands out its own copy";

  // A refresh of the wallet gives the stored one: the premium balance stays.
  EXPECT_EQ(fresh->GetWallet("alice")->token, 1234);
  // An unknown user gets a new wallet with the name filled in and a zero balance, not null as with
  // an unknown character. Two look-ups give two objects, so a change to one is lost unless it is
  // saved.
  auto unknown = fresh->GetWallet("zed");
  EXPECT_EQ(unknown->userName, "zed");
  EXPECT_EQ(unknown->token, 0);
  EXPECT_TRUE(fresh->GetWallet("zed") != unknown);  // not stored until saved
}

TEST_F(PersistenceTest, SavesOfEmptyListsWriteNothing) {
  auto store = Open();
  store->SaveAccounts({});
  store->SaveCharacters({});
  store->SaveClans({});
  store->SaveWallets({});
  store->SaveOrders({});
  store->SaveAuctions({});
  store->SaveMails({});
  // Not even an empty journal may appear in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 0);
  // Of the seven calls just the one for characters reports an empty save, with a count of 0 and
  // success. Code that waits for that report relies on it.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].saveType, "characters");
  EXPECT_EQ(reports[0].count, 0);
  EXPECT_TRUE(reports[0].success);

  // The list starts with one element, so finding it empty proves that the callback ran and
  // delivered an empty list.
  RecordList<AccountInfo> accounts{std::make_shared<AccountInfo>()};
  store->LoadAllActiveAccounts([&](auto list) { accounts = std::move(list); });
  EXPECT_TRUE(accounts.empty());
}

TEST_F(PersistenceTest, CharacterLookUpsByIdAndName) {
  auto store = Open();
  auto a = Character("u1", "Hero");
  auto b = Character("u2", "Hero");
  auto c = Character("u3", "Other");
  // Saved in the reverse of id order, so the results below cannot simply follow the order of
  // saving.
  store->SaveCharacters({c, a});
  EXPECT_TRUE(store->CharacterExists("Hero"));  // one match is enough
  EXPECT_FALSE(store->CharacterExists("hero"));
  EXPECT_FALSE(store->CharacterExists("Nobody"));
  EXPECT_FALSE(store->CharacterExists(""));
  store->SaveCharacter(b, true);

  // Shared pointers compare by address: for characters the store hands back the very object that
  // was saved, unlike arenas and leaderboard entries, which come as copies. Changing a character
  // got this way changes what later look-ups in this store see.
  EXPECT_EQ(store->GetCharacterData("u3"), c);
  EXPECT_EQ(store->GetCharacterData("u9"), nullptr);
  // The answer follows the names asked for, with all bearers of a name in id order. The empty name
  // adds nothing and a repeated name repeats its characters: "Hero" gives a and b, "" nothing,
  // "Other" c, and "Hero" a and b again.
  EXPECT_EQ(store->GetCharacterDatas({"Hero", "", "Other", "Hero"}), (RecordList<CharacterData>{a, b, c, a, b}));
  // With two characters of one name, the single look-up settles on the one with the lower id.
  EXPECT_EQ(store->GetCharacterDataByName("Hero"), a);
  EXPECT_EQ(store->GetCharacterDataByName("Nobody"), nullptr);
  // A board without entries is an empty list, and a user who is not on a board has rank -1.
  EXPECT_TRUE(store->GetLeaderboard(1, 1, 10).empty());
  EXPECT_EQ(store->GetLeaderboardRank("u1", 1, 1), -1);
  EXPECT_TRUE(store->IsDatabaseConnected());
  EXPECT_FALSE(store->IsSavingCharacters());
}

TEST_F(PersistenceTest, TopCharactersAreThePlayersOfMostTrophies) {
  auto store = Open();
  EXPECT_TRUE(store->GetTopCharactersByTrophy().empty());
  RecordList<CharacterData> many;
  for (int i = 0; i < 120; ++i) {
    // All numbers have four digits, so the order of the ids as text is also their order as
    // numbers. Without that the tie order expected below would not hold.
    auto c = Character("p" + std::to_string(1000 + i), "P");
    c->trophy = i % 60;  // two of each count: equal trophies stay in id order
    many.push_back(c);
  }
  auto npc = Character("npc", "Npc");
  npc->characterType = CharacterType::Npc;
  // More trophies than any player has, so the NPC would come first if characters were not filtered
  // by type.
  npc->trophy = 1000;
  many.push_back(npc);
  store->SaveCharacters(many);

  // No load is called on this new store; the ranking has to read the characters by itself.
  const auto top = Open()->GetTopCharactersByTrophy();
  ASSERT_EQ(top.size(), LocalDataStorage::TOP_CHARACTER_COUNT);
  EXPECT_EQ(top[0]->id, "p1059") << "an NPC is not a player";
  // Number 119 has 119 % 60 = 59 trophies, the same as number 59, and follows it by id.
  EXPECT_EQ(top[1]->id, "p1119");
  // Each trophy count from 59 down to 10 belongs to two players. With a top list of 100 those 50
  // pairs fill it exactly, and 9 no longer gets in.
  EXPECT_EQ(top.back()->trophy, 10);
  for (std::size_t i = 1; i < top.size(); ++i) EXPECT_GE(top[i - 1]->trophy, top[i]->trophy);
  RecordList<CharacterData> loaded;
  store->LoadTopCharacters([&](auto list) { loaded = std::move(list); });
  EXPECT_EQ(loaded, store->GetTopCharactersByTrophy());
}

// ---- leaderboards, wallet transactions, game events

std::shared_ptr<LeaderboardEntry> Score(int32_t board, int32_t season, const std::string& user, int32_t score,
                                        const std::string& id = {}) {
  auto entry = std::make_shared<LeaderboardEntry>();
  // Board 1 and "ann" give "1_ann". The season is not part of this id, so scoring the same user on
  // the same board in another season needs an id of its own, or one entry would replace the other.
  entry->id = id.empty() ? std::to_string(board) + "_" + user : id;
  entry->username = user;
  entry->score = score;
  entry->seasonId = season;
  entry->gameEvent = board;
  return entry;
}

// Turns a board into texts such as "ann:40", so that one comparison checks order, users and scores
// together.
std::vector<std::string> Users(const RecordList<LeaderboardEntry>& board) {
  std::vector<std::string> out;
  for (const auto& e : board) out.push_back(e->username.str() + ":" + std::to_string(e->score));
  return out;
}

TEST_F(PersistenceTest, LeaderboardScoresSurviveAReopenRankedByScore) {
  {
    auto store = Open();
    // The null entry is skipped. The one with the id " " has an id but no user name; it is kept
    // and shows up as ":7". The entry named "old" belongs to season 2 and must stay out of the
    // season 3 boards.
    store->SaveLeaderboardEntries(
        {Score(1, 3, "ann", 10), Score(1, 3, "bo", 30), Score(1, 3, "cy", 20), Score(1, 3, "di", 20),
         Score(2, 3, "ann", 5), Score(1, 2, "ann", 99, "old"), nullptr, Score(1, 3, "", 7, " ")},
        false);
    store->SaveLeaderboardEntry(Score(1, 3, "ann", 40), true);  // the same id: the newer score
    auto unnamed = Score(4, 3, "eve", 1);
    // Cleared afterwards because Score fills in an id when it is given an empty one.
    unnamed->id = "";
    store->SaveLeaderboardEntry(unnamed, false);  // kept under its board, season and user
  }
  auto store = Open();
  // A limit of 0 means the whole board, while 2 cuts it after the second entry. Equal scores keep
  // a fixed order: cy stands before di, both with 20.
  EXPECT_EQ(Users(store->GetLeaderboard(1, 3, 0)),
            (std::vector<std::string>{"ann:40", "bo:30", "cy:20", "di:20", ":7"}));
  EXPECT_EQ(Users(store->GetLeaderboard(1, 3, 2)), (std::vector<std::string>{"ann:40", "bo:30"}));
  EXPECT_EQ(Users(store->GetLeaderboard(1, 2, 10)), (std::vector<std::string>{"ann:99"}));
  EXPECT_EQ(Users(store->GetLeaderboard(4, 3, 10)), (std::vector<std::string>{"eve:1"}));
  EXPECT_TRUE(store->GetLeaderboard(9, 3, 10).empty());
  const struct {
    const char* user;
    int32_t board, season, rank;
  } ranks[] = {{"ann", 1, 3, 1}, {"di", 1, 3, 4},   {"ann", 2, 3, 1},
               {"ann", 1, 2, 1}, {"zed", 1, 3, -1}, {"bo", 2, 3, -1}};
  // Ranks count from 1 and follow the place on the board, so di is fourth although cy, in third
  // place, has the same score. A user missing from that board and season gets -1.
  for (const auto& r : ranks)
    EXPECT_EQ(store->GetLeaderboardRank(r.user, r.board, r.season), r.rank) << r.user << " " << r.board;
  RecordList<LeaderboardEntry> season;
  store->LoadAllLeaderboardEntries(3, [&](auto list) { season = std::move(list); });
  // Season 3 holds five entries of board 1 and one each of boards 2 and 4. The two saves under
  // "1_ann" count once.
  EXPECT_EQ(season.size(), 7u);

  // A look-up hands out copies: changing one changes nothing stored.
  store->GetLeaderboard(1, 3, 1)[0]->score = 0;
  EXPECT_EQ(store->GetLeaderboard(1, 3, 1)[0]->score, 40);

  reports.clear();
  store->ClearLeaderboard(1, 3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].saveType, "leaderboards");
  // The count is the number of entries removed: ann, bo, cy, di and the one without a user.
  EXPECT_EQ(reports[0].count, 5);
  store->ClearLeaderboard(7, 3);  // nothing there: nothing written
  EXPECT_EQ(reports.size(), 1u);
  // Read back from disk, the cleared board must stay empty: the removal has to be stored as well,
  // or the entries saved earlier would return on the next start. The other season and the other
  // board keep theirs.
  auto again = Open();
  EXPECT_TRUE(again->GetLeaderboard(1, 3, 0).empty());
  EXPECT_EQ(Users(again->GetLeaderboard(1, 2, 0)), (std::vector<std::string>{"ann:99"}));
  EXPECT_EQ(Users(again->GetLeaderboard(2, 3, 0)), (std::vector<std::string>{"ann:5"}));
}

std::shared_ptr<WalletTransactionData> Transfer(const std::string& sender, const std::string& receiver, int32_t token) {
  auto t = std::make_shared<WalletTransactionData>();
  t->sender = sender;
  t->receiver = receiver;
  t->token = token;
  t->equipment = std::make_shared<Equipment>();
  // The token doubles as the item id, so a single number shows whether the equipment came back
  // with its own transfer.
  t->equipment->itemId = token;
  return t;
}

std::vector<int32_t> Tokens(const RecordList<WalletTransactionData>& list) {
  std::vector<int32_t> out;
  for (const auto& t : list) out.push_back(t->token);
  return out;
}

TEST_F(PersistenceTest, WalletTransactionsAreAllKeptInTheOrderSaved) {
  Open()->SaveWalletTransactions({Transfer("alice", "bob", 1), nullptr, Transfer("bob", "cy", 2)});
  {
    // A later run numbers on from what is stored, so it overwrites nothing.
    auto store = Open();
    store->SaveWalletTransactions({Transfer("alice", "cy", 3)});
    store->SaveWalletTransactions({Transfer("alice", "bob", 1)});  // the same transfer again is a new entry
  }
  auto store = Open();
  // A transfer is listed for its sender and for its receiver, in the order saved. Bob received 1,
  // sent 2 and received 1 again, which gives 1, 2, 1.
  EXPECT_EQ(Tokens(store->GetWalletTransaction("alice")), (std::vector<int32_t>{1, 3, 1}));
  EXPECT_EQ(Tokens(store->GetWalletTransaction("bob")), (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(Tokens(store->GetWalletTransaction("cy")), (std::vector<int32_t>{2, 3}));
  // The empty name belongs to nobody and must not match anything.
  EXPECT_TRUE(store->GetWalletTransaction("").empty());
  EXPECT_TRUE(store->GetWalletTransaction("zed").empty());
  EXPECT_EQ(store->GetWalletTransaction("cy")[1]->equipment->itemId, 3);
}

TEST_F(PersistenceTest, GameEventsAreKeptAsSavedAndTheLastSaveOfAnIdWins) {
  auto war = std::make_shared<GameEventData>();
  war->id = "27";
  war->eventId = GameEventId::FinalWar;
  war->state = GameEventState::Active;
  war->finalWarState = std::make_shared<FinalWarState>();
  war->finalWarState->owner = "Def";
  auto boss = std::make_shared<GameEventData>();
  boss->id = "3";
  boss->state = GameEventState::CountingDown;
  {
    auto store = Open();
    // The null pointer and the event without an id are skipped, which is why two events are
    // expected back out of four.
    store->SaveEventTransactions({war, boss, nullptr, std::make_shared<GameEventData>()});
    boss->state = GameEventState::Completed;
    store->SaveEventTransactions({boss});
    war->state = GameEventState::Completed;  // changed after its save: not stored
  }
  std::map<std::string, std::shared_ptr<GameEventData>> stored;
  for (const std::string& text : Open()->GetAllGameEvents())
    if (auto record = platform::FromJsonText<GameEventData>(text)) stored[record->id.str()] = record;
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored.at("3")->state, GameEventState::Completed);
  EXPECT_EQ(stored.at("27")->state, GameEventState::Active);
  ASSERT_TRUE(stored.at("27")->finalWarState) << "the final war's progress is stored with its event";
  EXPECT_EQ(stored.at("27")->finalWarState->owner, "Def");
}

// ---- failures

TEST_F(PersistenceTest, AFailedSaveStoresNothingAndPutsTheRecordsBackAsStored) {
  // Stored through a store with ordinary file access, so there is an earlier state to fall back
  // to.
  Open()->SaveCharacters({Character("u1", "First", 1)});
  // Shared with the store, so the test can fill and empty the disk while the store is open.
  auto disk = std::make_shared<store_test::FullDiskFiles>();
  auto store = Open([&](auto& o) { o.files = disk; });
  store->LoadAllActiveCharacters(nullptr);
  reports.clear();

  disk->full = true;
  auto first = Character("u1", "First", 100);
  // One record that is already stored and one that is new, because a failed save has to undo them
  // differently: the first goes back to its stored value, the second disappears.
  store->SaveCharacters({first, Character("u2", "Second", 2)});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  EXPECT_TRUE(
      log.Contains("Saving failed; nothing of it is stored, and the records it touched are read back as "
                   "stored: No space left on device"));
  // The look-ups answer what is stored: the old gold, and no second character.
  EXPECT_EQ(store->GetCharacterData("u1")->gold, 1);
  EXPECT_EQ(store->GetCharacterData("u2"), nullptr);
  // Commit tells the caller what became of the saves since the last commit. After a failure it
  // lists each record touched, with its key and the stored version, or null where nothing was ever
  // stored, so that the caller can put its own copies right.
  CommitOutcome outcome;
  store->Commit([&](const CommitOutcome& o) { outcome = o; });
  EXPECT_FALSE(outcome.stored);
  ASSERT_EQ(outcome.characters.size(), 2u);
  EXPECT_EQ(outcome.characters[0].second->gold, 1);
  EXPECT_EQ(outcome.characters[1], (std::pair<std::string, std::shared_ptr<CharacterData>>{"u2", nullptr}));

  // Logged once per cause, not per save.
  store->SaveCharacters({Character("u3", "Third", 3)});
  EXPECT_EQ(log.Count("No space left on device"), 1);
  // A new failed save lies between the two commits, so this one reports a failure of its own.
  store->Commit([&](const CommitOutcome& o) { outcome = o; });
  EXPECT_FALSE(outcome.stored);

  disk->full = false;
  store->SaveCharacters({Character("u2", "Second", 2)});
  EXPECT_TRUE(reports.back().success);
  EXPECT_TRUE(log.Contains("Saves are stored again"));
  // The earlier failures were already reported, so a commit after one good save is a success
  // again.
  store->Commit([&](const CommitOutcome& o) { outcome = o; });
  EXPECT_TRUE(outcome.stored);
  auto again = Open();
  EXPECT_EQ(again->GetCharacterData("u1")->gold, 1);
  EXPECT_EQ(again->GetCharacterData("u2")->gold, 2);
  // A failed save is dropped and not tried again later: u3 does not appear even though the disk
  // has room again.
  EXPECT_EQ(again->GetCharacterData("u3"), nullptr);
}

TEST_F(PersistenceTest, AFailedSaveOfScoresPutsTheStoredScoresBack) {
  Open()->SaveLeaderboardEntry(Score(1, 3, "ann", 10), false);
  auto disk = std::make_shared<store_test::FullDiskFiles>();
  // This store has loaded nothing when the save fails, yet the old score of 10 must still come
  // back from disk.
  auto store = Open([&](auto& o) { o.files = disk; });
  disk->full = true;
  store->SaveLeaderboardEntries({Score(1, 3, "ann", 50), Score(1, 3, "bo", 5)}, false);
  // A second family is saved before the commit. Both saves fail, and the one outcome stands for
  // them together.
  store->SaveWalletTransactions({Transfer("ann", "bo", 9)});
  CommitOutcome outcome;
  store->Commit([&](const CommitOutcome& o) { outcome = o; });
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(Users(store->GetLeaderboard(1, 3, 0)), (std::vector<std::string>{"ann:10"}));
  EXPECT_TRUE(store->GetWalletTransaction("ann").empty()) << "the transaction goes with its failed change";
  // The scores are listed under their ids: "1_ann" with the stored 10, "1_bo" with null because it
  // never reached the disk.
  ASSERT_EQ(outcome.leaderboards.size(), 2u);
  EXPECT_EQ(outcome.leaderboards[0].first, "1_ann");
  EXPECT_EQ(outcome.leaderboards[0].second->score, 10);
  EXPECT_EQ(outcome.leaderboards[1], (std::pair<std::string, std::shared_ptr<LeaderboardEntry>>{"1_bo", nullptr}));
}

// ---- the journal

RecordList<CharacterData> LoadCharacters(LocalDataStorage& store) {
  RecordList<CharacterData> loaded;
  store.LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  return loaded;
}

// Counts line ends, so a last line that was cut off before its newline is not included.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(PersistenceTest, ASaveAppendsItsRecordsAndTheJournalIsFoldedInOnceItOutgrowsTheFiles) {
  // With a limit of 0 the journal is held back just by the size of the table files: it is folded
  // in as soon as it is larger than they are. The first save finds no files at all and therefore
  // folds right away.
  auto store = Open([](auto& o) { o.journalBytes = 0; });
  RecordList<CharacterData> many;
  // Forty characters make a table big enough that the next two saves stay below its size.
  for (int i = 0; i < 40; ++i) many.push_back(Character("u" + std::to_string(i), "Hero" + std::to_string(i), i));
  store->SaveCharacters(many);  // no files yet: folded at once
  const std::string table = Text("characters.json");
  EXPECT_FALSE(fs::exists(File("store.journal")));

  // Each later save adds one line per record and one that ends its commit, and leaves the file alone.
  store->SaveCharacter(Character("u3", "Hero3", 300), false);
  store->SaveCharacters({Character("u4", "Hero4", 400), Character("new", "Newcomer", 5)});
  EXPECT_EQ(Text("characters.json"), table);
  // One record and its commit end make 2 lines, two records and theirs make 3, together 5.
  EXPECT_EQ(Lines(Text("store.journal")), 5u);
  ASSERT_EQ(reports.size(), 3u);
  for (const auto& r : reports) EXPECT_TRUE(r.success);
  // The count covers records; the line that ends the commit is not in it.
  EXPECT_EQ(reports[2].count, 2);
  {
    auto reopened = Open();
    // u3 and u4 replace earlier versions, and just "new" is added: 40 + 1.
    EXPECT_EQ(LoadCharacters(*reopened).size(), 41u);
    EXPECT_EQ(reopened->GetCharacterData("u3")->gold, 300);
    EXPECT_EQ(reopened->GetCharacterData("u4")->gold, 400);
    EXPECT_EQ(reopened->GetCharacterDataByName("Newcomer")->gold, 5);
  }

  // Once the journal holds more than the files, it is folded in and a new one begins.
  for (int round = 0; Text("characters.json") == table; ++round) {
    ASSERT_LT(round, 100) << "the journal was never folded in";
    store->SaveCharacter(Character("u7", "Hero7", 1000 + round), false);
  }
  EXPECT_FALSE(fs::exists(File("store.journal")));
  // These are the names a fold works under. If one of them stayed behind, the next start would
  // find an unfinished fold.
  EXPECT_FALSE(fs::exists(File("store.journal.folding")));
  EXPECT_FALSE(fs::exists(File("characters.json.tmp-fold")));
  const int32_t last = store->GetCharacterData("u7")->gold;
  // Goes into the new journal, so the reopened store has to put journal lines on top of the
  // freshly folded table.
  store->SaveCharacter(Character("u8", "Hero8", 800), false);
  auto reopened = Open();
  EXPECT_EQ(LoadCharacters(*reopened).size(), 41u);
  EXPECT_EQ(reopened->GetCharacterData("u7")->gold, last);
  EXPECT_EQ(reopened->GetCharacterData("u8")->gold, 800);
  EXPECT_EQ(reopened->GetCharacterData("u3")->gold, 300);
}

TEST_F(PersistenceTest, MailsGoIntoTheJournalToo) {
  auto mail = [](const char* id, const char* title) {
    auto m = std::make_shared<TestMail>();
    m->id = id;
    m->title = title;
    return m;
  };
  auto store = Open();
  store->SaveMails({mail("m1", "first")});
  store->SaveMails({mail("m2", "second"), mail("m1", "changed")});
  // Two lines for the first save and three for the second; a replaced mail is appended like a new
  // one.
  EXPECT_EQ(Lines(Text("store.journal")), 5u);
  JsonTexts mails;
  Open()->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });
  ASSERT_EQ(mails.size(), 2u);
  // m1 was saved again after m2 and still comes first: its newer text takes the place of the old
  // one and does not go to the end.
  EXPECT_NE(mails[0].find("changed"), std::string::npos);
  EXPECT_NE(mails[1].find("second"), std::string::npos);
  store->Compact();
  Open()->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_NE(Text("mails.json").find("changed"), std::string::npos);
}

// A commit is stored whole or not at all: its records and the line that ends it. A crash mid-append
// leaves a commit without its end, never confirmed: it is dropped and cut off, so the next commit
// starts on a line of its own. A damaged whole line is skipped and the journal kept aside, and
// neither refuses the rest.
TEST_F(PersistenceTest, ACommitWithoutItsEndIsDroppedWholeAndADamagedLineAlone) {
  // A record line is a JSON array of family, id and record; a line such as "[1]" ends a commit.
  // The newline stands in an ordinary literal because in a raw string \n would be two plain
  // characters.
  const std::string ann10 = R"(["characters","a",{"id":"a","characterName":"Ann","gold":10}])"
                            "\n";
  const std::string bob30 = R"(["characters","b",{"id":"b","characterName":"Bob","gold":30}])"
                            "\n";
  const std::string cy = R"(["characters","c",{"id":"c","characterName":"Cy","gold":5}])"
                         "\n";
  // The table starts with 1 gold for Ann and 2 for Bob, and the journal carries 10 and 30. The
  // gold found after loading therefore tells whether a journal line was applied.
  struct Case {
    const char* what;
    std::string journal;
    int32_t annGold, bobGold;
    bool cyThere, keptAside;
  };
  // In the second case the lines for Bob and Cy are complete, but the "[2]" after them is missing:
  // Bob stays at 2 and Cy is not there. In the damaged cases the commit does have its end, so
  // Ann's line beside the bad one still counts and she has 10. A torn end is ordinary after a
  // crash and leaves no copy aside; a damaged whole line does.
  const Case cases[] = {
      {"two whole commits", ann10 + "[1]\n" + bob30 + cy + "[2]\n", 10, 30, true, false},
      {"a commit cut before its end", ann10 + "[1]\n" + bob30 + cy, 10, 2, false, false},
      {"a commit cut in its last line", ann10 + "[1]\n" + bob30 + "[", 10, 2, false, false},
      {"a commit cut in a record", ann10 + "[1]\n" + R"(["characters","b",{"id":"b","go)", 10, 2, false, false},
      {"a damaged line", ann10 + "[\"characters\",\"b\",{\"id\":\n" + "[2]\n", 10, 2, false, true},
      {"a record that does not read",
       R"(["characters","b",{"gold":"lots"}])"
       "\n" +
           ann10 + "[2]\n",
       10, 2, false, true},
      {"a line of another form",
       R"({"b":1})"
       "\n" +
           ann10 + "[2]\n",
       10, 2, false, true},
      {"an empty journal", "", 1, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::WriteFileAtomic(
        File("characters.json").string(),
        R"({"a":{"id":"a","characterName":"Ann","gold":1},"b":{"id":"b","characterName":"Bob","gold":2}})");
    // A copy kept aside in an earlier case would make the check of keptAside wrong for this one.
    fs::remove(File("store.journal.unreadable"));
    platform::testing::WriteFileBytes(File("store.journal"), c.journal);
    {
      auto store = Open();
      ASSERT_EQ(LoadCharacters(*store).size(), c.cyThere ? 3u : 2u);
      EXPECT_EQ(store->GetCharacterData("a")->gold, c.annGold);
      EXPECT_EQ(store->GetCharacterData("b")->gold, c.bobGold);
      // The damage is in the journal, so the table itself must not be treated as unreadable.
      EXPECT_FALSE(fs::exists(File("characters.json.unreadable")));
      EXPECT_EQ(fs::exists(File("store.journal.unreadable")), c.keptAside);
      // The first append after the torn end. Were the leftover bytes still there, this record
      // would be joined to them on one line and lost at the next start, so the store opened next
      // must find Bob at 20.
      store->SaveCharacter(Character("b", "Bob", 20), false);
    }
    auto again = Open();
    ASSERT_EQ(LoadCharacters(*again).size(), c.cyThere ? 3u : 2u);
    EXPECT_EQ(again->GetCharacterData("a")->gold, c.annGold);
    EXPECT_EQ(again->GetCharacterData("b")->gold, 20);
  }
}

// The journals of the older form, one per family beside its file, still load: a last line without
// its end is ignored, a damaged whole line is skipped and the journal kept aside.
TEST_F(PersistenceTest, AJournalOfTheOlderFormStillLoads) {
  platform::WriteFileAtomic(
      File("characters.json").string(),
      R"({"a":{"id":"a","characterName":"Ann","gold":1},"b":{"id":"b","characterName":"Bob","gold":2}})");
  // In this form a line holds just id and record. The family is known from the file name, and no
  // line ends a commit, so each whole line counts by itself.
  const std::string whole = R"(["a",{"id":"a","characterName":"Ann","gold":10}])"
                            "\n";
  struct Case {
    const char* what;
    std::string journal;
    int32_t annGold, bobGold;
    bool keptAside;
  };
  // The table again holds 1 for Ann and 2 for Bob. A torn last line costs just that entry: Ann is
  // at 10 and Bob stays at 2. The cases with a damaged whole line put it first, to show that
  // reading goes on behind it.
  const Case cases[] = {
      {"a torn last entry", whole + R"(["b",{"id":"b","characterName":"Bob","go)", 10, 2, false},
      {"a torn entry of one byte", whole + "[", 10, 2, false},
      {"a damaged whole entry", "[\"b\",{\"id\":\n" + whole, 10, 2, true},
      {"an entry of the wrong form",
       R"({"b":1})"
       "\n" +
           whole,
       10, 2, true},
      {"a record that does not read",
       R"(["b",{"gold":"lots"}])"
       "\n" +
           whole,
       10, 2, true},
      {"an empty journal", "", 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(File("characters.json.journal.unreadable"));
    // The previous case saved Bob with 20 gold into this journal. Left in place, it would be
    // applied again and hide what the older journal gives.
    fs::remove(File("store.journal"));
    platform::testing::WriteFileBytes(File("characters.json.journal"), c.journal);
    {
      auto store = Open();
      ASSERT_EQ(LoadCharacters(*store).size(), 2u);
      EXPECT_EQ(store->GetCharacterData("a")->gold, c.annGold);
      EXPECT_EQ(store->GetCharacterData("b")->gold, c.bobGold);
      EXPECT_FALSE(fs::exists(File("characters.json.unreadable")));
      EXPECT_EQ(fs::exists(File("characters.json.journal.unreadable")), c.keptAside);
      store->SaveCharacter(Character("b", "Bob", 20), false);
    }
    auto again = Open();
    ASSERT_EQ(LoadCharacters(*again).size(), 2u);
    EXPECT_EQ(again->GetCharacterData("a")->gold, c.annGold);
    EXPECT_EQ(again->GetCharacterData("b")->gold, 20);
    // Back to the file of the case's start.
    platform::WriteFileAtomic(
        File("characters.json").string(),
        R"({"a":{"id":"a","characterName":"Ann","gold":1},"b":{"id":"b","characterName":"Bob","gold":2}})");
  }
}

// A write that dies half-way leaves bytes of a commit that was never confirmed: they are cut off,
// so the next commit starts on a line of its own.
TEST_F(PersistenceTest, AWriteThatDiesHalfWayIsCutOffBeforeTheNextCommit) {
  // Passes file work on to the real disk. While tear is set, an append writes the first half of
  // its bytes and then throws, as when a device fails in the middle of a write.
  struct HalfWrites : StoreFiles {
    bool tear = false;
    std::shared_ptr<StoreFiles> disk = StoreFiles::Disk();
    struct Torn : File {
      Torn(HalfWrites& owner, std::unique_ptr<File> file) : owner(owner), file(std::move(file)) {}
      void Append(std::string_view bytes) override {
        // The flag is read at each append and not when the file is opened, so the test can switch
        // it while the store keeps its journal open.
        if (!owner.tear) return file->Append(bytes);
        file->Append(bytes.substr(0, bytes.size() / 2));
        throw StoreFileError("I/O error");
      }
      void Sync() override { file->Sync(); }
      // Works even while appends fail; otherwise the store could not cut the half line off right
      // after the error.
      void Truncate(uint64_t size) override { file->Truncate(size); }
      uint64_t Size() override { return file->Size(); }
      // A reference, so the HalfWrites object has to outlive the files it opened. The test's own
      // shared pointer, declared before the store, sees to that.
      HalfWrites& owner;
      std::unique_ptr<File> file;
    };
    std::unique_ptr<File> OpenForAppend(const std::string& path) override {
      return std::make_unique<Torn>(*this, disk->OpenForAppend(path));
    }
    std::unique_ptr<File> Create(const std::string& path) override { return disk->Create(path); }
    void Rename(const std::string& from, const std::string& to) override { disk->Rename(from, to); }
    void Remove(const std::string& path) override { disk->Remove(path); }
    void SyncFolder(const std::string& folder) override { disk->SyncFolder(folder); }
  };
  auto files = std::make_shared<HalfWrites>();
  auto store = Open([&](auto& o) { o.files = files; });
  store->SaveCharacter(Character("a", "Ann", 1), false);
  const std::string before = Text("store.journal");
  files->tear = true;
  store->SaveCharacter(Character("b", "Bob", 2), false);
  EXPECT_FALSE(reports.back().success);
  // Checked while appends are still failing: the half line is already gone, not left for the next
  // save to clear.
  EXPECT_EQ(Text("store.journal"), before);
  files->tear = false;
  store->SaveCharacter(Character("c", "Cy", 3), false);
  EXPECT_TRUE(reports.back().success);
  auto again = Open();
  EXPECT_EQ(LoadCharacters(*again).size(), 2u);
  EXPECT_EQ(again->GetCharacterData("b"), nullptr);
  // A leftover half line would have been logged as one that does not read.
  EXPECT_FALSE(log.Contains("does not read"));
}

// A server killed at any moment, mid-append or mid-fold, loses no save it reported done.
TEST_F(PersistenceTest, AServerKilledAtAnyMomentKeepsEverySaveItReported) {
  // The child saves these characters in turn with rising gold, so a lost save shows up as gold
  // that is too low.
  constexpr int kCharacters = 8;
  {
    RecordList<CharacterData> start;
    // Starting at -1 makes the first run's gold begin at 0.
    for (int i = 0; i < kCharacters; ++i) start.push_back(Character("u" + std::to_string(i), "", -1));
    Open()->SaveCharacters(start);
  }
  for (int attempt = 0; attempt < 12; ++attempt) {
    int reported[2];
    ASSERT_EQ(::pipe(reported), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child is a copy of the whole test process. It leaves through _exit, or by the kill, so
    // that neither the fixture's destructors nor the test runner's clean-up run a second time in
    // it. Nothing may be thrown past this block, hence the catch-all.
    if (child == 0) {
      ::close(reported[0]);
      try {
        int32_t round = 0;
        LocalDataStorage::Options options;
        options.folder = scratch.path().string();
        options.journalBytes = 2048;  // folded in every few saves
        options.onSaveComplete = [&](const std::string&, int32_t, bool success) {
          // The number goes out after the store has called the save done, and a failed save sends
          // nothing. Four bytes are written to a pipe in one piece, so the reader does not see
          // half a number. The negation and the cast silence the warning about an unused result.
          if (success) (void)!::write(reported[1], &round, sizeof round);
        };
        LocalDataStorage store(std::move(options));
        store.LoadAllActiveCharacters(nullptr);
        // Carries on above the previous run: if u0 was left with 16, this run starts at 17. The
        // gold of a character so keeps rising over all attempts.
        const int32_t base = store.GetCharacterData("u0")->gold + 1;
        for (;; ++round) {
          auto c = Character("u" + std::to_string(round % kCharacters), std::string(200, 'x'), base + round);
          // The hook sees round by reference and sends its value, so during the save it has to
          // hold the gold and not the counter. With base 17 and round 3 it is 20 while saving and
          // 3 again afterwards; without the step back the loop would skip ahead.
          round = base + round;
          store.SaveCharacter(c, false);
          round -= base;
        }
      } catch (...) {}
      ::_exit(1);
    }
    ::close(reported[1]);
    // Killed after a different number of saves each time.
    int32_t last = -1;
    // Waits for 5 reports in the first attempt, 12 in the second and up to 82 in the last. The
    // parent has closed its own write end by now, so if the child dies early the read returns 0
    // and the test fails instead of hanging.
    for (int i = 0; i < 5 + attempt * 7; ++i) ASSERT_EQ(::read(reported[0], &last, sizeof last), 4);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended through _exit was not stopped by the signal, which means that its store
    // threw.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    // The child may have reported more saves between the last read and the kill. They are still in
    // the pipe and count as promised, so they are read out up to its end.
    int32_t more = 0;
    while (::read(reported[0], &more, sizeof more) == 4) last = more;
    ::close(reported[0]);

    auto store = Open();
    const auto loaded = LoadCharacters(*store);
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(kCharacters)) << "attempt " << attempt;
    // The gold of each save is one more than the one before, so each character holds at least the
    // gold of its last reported save.
    int32_t highest = -1;
    for (const auto& c : loaded) highest = std::max(highest, c->gold);
    // More than the last reported gold is allowed: a save may be on disk although the child was
    // killed before it could report it.
    EXPECT_GE(highest, last) << "attempt " << attempt;
    // Eight saves in a row touch each character once. If 20 was the last one reported, the
    // character saved longest ago has 13, which is 20 - 8 + 1.
    for (const auto& c : loaded) EXPECT_GE(c->gold, last - kCharacters + 1) << c->id << ", attempt " << attempt;
    EXPECT_FALSE(fs::exists(File("characters.json.unreadable")));
  }
}

TEST_F(PersistenceTest, ASaveBeforeTheStartUpLoadKeepsWhatTheFileHeld) {
  {
    auto first = Open();
    first->SaveCharacters({Character("u1", "First", 1)});
    auto wallet = std::make_shared<WalletData>();
    wallet->userName = "u1";
    wallet->token = 900;
    first->SaveWallets({wallet});
    auto mail = std::make_shared<TestMail>();
    mail->id = "m1";
    first->SaveMails({mail});
  }

  // A restarted server that saves and looks up before it loads.
  auto restarted = Open();
  // The look-up reads the stored wallets by itself, without a load before it.
  EXPECT_EQ(restarted->GetWallet("u1")->token, 900);
  auto second = std::make_shared<WalletData>();
  second->userName = "u2";
  // The store holds one new record of each family in hand. If a save put just those in place of
  // what was stored, the lists below would have one entry each instead of two.
  restarted->SaveWallets({second});
  restarted->SaveCharacters({Character("u2", "Second", 2)});
  auto mail = std::make_shared<TestMail>();
  mail->id = "m2";
  restarted->SaveMails({mail});

  auto fresh = Open();
  RecordList<CharacterData> characters;
  RecordList<WalletData> wallets;
  JsonTexts mails;
  fresh->LoadAllActiveCharacters([&](auto list) { characters = std::move(list); });
  fresh->LoadAllActiveWallets([&](auto list) { wallets = std::move(list); });
  fresh->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });
  EXPECT_EQ(characters.size(), 2u);
  EXPECT_EQ(wallets.size(), 2u);
  EXPECT_EQ(mails.size(), 2u);
  EXPECT_EQ(fresh->GetCharacterData("u1")->gold, 1);
}

TEST_F(PersistenceTest, AnUnreadableFileIsKeptAsideAndItsReadableRecordsLoad) {
  // Broken off in the middle of a record, so nothing in the file can be read as a whole object.
  platform::testing::WriteFileBytes(File("clans.json"), "{\"Wolves\": {\"clanName\": ");
  RecordList<ClanData> clans{std::make_shared<ClanData>()};
  auto store = Open();
  store->LoadAllActiveClansWithMembers(1, [&](auto list) { clans = std::move(list); });
  EXPECT_TRUE(clans.empty());
  // The copy holds the original bytes, not a repaired version.
  EXPECT_EQ(Text("clans.json.unreadable"), "{\"Wolves\": {\"clanName\": ");
  EXPECT_TRUE(log.Contains("Cannot read '" + File("clans.json").string()));

  // Written while the store is already open. Families are read separately, and the characters have
  // not been asked for yet, so the store still sees this file.
  platform::testing::WriteFileBytes(
      File("characters.json"),
      R"({"good": {"id": "good", "gold": 3}, "bad": {"id": "bad", "gold": "lots"}, "gone": null})");
  RecordList<CharacterData> characters;
  store->LoadAllActiveCharacters([&](auto list) { characters = std::move(list); });
  // Just "good" loads: "bad" has a text where a number belongs, and "gone" is null.
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters[0]->gold, 3);
  EXPECT_TRUE(log.Contains("Skipping the record 'bad'"));
  // One bad record is enough to keep the whole file aside. A later fold writes the records that
  // did load, and "bad" would otherwise be gone for good.
  EXPECT_TRUE(fs::exists(File("characters.json.unreadable")));
}

// A file that is there but cannot be read at all cannot be kept aside either: saving would replace
// what it holds with only the records in hand, so saves wait until it reads again.
TEST_F(PersistenceTest, AFileThatCannotBeReadIsNeverOverwritten) {
  fs::create_directory(File("characters.json"));  // there, but no file can be read from it
  auto store = Open();
  RecordList<CharacterData> loaded;
  store->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  EXPECT_TRUE(loaded.empty());

  store->SaveCharacters({Character("c1", "Ann")});
  // The save is refused before anything is written, so the record is not waiting in a journal
  // either.
  EXPECT_FALSE(fs::exists(File("store.journal")));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  EXPECT_TRUE(log.Contains("could not be read, and a fold would replace what it holds"));
  CommitOutcome outcome;
  store->Commit([&](const CommitOutcome& o) { outcome = o; });
  EXPECT_FALSE(outcome.stored);
  // An explicit fold has to leave the unreadable entry alone as well.
  store->Compact();
  EXPECT_TRUE(fs::is_directory(File("characters.json")));

  // Readable again: the next save takes in what the file holds before it goes in.
  fs::remove(File("characters.json"));
  platform::testing::WriteFileBytes(File("characters.json"), R"({"c0": {"id": "c0", "gold": 7}})");
  // The character is handed in a second time because the refused save was dropped, not queued.
  store->SaveCharacters({Character("c1", "Ann")});
  EXPECT_TRUE(reports.back().success);
  store->Compact();
  auto again = Open();
  again->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  auto byId = ByKey(loaded, &CharacterData::id);
  // c0 from the file and c1 from the save. If the store had folded without reading the file again,
  // c1 would be the only one.
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId["c0"]->gold, 7);
}

TEST_F(PersistenceTest, FilesThatAreNotOneJsonObjectLoadNothingAndAreKeptAside) {
  // A proper object at the top, but with arrays nested 300 deep inside. It has to be refused like
  // the others, which are valid JSON yet no object.
  const std::string deep = "{\"a1\": " + std::string(300, '[') + std::string(300, ']') + "}";
  for (const std::string& bad : {std::string("[{\"id\": \"a1\"}]"), std::string("42"), std::string("\"text\""), deep}) {
    SCOPED_TRACE(bad.substr(0, 40));
    platform::testing::WriteFileBytes(File("auctions.json"), bad);
    // Removed so that the copy compared below is the one made in this round.
    fs::remove(File("auctions.json.unreadable"));
    RecordList<AuctionData> auctions{std::make_shared<AuctionData>()};
    Open()->LoadAllActiveAuctions([&](auto list) { auctions = std::move(list); });
    EXPECT_TRUE(auctions.empty());
    EXPECT_EQ(Text("auctions.json.unreadable"), bad);
  }
}

// ---- the adapter

TEST_F(PersistenceTest, AdapterForwardsToItsStoreAndReportsThroughTheDatabaseComponent) {
  // The adapter is given no folder. Its store takes the engine's persistent data path, so the path
  // has to be set before the adapter is made; the journal checked further down shows that it was
  // used.
  engine.environment().SetPersistentDataPath(scratch.path().string());
  // With null in place of a store the adapter sets up a LocalDataStorage itself, as the log line
  // after connecting shows.
  AdapterStorage& adapter = AdapterStorage::ResetSingleton(nullptr);
  EXPECT_EQ(&AdapterStorage::singleton(), &adapter);
  bool connected = false;
  adapter.ConnectDatabase([&] { connected = true; });
  EXPECT_TRUE(connected);
  EXPECT_TRUE(log.Contains("Connect to Database LocalDataStorage"));

  // The hook lives in the Database component, not in the adapter. Until one exists the getter
  // gives null and a hook that is set is lost, so the component has to be created first.
  EXPECT_EQ(adapter.GetOnSaveComplete(), nullptr);
  adapter.SetOnSaveComplete([](const std::string&, int32_t, bool) {});  // no component: dropped
  auto* database = platform::GameObject::Create("database")->AddComponent<Database>();
  EXPECT_EQ(Database::singleton(), database);
  // The first component stays the current one; a later one does not take over.
  auto* second = platform::GameObject::Create("database-2")->AddComponent<Database>();
  EXPECT_EQ(Database::singleton(), database);
  (void)second;
  std::vector<SaveReport> seen;
  // Holds seen by reference, so no save may report through this hook after the test has ended.
  adapter.SetOnSaveComplete([&](const std::string& type, int32_t count, bool ok) {
    seen.push_back({type, count, ok});
  });
  EXPECT_TRUE(adapter.GetOnSaveComplete());

  adapter.SaveCharacters({Character("w1", "Walker")});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].saveType, "characters");
  EXPECT_EQ(seen[0].count, 1);
  EXPECT_TRUE(seen[0].success);
  EXPECT_TRUE(fs::exists(File("store.journal")));
  EXPECT_TRUE(adapter.CharacterExists("Walker"));
  EXPECT_EQ(adapter.GetCharacterData("w1")->characterName, "Walker");
  // A bare file name comes back unchanged.
  EXPECT_EQ(LocalDataStorage::ResolveDataPath("accounts.json"), "accounts.json");

  // Each engine context has its own adapter.
  platform::Engine other(platform::EngineOptions{"other", true, -1});
  {
    // While this scope is open, singleton() answers for the other engine. The inner block closes
    // it before that engine is destroyed.
    platform::EngineScope otherScope(other);
    EXPECT_NE(&AdapterStorage::singleton(), &adapter);
  }
}

}  // namespace persistence_test
