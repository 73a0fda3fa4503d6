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
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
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

constexpr uint32_t kTestIterations = 1000;

struct SaveReport {
  std::string saveType;
  int32_t count;
  bool success;
};

class PersistenceTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalDataStorage> Open(LocalDataStorage::FileWriter writer = nullptr,
                                         const std::function<void(LocalDataStorage::Options&)>& adjust = {}) {
    LocalDataStorage::Options options;
    options.folder = scratch.path().string();
    options.secretIterations = kTestIterations;
    options.writeFile = std::move(writer);
    if (adjust) adjust(options);
    options.onSaveComplete = [this](const std::string& type, int32_t count, bool success) {
      reports.push_back({type, count, success});
    };
    return std::make_unique<LocalDataStorage>(std::move(options));
  }
  fs::path File(std::string_view name) const { return scratch.path() / std::string(name); }
  std::string Text(std::string_view name) const { return platform::testing::ReadFileBytes(File(name)); }

  static std::shared_ptr<CharacterData> Character(const std::string& id, const std::string& name, int32_t gold = 0) {
    auto c = std::make_shared<CharacterData>();
    c->id = id;
    c->characterName = name;
    c->gold = gold;
    return c;
  }
  template <class T>
  static std::map<std::string, std::shared_ptr<T>> ByKey(const RecordList<T>& list, platform::Str T::*key) {
    std::map<std::string, std::shared_ptr<T>> out;
    for (const auto& r : list) out[(*r.*key).str()] = r;
    return out;
  }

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
  EXPECT_EQ(HashSecret(""), "");
  EXPECT_FALSE(VerifySecret("", ""));
  EXPECT_EQ(ProtectSecret(a), a);
  EXPECT_EQ(ProtectSecret(""), "");

  // Damaged or hostile stored texts never verify.
  std::string tampered = a;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {tampered, std::string("pbkdf2$"), std::string("pbkdf2$x$AAAA$AAAA"),
                                 std::string("pbkdf2$99999999999$") + a.substr(a.find('$', 8) + 1),
                                 std::string("pbkdf2$0$AAAA$AAAA"), a + "$extra"})
    EXPECT_FALSE(VerifySecret(bad, "hunter2")) << bad;
  // A value stored before secrets were hashed still verifies.
  EXPECT_TRUE(VerifySecret("1234", "1234"));
  EXPECT_FALSE(VerifySecret("1234", "12345"));

  // The stand-in of a missing record: well formed, as costly as a real one, matched by nothing.
  const std::string none = UnmatchableSecret(kTestIterations);
  EXPECT_TRUE(none.starts_with("pbkdf2$1000$"));
  EXPECT_NE(none, UnmatchableSecret(kTestIterations));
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
  store->SaveAccounts({account});
  EXPECT_EQ(store->GetAccount("ivy")->password, firstHash);
  account->password = "correct horse";
  store->SaveAccounts({account});
  EXPECT_TRUE(VerifySecret(store->GetAccount("ivy")->password, "correct horse"));
  // A record loaded back (already hashed) is stored as it is.
  auto reopened = Open();
  reopened->LoadAllActiveAccounts(nullptr);
  auto loaded = reopened->GetAccount("ivy");
  const std::string loadedHash = loaded->password.str();
  reopened->SaveAccounts({loaded});
  EXPECT_EQ(reopened->GetAccount("ivy")->password, loadedHash);
}

// ---- every family round-trips

TEST_F(PersistenceTest, EveryRecordKindIsKeptAndLoadedBack) {
  auto store = Open();
  auto alice = Character("alice", "Alice", 10);
  alice->inventory.push_back(std::make_shared<Equipment>());
  alice->inventory[0]->itemId = 4;
  auto bob = Character("bob", "Bob", 20);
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
  store->SaveMails({mail, mailWithoutId});

  auto fresh = Open();
  RecordList<CharacterData> characters;
  RecordList<AccountInfo> accounts;
  RecordList<ClanData> clans;
  RecordList<WalletData> wallets;
  RecordList<OrderData> orders;
  RecordList<AuctionData> auctions;
  JsonTexts mails;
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
  auto mailBack = platform::FromJsonText<TestMail>(mails[0]);
  ASSERT_TRUE(mailBack);
  EXPECT_TRUE(platform::RecordEquals(*mailBack, *mail));
  EXPECT_TRUE(log.Contains("A mail without an id is not saved"));

  // A refresh of the wallet gives the stored one: the premium balance stays.
  EXPECT_EQ(fresh->GetWallet("alice")->token, 1234);
  auto unknown = fresh->GetWallet("zed");
  EXPECT_EQ(unknown->userName, "zed");
  EXPECT_EQ(unknown->token, 0);
  EXPECT_TRUE(fresh->GetWallet("zed") != unknown);  // not stored until saved
}

TEST_F(PersistenceTest, SavesOfEmptyListsAndWhatTheyWrite) {
  auto store = Open();
  store->SaveAccounts({});
  EXPECT_FALSE(fs::exists(File("accounts.json")));
  store->SaveCharacters({});
  EXPECT_EQ(Text("characters.json"), "{}");
  store->SaveClans({});
  store->SaveWallets({});
  store->SaveOrders({});
  store->SaveAuctions({});
  store->SaveMails({});
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].saveType, "characters");
  EXPECT_EQ(reports[0].count, 0);
  EXPECT_TRUE(reports[0].success);

  RecordList<AccountInfo> accounts{std::make_shared<AccountInfo>()};
  store->LoadAllActiveAccounts([&](auto list) { accounts = std::move(list); });
  EXPECT_TRUE(accounts.empty());
}

TEST_F(PersistenceTest, CharacterLookUpsByIdAndName) {
  auto store = Open();
  auto a = Character("u1", "Hero");
  auto b = Character("u2", "Hero");
  auto c = Character("u3", "Other");
  store->SaveCharacters({c, a});
  EXPECT_TRUE(store->CharacterExists("Hero"));  // one match is enough
  EXPECT_FALSE(store->CharacterExists("hero"));
  EXPECT_FALSE(store->CharacterExists("Nobody"));
  EXPECT_FALSE(store->CharacterExists(""));
  store->SaveCharacter(b, true);

  EXPECT_EQ(store->GetCharacterData("u3"), c);
  EXPECT_EQ(store->GetCharacterData("u9"), nullptr);
  EXPECT_EQ(store->GetCharacterDatas({"Hero", "", "Other", "Hero"}), (RecordList<CharacterData>{a, b, c, a, b}));
  EXPECT_EQ(store->GetCharacterDataByName("Hero"), a);
  EXPECT_EQ(store->GetCharacterDataByName("Nobody"), nullptr);
  EXPECT_THROW(store->GetTopCharactersByTrophy(), std::logic_error);
  EXPECT_TRUE(store->GetLeaderboard(1, 1, 10).empty());
  EXPECT_EQ(store->GetLeaderboardRank("u1", 1, 1), -1);
  EXPECT_TRUE(store->IsDatabaseConnected());
  EXPECT_FALSE(store->IsSavingCharacters());
}

// ---- failures

TEST_F(PersistenceTest, AFailedSaveKeepsThePreviousFileAndTheNextSaveCatchesUp) {
  Open()->SaveCharacters({Character("u1", "First", 1)});
  const std::string before = Text("characters.json");
  reports.clear();

  // A write that dies half-way through its temporary file.
  auto failing = Open([](const std::string& path, std::string_view bytes) {
    std::ofstream(path + ".partial", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    throw std::runtime_error("disk full");
  });
  failing->LoadAllActiveCharacters(nullptr);
  failing->SaveCharacters({Character("u2", "Second", 2)});
  EXPECT_EQ(Text("characters.json"), before);
  EXPECT_TRUE(log.Contains("Saving characters to '" + File("characters.json").string() +
                           "' failed; the file keeps its previous content: disk full"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  EXPECT_EQ(failing->GetCharacterDataByName("Second")->gold, 2);  // still held

  RecordList<CharacterData> loaded;
  Open()->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->characterName, "First");
}

TEST_F(PersistenceTest, ASaveKilledMidWriteLeavesACompleteFile) {
  // Three versions of the characters' file, as the store writes them.
  constexpr int kCharacters = 8;
  std::vector<std::string> versions;
  auto capture = Open([&](const std::string&, std::string_view bytes) { versions.emplace_back(bytes); });
  RecordList<CharacterData> characters;
  for (int i = 0; i < kCharacters; ++i) characters.push_back(Character("u" + std::to_string(i), "", 0));
  auto makeVersion = [&](int32_t v) {
    for (const auto& c : characters) {
      c->gold = v;
      c->characterName = std::string(64 << 10, static_cast<char>('a' + v));
    }
  };
  for (int32_t v = 0; v < 3; ++v) {
    makeVersion(v);
    capture->SaveCharacters(characters);
  }
  ASSERT_EQ(versions.size(), 3u);
  ASSERT_NE(versions[1], versions[2]);
  platform::WriteFileAtomic(File("characters.json").string(), versions[0]);

  // A server process saves the other versions in turn through the store, telling down a pipe when
  // each file write starts, and is killed during the first to third write, at a different moment
  // of it each time; the file is always one whole version.
  int writing[2];
  ASSERT_EQ(::pipe(writing), 0);
  LocalDataStorage::Options options;
  options.folder = scratch.path().string();
  options.writeFile = [fd = writing[1]](const std::string& path, std::string_view bytes) {
    const char start = 1;
    (void)!::write(fd, &start, 1);
    platform::WriteFileAtomic(path, bytes, 0600);
  };
  LocalDataStorage writer(std::move(options));
  writer.LoadAllActiveCharacters(nullptr);
  // How long one file write takes, so the kills spread over the whole of one.
  const auto before = std::chrono::steady_clock::now();
  platform::WriteFileAtomic(File("characters.json").string(), versions[0]);
  const auto oneWrite = std::chrono::steady_clock::now() - before;
  bool replaced = false;
  for (int attempt = 0; attempt < 9; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      try {
        for (int32_t round = 0;; ++round) {
          makeVersion(1 + round % 2);
          writer.SaveCharacters(characters);
        }
      } catch (...) {}
      ::_exit(1);
    }
    for (int started = 0; started <= attempt % 3; ++started) {
      char start = 0;
      ASSERT_EQ(::read(writing[0], &start, 1), 1);
    }
    std::this_thread::sleep_for(oneWrite * attempt / 16);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    char drain[64];
    ::fcntl(writing[0], F_SETFL, O_NONBLOCK);
    while (::read(writing[0], drain, sizeof drain) > 0) {}
    ::fcntl(writing[0], F_SETFL, 0);
    const std::string now = Text("characters.json");
    ASSERT_TRUE(now == versions[0] || now == versions[1] || now == versions[2]) << "attempt " << attempt;
    replaced = replaced || now != versions[0];
  }
  ::close(writing[0]);
  ::close(writing[1]);
  EXPECT_TRUE(replaced);

  RecordList<CharacterData> loaded;
  Open()->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  ASSERT_EQ(loaded.size(), static_cast<std::size_t>(kCharacters));
  for (const auto& c : loaded) EXPECT_EQ(c->gold, loaded[0]->gold);
  EXPECT_FALSE(fs::exists(File("characters.json.unreadable")));
}

// ---- the journal

RecordList<CharacterData> LoadCharacters(LocalDataStorage& store) {
  RecordList<CharacterData> loaded;
  store.LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  return loaded;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(PersistenceTest, ASaveAppendsItsRecordsAndTheJournalIsFoldedInOnceItOutgrowsTheFile) {
  auto store = Open(nullptr, [](auto& o) { o.journalBytes = 0; });
  RecordList<CharacterData> many;
  for (int i = 0; i < 40; ++i) many.push_back(Character("u" + std::to_string(i), "Hero" + std::to_string(i), i));
  store->SaveCharacters(many);  // the first save writes the file
  const std::string table = Text("characters.json");
  EXPECT_FALSE(fs::exists(File("characters.json.journal")));

  // Each later save adds one line per record and leaves the file alone.
  store->SaveCharacter(Character("u3", "Hero3", 300), false);
  store->SaveCharacters({Character("u4", "Hero4", 400), Character("new", "Newcomer", 5)});
  EXPECT_EQ(Text("characters.json"), table);
  EXPECT_EQ(Lines(Text("characters.json.journal")), 3u);
  ASSERT_EQ(reports.size(), 3u);
  for (const auto& r : reports) EXPECT_TRUE(r.success);
  EXPECT_EQ(reports[2].count, 2);
  {
    auto reopened = Open();
    EXPECT_EQ(LoadCharacters(*reopened).size(), 41u);
    EXPECT_EQ(reopened->GetCharacterData("u3")->gold, 300);
    EXPECT_EQ(reopened->GetCharacterData("u4")->gold, 400);
    EXPECT_EQ(reopened->GetCharacterDataByName("Newcomer")->gold, 5);
  }

  // Once the journal holds more than the file, the file is written again and the journal emptied.
  for (int round = 0; Text("characters.json") == table; ++round) {
    ASSERT_LT(round, 100) << "the journal was never folded in";
    store->SaveCharacter(Character("u7", "Hero7", 1000 + round), false);
  }
  EXPECT_EQ(Text("characters.json.journal"), "");
  const int32_t last = store->GetCharacterData("u7")->gold;
  store->SaveCharacter(Character("u8", "Hero8", 800), false);
  auto reopened = Open();
  EXPECT_EQ(LoadCharacters(*reopened).size(), 41u);
  EXPECT_EQ(reopened->GetCharacterData("u7")->gold, last);
  EXPECT_EQ(reopened->GetCharacterData("u8")->gold, 800);
  EXPECT_EQ(reopened->GetCharacterData("u3")->gold, 300);
}

TEST_F(PersistenceTest, MailsAreAppendedToTheirJournalToo) {
  auto mail = [](const char* id, const char* title) {
    auto m = std::make_shared<TestMail>();
    m->id = id;
    m->title = title;
    return m;
  };
  auto store = Open();
  store->SaveMails({mail("m1", "first")});
  const std::string table = Text("mails.json");
  store->SaveMails({mail("m2", "second"), mail("m1", "changed")});
  EXPECT_EQ(Text("mails.json"), table);
  EXPECT_EQ(Lines(Text("mails.json.journal")), 2u);
  JsonTexts mails;
  Open()->LoadAllAvailableMails([&](JsonTexts list) { mails = std::move(list); });
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_NE(mails[0].find("changed"), std::string::npos);
  EXPECT_NE(mails[1].find("second"), std::string::npos);
}

// A crash mid-append leaves a last line without its end: that save never reported success. The line
// is ignored and cut off, so the next save starts a line of its own; a damaged whole line is skipped
// and the journal kept aside, and neither refuses the rest.
TEST_F(PersistenceTest, ATornOrDamagedJournalEntryIsSkippedAndTheRestLoads) {
  Open()->SaveCharacters({Character("a", "Ann", 1), Character("b", "Bob", 2)});
  const std::string whole = R"(["a",{"id":"a","characterName":"Ann","gold":10}])"
                            "\n";
  struct Case {
    const char* what;
    std::string journal;
    int32_t annGold, bobGold;
    bool keptAside;
  };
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

TEST_F(PersistenceTest, AFailedAppendReportsFailureAndTheNextSaveWritesTheWholeFile) {
  Open()->SaveCharacters({Character("a", "Ann", 1)});
  bool fail = true;
  std::vector<std::string> appended;
  auto store = Open(nullptr, [&](auto& o) {
    o.appendFile = [&](const std::string& path, std::string_view bytes) {
      if (fail) throw std::runtime_error("disk full");
      appended.push_back(fs::path(path).filename().string());
      std::ofstream(path, std::ios::binary | std::ios::app)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
  });
  store->LoadAllActiveCharacters(nullptr);
  reports.clear();
  store->SaveCharacter(Character("b", "Bob", 2), false);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  EXPECT_TRUE(log.Contains("the next save writes the whole file: disk full"));

  fail = false;
  store->SaveCharacter(Character("c", "Cy", 3), false);
  EXPECT_TRUE(reports.back().success);
  EXPECT_TRUE(appended.empty()) << "written whole, with Bob";
  EXPECT_NE(Text("characters.json").find("Bob"), std::string::npos);
  store->SaveCharacter(Character("d", "Di", 4), false);
  EXPECT_EQ(appended, (std::vector<std::string>{"characters.json.journal"}));
  auto again = Open();
  EXPECT_EQ(LoadCharacters(*again).size(), 4u);
}

// A server killed at any moment, mid-append or mid-rewrite, loses no save it reported done.
TEST_F(PersistenceTest, AServerKilledAtAnyMomentKeepsEverySaveItReported) {
  constexpr int kCharacters = 8;
  {
    RecordList<CharacterData> start;
    for (int i = 0; i < kCharacters; ++i) start.push_back(Character("u" + std::to_string(i), "", -1));
    Open()->SaveCharacters(start);
  }
  for (int attempt = 0; attempt < 12; ++attempt) {
    int reported[2];
    ASSERT_EQ(::pipe(reported), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(reported[0]);
      try {
        int32_t round = 0;
        LocalDataStorage::Options options;
        options.folder = scratch.path().string();
        options.journalBytes = 2048;  // folded in every few saves
        options.onSaveComplete = [&](const std::string&, int32_t, bool success) {
          if (success) (void)!::write(reported[1], &round, sizeof round);
        };
        LocalDataStorage store(std::move(options));
        store.LoadAllActiveCharacters(nullptr);
        const int32_t base = store.GetCharacterData("u0")->gold + 1;
        for (;; ++round) {
          auto c = Character("u" + std::to_string(round % kCharacters), std::string(200, 'x'), base + round);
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
    for (int i = 0; i < 5 + attempt * 7; ++i) ASSERT_EQ(::read(reported[0], &last, sizeof last), 4);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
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
    EXPECT_GE(highest, last) << "attempt " << attempt;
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
  EXPECT_EQ(restarted->GetWallet("u1")->token, 900);
  auto second = std::make_shared<WalletData>();
  second->userName = "u2";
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
  platform::testing::WriteFileBytes(File("clans.json"), "{\"Wolves\": {\"clanName\": ");
  RecordList<ClanData> clans{std::make_shared<ClanData>()};
  auto store = Open();
  store->LoadAllActiveClansWithMembers(1, [&](auto list) { clans = std::move(list); });
  EXPECT_TRUE(clans.empty());
  EXPECT_EQ(Text("clans.json.unreadable"), "{\"Wolves\": {\"clanName\": ");
  EXPECT_TRUE(log.Contains("Cannot read '" + File("clans.json").string()));

  platform::testing::WriteFileBytes(
      File("characters.json"),
      R"({"good": {"id": "good", "gold": 3}, "bad": {"id": "bad", "gold": "lots"}, "gone": null})");
  RecordList<CharacterData> characters;
  store->LoadAllActiveCharacters([&](auto list) { characters = std::move(list); });
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters[0]->gold, 3);
  EXPECT_TRUE(log.Contains("Skipping the record 'bad'"));
  EXPECT_TRUE(fs::exists(File("characters.json.unreadable")));
}

// A file that is there but cannot be read at all cannot be kept aside either: saving would replace
// what it holds with only the records in hand, so saves wait until it reads again.
TEST_F(PersistenceTest, AFileThatCannotBeReadIsNeverOverwritten) {
  fs::create_directory(File("characters.json"));  // there, but no file can be read from it
  std::vector<std::string> written;
  auto store = Open([&](const std::string& path, std::string_view bytes) {
    written.push_back(fs::path(path).filename().string());
    platform::WriteFileAtomic(path, std::string(bytes), 0600);
  });
  RecordList<CharacterData> loaded;
  store->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  EXPECT_TRUE(loaded.empty());

  store->SaveCharacters({Character("c1", "Ann")});
  EXPECT_TRUE(written.empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  EXPECT_TRUE(log.Contains("could not be read, and a save would replace what it holds"));

  // Readable again: the next save takes in what the file holds before it writes.
  fs::remove(File("characters.json"));
  platform::testing::WriteFileBytes(File("characters.json"), R"({"c0": {"id": "c0", "gold": 7}})");
  store->SaveCharacters({Character("c1", "Ann")});
  ASSERT_EQ(written, (std::vector<std::string>{"characters.json"}));
  EXPECT_TRUE(reports.back().success);
  auto again = Open();
  again->LoadAllActiveCharacters([&](auto list) { loaded = std::move(list); });
  auto byId = ByKey(loaded, &CharacterData::id);
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId["c0"]->gold, 7);
}

TEST_F(PersistenceTest, FilesThatAreNotOneJsonObjectLoadNothingAndAreKeptAside) {
  const std::string deep = "{\"a1\": " + std::string(300, '[') + std::string(300, ']') + "}";
  for (const std::string& bad : {std::string("[{\"id\": \"a1\"}]"), std::string("42"), std::string("\"text\""), deep}) {
    SCOPED_TRACE(bad.substr(0, 40));
    platform::testing::WriteFileBytes(File("auctions.json"), bad);
    fs::remove(File("auctions.json.unreadable"));
    RecordList<AuctionData> auctions{std::make_shared<AuctionData>()};
    Open()->LoadAllActiveAuctions([&](auto list) { auctions = std::move(list); });
    EXPECT_TRUE(auctions.empty());
    EXPECT_EQ(Text("auctions.json.unreadable"), bad);
  }
}

// ---- the adapter

TEST_F(PersistenceTest, AdapterForwardsToItsStoreAndReportsThroughTheDatabaseComponent) {
  engine.environment().SetPersistentDataPath(scratch.path().string());
  AdapterStorage& adapter = AdapterStorage::ResetSingleton(nullptr);
  EXPECT_EQ(&AdapterStorage::singleton(), &adapter);
  bool connected = false;
  adapter.ConnectDatabase([&] { connected = true; });
  EXPECT_TRUE(connected);
  EXPECT_TRUE(log.Contains("Connect to Database LocalDataStorage"));

  EXPECT_EQ(adapter.GetOnSaveComplete(), nullptr);
  adapter.SetOnSaveComplete([](const std::string&, int32_t, bool) {});  // no component: dropped
  auto* database = platform::GameObject::Create("database")->AddComponent<Database>();
  EXPECT_EQ(Database::singleton(), database);
  auto* second = platform::GameObject::Create("database-2")->AddComponent<Database>();
  EXPECT_EQ(Database::singleton(), database);
  (void)second;
  std::vector<SaveReport> seen;
  adapter.SetOnSaveComplete([&](const std::string& type, int32_t count, bool ok) {
    seen.push_back({type, count, ok});
  });
  EXPECT_TRUE(adapter.GetOnSaveComplete());

  adapter.SaveCharacters({Character("w1", "Walker")});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].saveType, "characters");
  EXPECT_EQ(seen[0].count, 1);
  EXPECT_TRUE(seen[0].success);
  EXPECT_TRUE(fs::exists(File("characters.json")));
  EXPECT_TRUE(adapter.CharacterExists("Walker"));
  EXPECT_EQ(adapter.GetCharacterData("w1")->characterName, "Walker");
  EXPECT_EQ(LocalDataStorage::ResolveDataPath("accounts.json"), "accounts.json");

  // Each engine context has its own adapter.
  platform::Engine other(platform::EngineOptions{"other", true, -1});
  {
    platform::EngineScope otherScope(other);
    EXPECT_NE(&AdapterStorage::singleton(), &adapter);
  }
}

}  // namespace persistence_test
