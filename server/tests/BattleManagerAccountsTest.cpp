// The hub's accounts: the login message's size rules, the decisions of logins, registrations and
// quick logins on the file store with their slow hashes off the frame, the failure limits counted
// before the hashes, the account throttle, the account data a login refreshes, the send limit of
// phone one-time codes, the administrator and the identity the wallet needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/AuthMessages.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorkerPool.h"
#include "server/tests/ServerTestSupport.h"
#include "session/AccountLoginThrottle.h"
#include "session/LoginValidationService.h"
#include "session/OtpAttemptLimiter.h"

namespace battle_manager_accounts_test {

using namespace server_test;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::LoginType;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// The connection address that Try and Ask use by default. It differs from the address written into
// each message, so a test that reads the account's ip can tell which of the two was stored.
constexpr const char* kAddress = "10.0.0.5";

// MD5 over the name and the password run together, so one password gives different digests under
// different names. The name goes in without its "_s1": a test that works a digest out again must
// pass "ann", not "ann_s1".
std::string Digest(const std::string& user, const std::string& password) {
  return KDR::DataModel::Utils::DataUtils::Md5Sum(user + password);
}

// Builds a message that passes ValidateLoginMsg as it stands, so a test changes only the field it
// is about and any refusal comes from that change.
BM::Login1Msg Message(const std::string& user, const std::string& password, LoginType type = LoginType::Login,
                      AuthenticateMethod method = AuthenticateMethod::Corvane) {
  BM::Login1Msg msg;
  // "ann" travels as "ann_s1", whose last piece matches the serverIndex the fixture sets, while
  // the digest below is taken over the bare "ann".
  msg.account = user + "_s1";
  msg.password = Digest(user, password);
  msg.version = "1.0.0";
  msg.platform = "Android";
  msg.originalServer = "s1";
  msg.devideId = "device-a";
  msg.ipAddress = "203.0.113.9";  // what the client claims; the hub keeps the connection's address
  msg.loginType = type;
  msg.authenticateMethod = method;
  return msg;
}

class AccountsTest : public ::testing::Test {
 protected:
  AccountsTest() {
    // The store is set up before the hub is made, so the hub's reads and writes go to this test's
    // own folder.
    UseFileStore(context.DataFolder());
    // The hub gets the clock's address, not a copy: a test that assigns to clock moves the hub's
    // time at once and never has to sleep.
    hub = MakeHub(&clock);
    hub->serverConfig->serverIndex = "s1";
    // One round keeps the many logins of these tests quick. Hashes that tests build by hand with
    // HashSecret also pass 1.
    hub->secretIterations = 1;
  }
  // The decision, answered a frame after each hash it needed (worked out meanwhile).
  BM::LoginValidationResult Try(const BM::Login1Msg& msg, const std::string& address = kAddress) {
    // A refusal that needs no hash is already there when Ask returns, and then no frame is run.
    // Otherwise up to three frames pass. If nothing came, the expectation fails and the fallback
    // result spares the caller from reading an empty optional.
    auto answer = Ask(msg, address);
    for (int i = 0; i < 3 && !*answer; ++i) context.engine.Tick(1.0f / 60);
    EXPECT_TRUE(*answer) << "answered";
    return answer->value_or(BM::LoginValidationResult::Rejected(ErrorType::LoginFail, "no answer"));
  }
  // Asks without waiting: the answer lands in the result once it comes.
  std::shared_ptr<std::optional<BM::LoginValidationResult>> Ask(const BM::Login1Msg& msg,
                                                                const std::string& address = kAddress) {
    // An empty optional means "not answered yet", which a refusal must not be mistaken for. The
    // callback holds its own share of the pointer, so an answer that comes late still lands in a
    // live object.
    auto answer = std::make_shared<std::optional<BM::LoginValidationResult>>();
    hub->ValidateLoginOrRegister(msg, address, [answer](const BM::LoginValidationResult& r) { *answer = r; });
    return answer;
  }
  // Works out the account name the hub gives a quick login. The digest has to be built from the
  // same guest name and secret as in Message, since the name is derived from the password the
  // message carries.
  static std::string QuickName(const std::string& guest, const std::string& secret) {
    return BattleManager::QuickLoginAccountName(guest, Digest(guest, secret)) + "_s1";
  }

  ScratchContext context{"accounts"};
  DateTime clock = Noon();
  // A plain pointer that the fixture never deletes.
  BattleManager* hub = nullptr;
};

// The size rules are a static check, so no hub is made here. Every case starts from a fresh valid
// message and makes one change or one tied pair of changes.
TEST(LoginMessageSizes, FollowTheRulesOfEachField) {
  struct Case {
    const char* what;
    std::function<void(BM::Login1Msg&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as sent", [](BM::Login1Msg&) {}, true},
      {"empty account", [](BM::Login1Msg& m) { m.account = ""; }, false},
      {"129-character account", [](BM::Login1Msg& m) { m.account = std::string(129, 'a'); }, false},
      {"7-character version", [](BM::Login1Msg& m) { m.version = "1.0.0.1"; }, false},
      {"7-character code", [](BM::Login1Msg& m) { m.otp = "1234567"; }, false},
      {"no code", [](BM::Login1Msg& m) { m.otp = nullptr; }, true},
      {"no e-mail", [](BM::Login1Msg& m) { m.email = nullptr; }, true},
      {"no password", [](BM::Login1Msg& m) { m.password = ""; }, false},
      {"phone without password",
       [](BM::Login1Msg& m) {
         // The same empty password fails in the case above. Here the phone method alone makes it
         // acceptable.
         m.password = "";
         m.authenticateMethod = AuthenticateMethod::Phone;
       },
       true},
      {"quick login type without password",
       [](BM::Login1Msg& m) {
         // The login type is enough by itself: the authentication method is still the one Message
         // sets by default.
         m.password = "";
         m.loginType = LoginType::QuickLogin;
       },
       true},
      {"21-character phone", [](BM::Login1Msg& m) { m.phoneNumber = std::string(21, '1'); }, false},
      {"46-character address", [](BM::Login1Msg& m) { m.ipAddress = std::string(46, '1'); }, false},
  };
  for (const Case& c : cases) {
    BM::Login1Msg msg = Message("ann", "pw");
    c.change(msg);
    EXPECT_EQ(BattleManager::ValidateLoginMsg(msg), c.valid) << c.what;
  }
}

// The text after the last "_" decides, so "a_b_c" gives "c". Without any "_" the hub's own index
// "s1" is the answer, but a name that ends in "_" gives an empty text and not that fallback.
TEST_F(AccountsTest, OriginalServerIsTheLastPieceOfTheName) {
  EXPECT_EQ(hub->GetOriginalServer("knight_3"), "3");
  EXPECT_EQ(hub->GetOriginalServer("knight"), "s1");
  EXPECT_EQ(hub->GetOriginalServer("a_b_c"), "c");
  EXPECT_EQ(hub->GetOriginalServer("a_"), "");
}

TEST_F(AccountsTest, TheAdministratorIsTheConfiguredNameExactly) {
  hub->adminName = "boss_1";
  EXPECT_TRUE(hub->IsAdminAccountName("boss_1"));
  EXPECT_FALSE(hub->IsAdminAccountName("boss_9")) << "no prefix match";
  EXPECT_FALSE(hub->IsAdminAccountName("Boss_1"));
  hub->adminName = "";
  // With no administrator configured, plain equality would make the empty name an administrator.
  // The check has to exclude that case.
  EXPECT_FALSE(hub->IsAdminAccountName(""));
}

TEST_F(AccountsTest, RegisterThenLogInKeepsOnlyASaltedHashOfTheDigest) {
  const auto registered = Try(Message("ann", "secret", LoginType::Register));
  // Stops the test on failure, because the account pointer is read right after.
  ASSERT_TRUE(registered.Success) << registered.LogReason;
  const auto account = registered.AccountInfo;
  EXPECT_EQ(account->username, "ann_s1");
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(account->password));
  EXPECT_EQ(account->ip, kAddress) << "the connection's address, not the message's";
  EXPECT_EQ(account->originalServer, "s1");
  EXPECT_EQ(account->currentServer, "s1");

  EXPECT_TRUE(Try(Message("ann", "secret")).Success);
  // One capital letter changes the whole digest, so this is a wrong password like any other.
  EXPECT_EQ(Try(Message("ann", "Secret")).ErrorType, ErrorType::LoginFail);
  EXPECT_EQ(Try(Message("bob", "secret")).ErrorType, ErrorType::LoginFail) << "a wrong password's answer";
  // A taken name is reported as such whatever password comes with it. The registration never turns
  // into a login.
  EXPECT_EQ(Try(Message("ann", "other", LoginType::Register)).ErrorType, ErrorType::AccountExisted);

  // Saves are only queued until now. Without the flush the file read below would not have to hold
  // the new account.
  hub->FlushSaveQueues();
  const std::string stored = StoredText(context.DataFolder(), "accounts.json");
  EXPECT_NE(stored.find("ann_s1"), std::string::npos);
  // The digest is what a client sends as its password, so keeping it in the file would be as good
  // as keeping the password itself.
  EXPECT_EQ(stored.find(Digest("ann", "secret")), std::string::npos);
  EXPECT_EQ(stored.find("secret"), std::string::npos);
}

// Failures are counted per account and address together, and also per address alone. With the
// default limits four wrong passwords are answered as such, and the fifth reaches the limit and is
// already answered PasswordLimited.
TEST_F(AccountsTest, WrongPasswordsLockThePairThenTheAddress) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::LoginFail) << i;
  EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::PasswordLimited);
  EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, ErrorType::PasswordLimited) << "locked for the right one too";
  EXPECT_TRUE(Try(Message("ann", "secret"), "10.0.0.6").Success) << "another address is not locked";
  // After 901 seconds the earlier failures no longer lock the pair, and the right password works
  // again.
  clock = clock.AddSeconds(901);
  EXPECT_TRUE(Try(Message("ann", "secret")).Success);

  // Three failures under three different names leave every pair at one failure, so only the count
  // for the address can explain the refusal. It comes even though the fourth attempt carries the
  // right password.
  hub->loginLimits.maxAddressFailures = 3;
  for (int i = 0; i < 3; ++i) Try(Message("nobody" + std::to_string(i), "x"), "10.0.0.7");
  EXPECT_EQ(Try(Message("ann", "secret"), "10.0.0.7").ErrorType, ErrorType::IPLimited);
}

// Four failures, an accepted login, then four more. Were the first four still counted, the next
// wrong password would be the fifth and be answered PasswordLimited.
TEST_F(AccountsTest, AnAcceptedLoginForgetsThePairsFailures) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  for (int i = 0; i < 4; ++i) Try(Message("ann", "nope"));
  auto accepted = Try(Message("ann", "secret"));
  ASSERT_TRUE(accepted.Success);
  // Try only brings the decision; this is the separate step after it. It gets the same address as
  // the failures did, since they are kept under account and address.
  hub->OnLoginAccepted(Message("ann", "secret"), *accepted.AccountInfo, kAddress);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::LoginFail) << i;
}

// ---- the slow checks off the frame, and the limits counted before them

TEST_F(AccountsTest, EveryCredentialIsCheckedOffTheFrameAnUnknownNameToo) {
  // Registered before the pool is held: with the hashes stopped, Try would run its three frames
  // and get no answer.
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  platform::WorkerPool& pool = hub->SecretWork();
  pool.Hold(true);
  auto wrong = Ask(Message("ann", "nope"));
  // An unknown name costs a hash as well. If it were answered without one, the quicker reply would
  // show that the name does not exist.
  auto unknown = Ask(Message("bob", "nope"));
  auto registering = Ask(Message("cy", "pw", LoginType::Register));
  EXPECT_EQ(pool.Queued(), 3u) << "each waits for a hash, the unknown name for one of a record nobody has";
  context.engine.Tick(1.0f / 60);
  EXPECT_FALSE(*wrong || *unknown || *registering) << "nothing is answered before its hash";
  // Once released the hashes are worked out, and a single frame then delivers the three answers.
  pool.Hold(false);
  context.engine.Tick(1.0f / 60);
  ASSERT_TRUE(*wrong && *unknown && *registering);
  EXPECT_EQ((*wrong)->ErrorType, ErrorType::LoginFail);
  EXPECT_EQ((*unknown)->ErrorType, (*wrong)->ErrorType) << "one answer for both";
  EXPECT_TRUE((*registering)->Success);
}

// Two held guesses fill a queue of two. The next login, with the right password, and a new
// registration are then both turned away without a place in the queue.
TEST_F(AccountsTest, PastTheHashQueueALoginIsBusyAndCountsNothing) {
  hub->secretQueueCapacity = 2;
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  hub->SecretWork().Hold(true);
  auto first = Ask(Message("ann", "nope"));
  auto second = Ask(Message("ann", "nope"));
  for (const auto& msg : {Message("ann", "secret"), Message("dan", "pw", LoginType::Register)}) {
    auto busy = Ask(msg);
    // No frame has run since Ask, so the refusal was given inside the call itself.
    ASSERT_TRUE(*busy) << msg.account << ": refused at once, never queued";
    EXPECT_EQ((*busy)->ErrorType, LoginValidationService::kBusyError);
    EXPECT_EQ((*busy)->LogReason, "busy, try again");
  }
  hub->SecretWork().Hold(false);
  context.engine.Tick(1.0f / 60);
  ASSERT_TRUE(*first && *second);
  // PairKey takes the full account name with its server suffix. Two failures are recorded for the
  // two wrong guesses; counting a busy refusal would have made it three.
  EXPECT_EQ(OtpAttemptLimiter::Shared().FailuresInWindow(LoginValidationService::PairKey("ann_s1", kAddress), clock), 2)
      << "the busy attempt was not counted";
  // The refused registration left no half-made account behind.
  EXPECT_FALSE(hub->GetAccountInfo("dan_s1"));
}

// Three held guesses use up a limit of three before any of them is known to be wrong. Otherwise a
// client could send any number of guesses at once, all judged before the first failure is counted.
TEST_F(AccountsTest, AttemptsUnderWayCountTowardsTheLimitsBeforeTheirHashes) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  hub->loginLimits.maxFailures = 3;
  hub->SecretWork().Hold(true);
  std::vector<std::shared_ptr<std::optional<BM::LoginValidationResult>>> guesses;
  for (int i = 0; i < 3; ++i) guesses.push_back(Ask(Message("ann", "guess" + std::to_string(i))));
  auto fourth = Ask(Message("ann", "secret"));
  ASSERT_TRUE(*fourth) << "refused before any hash is worked out";
  EXPECT_EQ((*fourth)->ErrorType, ErrorType::PasswordLimited);
  hub->SecretWork().Hold(false);
  context.engine.Tick(1.0f / 60);
  // The test does not rely on which guess finishes first, so it tallies the outcomes instead of
  // matching them to an index.
  int limited = 0, failed = 0;
  for (const auto& guess : guesses) {
    ASSERT_TRUE(*guess);
    ((*guess)->ErrorType == ErrorType::PasswordLimited ? limited : failed) += 1;
  }
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(limited, 1) << "whichever failure is counted third locks the pair";
}

// Here failures are counted per account across addresses. Each of the first ten guesses comes from
// an address of its own, which keeps the pair and address limits out of play.
TEST_F(AccountsTest, FailuresFromManyAddressesSlowTheAccountWhileTheOwnerStillGetsIn) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  auto from = [](int i) { return "10.3.0." + std::to_string(i); };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Try(Message("ann", "guess"), from(i)).ErrorType, ErrorType::LoginFail) << i;
  // Past ten failures each attempt waits: 1 s after the tenth, twice as long after each next one.
  for (double wait : {1.0, 2.0, 4.0}) {
    // An attempt refused for coming too early adds no failure. If it did, the wait would double
    // and the same wait added below would no longer be enough.
    const auto early = Try(Message("ann", "guess"), from(20));
    EXPECT_EQ(early.ErrorType, ErrorType::PasswordLimited) << wait;
    EXPECT_EQ(early.LogReason, "AccountThrottled");
    clock = clock.AddSeconds(wait);
    // These are failures eleven, twelve and thirteen, and each doubles the next wait: 1 s becomes
    // 2, then 4, then the 8 s the owner has to sit out below.
    EXPECT_EQ(Try(Message("ann", "guess"), from(21)).ErrorType, ErrorType::LoginFail) << wait;
  }
  EXPECT_EQ(Try(Message("ann", "secret"), from(30)).ErrorType, ErrorType::PasswordLimited) << "the owner waits too";
  clock = clock.AddSeconds(8);
  EXPECT_TRUE(Try(Message("ann", "secret"), from(30)).Success) << "and then gets in";
  EXPECT_EQ(AccountLoginThrottle::Shared().Failures("ann_s1"), 0) << "the right password forgets the failures";

  // A name nobody holds is slowed alike, so the wait tells nothing about which names exist.
  for (int i = 0; i < 10; ++i) Try(Message("bob", "guess"), from(i));
  // The clock has not moved since the tenth failure and address 40 has not been used before, so
  // the refusal can come only from the count kept for the name.
  EXPECT_EQ(Try(Message("bob", "guess"), from(40)).LogReason, "AccountThrottled");
}

// A name is taken from the moment its registration starts waiting for the hash. The second request
// is refused before any frame runs, and the password of the first is the one that logs in
// afterwards.
TEST_F(AccountsTest, ANameWaitingForItsHashIsNotRegisteredTwice) {
  hub->SecretWork().Hold(true);
  auto first = Ask(Message("ann", "one", LoginType::Register));
  auto second = Ask(Message("ann", "two", LoginType::Register));
  ASSERT_TRUE(*second);
  EXPECT_EQ((*second)->ErrorType, ErrorType::AccountExisted);
  hub->SecretWork().Hold(false);
  context.engine.Tick(1.0f / 60);
  ASSERT_TRUE(*first && (*first)->Success);
  EXPECT_TRUE(Try(Message("ann", "one")).Success);
}

TEST_F(AccountsTest, TheAdministratorsNameIsTheOperatorsToMake) {
  hub->adminName = "boss_s1";
  // With registration closed the answer is still UsernameFormatFail, not RegisterDisabled, so the
  // name is judged before the setting. The same name with another server's suffix is refused
  // alike.
  for (bool open : {true, false}) {
    hub->canRegister = open;
    for (const char* name : {"boss_s1", "boss_s2"}) {
      auto msg = Message("boss", "pw", LoginType::Register);
      // Only the account name is replaced. The digest stays that of "boss", which the
      // administrator's login further down uses too.
      msg.account = name;
      const auto refused = Try(msg);
      EXPECT_EQ(refused.ErrorType, ErrorType::UsernameFormatFail) << name;
      EXPECT_EQ(refused.LogReason, "name not allowed") << name;
    }
  }
  EXPECT_FALSE(hub->GetAccountInfo("boss_s1"));
  std::string error;
  // Takes the digest in the form a client sends it, not the plain password. That is why the
  // ordinary login on the next line matches.
  ASSERT_TRUE(hub->CreateAdminAccount(Digest("boss", "pw"), error)) << error;
  EXPECT_TRUE(Try(Message("boss", "pw")).Success) << "the operator's account logs in";
  // An existing administrator account is never overwritten, even with a different password.
  EXPECT_FALSE(hub->CreateAdminAccount(Digest("boss", "other"), error));
  EXPECT_NE(error.find("exists"), std::string::npos) << error;
  // Without a configured name there is nothing to create.
  hub->adminName = "";
  EXPECT_FALSE(hub->CreateAdminAccount(Digest("boss", "pw"), error));
}

// A name that differs from the administrator's only in case, or in what follows the first "_" of
// the name part, would pass for it in chat and lists: refused with the reply the name itself gets.
// Other names register; the rights stay with the exact name.
TEST_F(AccountsTest, LookAlikesOfTheAdministratorsNameAreRefused) {
  // "Boss_" is sent as "Boss__s1": its name part is "Boss_", the piece before the first "_" is
  // "Boss", and that equals "boss" when case is ignored. For "_boss" the piece is empty, so the
  // name is free. "bossy" and "boss1" are compared whole and differ.
  struct Case {
    const char* admin;  // the account key
    const char* user;
    bool refused;
  } cases[] = {
      {"boss_s1", "Boss_", true},  {"boss_s1", "BOSS_", true},  {"boss_s1", "boss_", true},
      {"boss_s1", "BoSs", true},   {"boss__s1", "boss", true},  {"boss__s1", "Boss", true},
      {"boss_s1", "bossy", false}, {"boss_s1", "boss1", false}, {"boss_s1", "_boss", false},
  };
  for (const Case& c : cases) {
    hub->adminName = c.admin;
    const auto answer = Try(Message(c.user, "pw", LoginType::Register));
    const std::string what = std::string(c.user) + " beside " + c.admin;
    if (c.refused) {
      EXPECT_EQ(answer.ErrorType, ErrorType::UsernameFormatFail) << what;
      EXPECT_EQ(answer.LogReason, "name not allowed") << what;
      EXPECT_FALSE(hub->GetAccountInfo(std::string(c.user) + "_s1")) << what;
    } else {
      EXPECT_TRUE(answer.Success) << what << ": " << answer.LogReason;
      EXPECT_FALSE(hub->IsAdminAccountName(std::string(c.user) + "_s1")) << what;
    }
  }
  hub->adminName = "";
}

// Why an account is closed is told only to someone who knows its password. A wrong guess gets the
// plain LoginFail, so it learns nothing about the state.
TEST_F(AccountsTest, RefusalsOfAFoundAccountComeAfterItsPassword) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  auto account = hub->GetAccountInfo("ann_s1");
  struct Case {
    const char* what;
    std::function<void(BM::AccountInfo&)> change;
    ErrorType error;
  };
  const Case cases[] = {
      {"deleted", [](BM::AccountInfo& a) { a.deleted = true; }, ErrorType::AccountDeleted},
      {"banned", [](BM::AccountInfo& a) { a.banned = true; }, ErrorType::AccountBanned},
      {"inactive", [](BM::AccountInfo& a) { a.accountState = BM::AccountInfo::AccountState::InActive; },
       ErrorType::AccountLocked},
  };
  for (const Case& c : cases) {
    // The change is made on the live record the hub uses, so the copy has to be put back after
    // each case or the states would add up.
    const BM::AccountInfo saved = *account;
    c.change(*account);
    EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, c.error) << c.what;
    // Sent from another address so that these wrong guesses do not count against the pair used by
    // the right logins.
    EXPECT_EQ(Try(Message("ann", "guess"), "10.0.1.1").ErrorType, ErrorType::LoginFail) << c.what << ": not told";
    *account = saved;
  }
  // A character locked by a moderator or an operator stays out until the lock's time.
  auto character = AddCharacter(*hub, "ann_s1", 0);
  // The lock is a time kept as text and compared with the hub's Now. Five minutes ahead keeps the
  // player out; one minute back does not, though nobody cleared it.
  character->lockTime = DataUtils::TimeToString(BattleManager::Now().AddMinutes(5));
  EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, ErrorType::AccountLocked) << "locked";
  character->lockTime = DataUtils::TimeToString(BattleManager::Now().AddMinutes(-1));
  EXPECT_TRUE(Try(Message("ann", "secret")).Success) << "the lock is over";

  // This hub is "s1". An account whose current server is another one is answered with a redirect
  // that names that server.
  account->currentServer = "s2";
  const auto moved = Try(Message("ann", "secret"));
  EXPECT_TRUE(moved.Redirect);
  EXPECT_EQ(moved.RedirectServer, "s2");
}

TEST_F(AccountsTest, AnAccountLeftWaitingForATransferThatNoServerCarriesOutLogsInAgain) {
  platform::LogCapture log;
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  auto account = hub->GetAccountInfo("ann_s1");
  account->accountState = BM::AccountInfo::AccountState::TRANSFER_PENDING;
  // Empties the queue that the registration filled, so an entry found later must come from the
  // login that made the account active again.
  hub->saveAccountInfos.Take();
  EXPECT_EQ(Try(Message("ann", "guess"), "10.0.1.1").ErrorType, ErrorType::LoginFail) << "the password first";
  // A wrong password must not change the state. Only the accepted login below does.
  EXPECT_EQ(account->accountState, BM::AccountInfo::AccountState::TRANSFER_PENDING);
  EXPECT_TRUE(Try(Message("ann", "secret")).Success);
  EXPECT_EQ(account->accountState, BM::AccountInfo::AccountState::Active);
  EXPECT_FALSE(hub->saveAccountInfos.empty()) << "and stored so";
  EXPECT_TRUE(log.Contains("ann_s1 was waiting for a server transfer that no server carries out; it is active again"));
}

TEST_F(AccountsTest, RegistrationFollowsTheServersSettings) {
  hub->canRegister = false;
  auto editor = Message("dev", "pw", LoginType::Register);
  // The platform is text the client chooses. It opens a closed registration only once the server
  // allows development platforms, as the second attempt shows with canRegister still false.
  editor.platform = "LinuxEditor";
  EXPECT_EQ(Try(editor).ErrorType, ErrorType::RegisterDisabled) << "the client's platform text decides nothing";
  hub->allowDevelopmentPlatforms = true;
  EXPECT_TRUE(Try(editor).Success);

  hub->canRegister = true;
  // Two accounts may be made from one address and the third is refused. The refused one is not
  // added, so the count stays at 2. The editor account above came from the default address and
  // does not matter here.
  hub->maxDeviceSameIP = 2;
  EXPECT_TRUE(Try(Message("a1", "pw", LoginType::Register), "10.2.0.1").Success);
  EXPECT_TRUE(Try(Message("a2", "pw", LoginType::Register), "10.2.0.1").Success);
  EXPECT_EQ(Try(Message("a3", "pw", LoginType::Register), "10.2.0.1").ErrorType, ErrorType::IPLimited);
  EXPECT_EQ(hub->GetNumberIP("10.2.0.1"), 2);
}

TEST_F(AccountsTest, QuickLoginFindsTheAccountByItsCredentialNotItsName) {
  const std::string guest = "Guest_1a2b3";
  auto install = [&](const std::string& secret) {
    // Sent as a login, not a registration: the first quick login of an install creates its account
    // without a separate step.
    return Message(guest, secret, LoginType::Login, AuthenticateMethod::QuickLogin);
  };
  const auto first = Try(install("install-secret-one"));
  ASSERT_TRUE(first.Success) << first.LogReason;
  EXPECT_EQ(first.AccountInfo->username, QuickName(guest, "install-secret-one"));
  // The accounts are compared as pointers, so this asks for the same live record and not merely
  // one with equal fields.
  EXPECT_EQ(Try(install("install-secret-one")).AccountInfo, first.AccountInfo) << "the same install, the same account";

  const auto second = Try(install("install-secret-two"));
  ASSERT_TRUE(second.Success);
  // Both installs use the same guest name. Only their secrets differ, and the derived names keep
  // them apart.
  EXPECT_NE(second.AccountInfo, first.AccountInfo) << "another install gets an account of its own";
  EXPECT_EQ(second.AccountInfo->username, QuickName(guest, "install-secret-two"));
  EXPECT_EQ(Try(install("install-secret-two")).AccountInfo, second.AccountInfo);

  // A client that logged in once goes by the account's own name: the same credential logs in to
  // the same account, another credential under that name is refused, and so is a made-up mark.
  auto relogin = install("install-secret-one");
  // Only the account name changes. The digest is still the one over the plain guest name, from
  // which the hub derives the same name again.
  relogin.account = QuickName(guest, "install-secret-one");
  EXPECT_EQ(Try(relogin).AccountInfo, first.AccountInfo) << "a relogin by the account's name";
  auto foreign = install("install-secret-two");
  foreign.account = QuickName(guest, "install-secret-one");
  EXPECT_EQ(Try(foreign).ErrorType, ErrorType::UsernameFormatFail) << "a name whose mark is another credential's";
  auto madeUp = install("install-secret-one");
  madeUp.account = guest + "abcdef_s1";
  EXPECT_EQ(Try(madeUp).ErrorType, ErrorType::UsernameFormatFail);

  auto notGuest = install("x");
  notGuest.account = "ann_s1";
  EXPECT_EQ(Try(notGuest).ErrorType, ErrorType::UsernameFormatFail);
  // The setting also shuts out accounts that already exist.
  hub->canQuickLogin = false;
  EXPECT_EQ(Try(install("install-secret-one")).ErrorType, ErrorType::QuickLoginDisabled);
}

// Each quick login checks at most one stored hash: its own account's, or the plain guest
// account an earlier form of quick login made, which stays that installation's.
TEST_F(AccountsTest, AQuickLoginChecksOneStoredHash) {
  const std::string guest = "Guest_1a2b3";
  // Made by hand under the plain guest name, without the part derived from the credential, and put
  // straight into the hub's map.
  auto older = std::make_shared<BM::AccountInfo>();
  older->username = guest + "_s1";
  older->password = KDR::Persistence::HashSecret(Digest(guest, "old-install"), 1);
  older->authenticateMethod = AuthenticateMethod::QuickLogin;
  hub->accountInfos[older->username.str()] = older;
  auto quick = [&](const std::string& secret) {
    return Message(guest, secret, LoginType::Login, AuthenticateMethod::QuickLogin);
  };
  EXPECT_EQ(Try(quick("old-install")).AccountInfo, older) << "the older account is still found";
  // The digest does not match the older account, so this install gets an account under its own
  // derived name and no error.
  const auto fresh = Try(quick("new-install"));
  ASSERT_TRUE(fresh.Success);
  EXPECT_NE(fresh.AccountInfo, older) << "another installation does not take it";

  // A credential that names a taken account but is not its own is a wrong password, counted.
  hub->GetAccountInfo(QuickName(guest, "new-install"))->password = KDR::Persistence::HashSecret("other", 1);
  // With its hash replaced, the account is still found by the derived name but the digest no
  // longer fits. At a limit of two the first try is LoginFail and the second already
  // PasswordLimited.
  hub->loginLimits.maxFailures = 2;
  EXPECT_EQ(Try(quick("new-install")).ErrorType, ErrorType::LoginFail);
  EXPECT_EQ(Try(quick("new-install")).ErrorType, ErrorType::PasswordLimited);
}

TEST_F(AccountsTest, ALoginRefreshesTheAccountButKeepsAKnownDeviceId) {
  auto registered = Try(Message("ann", "secret", LoginType::Register)).AccountInfo;
  ASSERT_TRUE(registered);
  auto msg = Message("ann", "secret");
  msg.devideId = "";
  msg.version = "1.2.0";
  // An hour passes so that lastlogin cannot match the time of the registration by chance.
  clock = clock.AddHours(1);
  hub->OnLoginAccepted(msg, *registered, "::ffff:10.9.8.7");
  EXPECT_EQ(registered->deviceId, "device-a");
  EXPECT_EQ(registered->version, "1.2.0");
  EXPECT_EQ(registered->ip, "10.9.8.7");
  EXPECT_EQ(registered->lastlogin, Stamp(clock));
  EXPECT_TRUE(hub->saveAccountInfos.Contains(registered.get()));
}

TEST_F(AccountsTest, AccountsAreReadBackFromTheStoreWhenNotLoaded) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  hub->FlushSaveQueues();
  // Flushed first, then cleared: from here on the account can come only from the store.
  hub->accountInfos.clear();
  auto again = hub->GetAccountInfo("ann_s1");
  ASSERT_TRUE(again);
  EXPECT_EQ(hub->GetAccountInfo("ann_s1"), again) << "one live record";
  EXPECT_TRUE(Try(Message("ann", "secret")).Success);
  // Takes effect on the next login without a flush, since the hub changes the record that logins
  // are judged by.
  hub->BlockAccount("ann_s1", true);
  EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, ErrorType::AccountBanned);
}

TEST_F(AccountsTest, RenamingMovesTheAccountAndLeavesTheOldNameDeleted) {
  ASSERT_TRUE(Try(Message("Guest_1a2b3", "s", LoginType::Login, AuthenticateMethod::QuickLogin)).Success);
  const std::string guest = QuickName("Guest_1a2b3", "s");
  AddCharacter(*hub, guest, 0);
  ASSERT_TRUE(hub->RenameAccount(guest, "ann_s1"));
  // The old name keeps a record, marked as deleted. That record still holds the name, so renaming
  // back to it is refused below.
  EXPECT_TRUE(hub->GetAccountInfo(guest)->deleted);
  EXPECT_EQ(hub->GetAccountInfo("ann_s1")->username, "ann_s1");
  // The character went along to the new account name.
  EXPECT_TRUE(hub->GetCharacterData("ann_s1"));
  EXPECT_FALSE(hub->RenameAccount("nobody_s1", "x_s1"));
  EXPECT_FALSE(hub->RenameAccount("ann_s1", guest)) << "a taken name";
}

TEST_F(AccountsTest, ThePortAnswersForTheHubOfItsContext) {
  ASSERT_TRUE(Try(Message("ann", "s", LoginType::Register)).Success);
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_NE(port, nullptr);
  const auto account = hub->GetAccountInfo("ann_s1");
  ASSERT_TRUE(account);
  EXPECT_EQ(port->GetAccountInfo("ann_s1"), account) << "the one live record, not a copy";
  // The newest context is the current one. It has no hub, so the port is null although the first
  // hub still exists.
  ScratchContext other("other");
  EXPECT_EQ(platform::Service<BM::IDataHub>::Get(), nullptr);
}

// Asking and recording are separate steps: the limits count what RecordPhoneOtpZnsSent is told.
// Five sends, one second apart and each to a new number, use up the allowance of the address.
TEST_F(AccountsTest, PhoneCodeSendsAreLimitedPerAddressAndPerNumber) {
  using R = BM::PhoneOtpRateLimitResult;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "09" + std::to_string(i)), R::Success);
    hub->RecordPhoneOtpZnsSent(kAddress, "09" + std::to_string(i));
    clock = clock.AddSeconds(1);
  }
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "0999"), R::IpLimited);
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "090"), R::IpLimited) << "the address test comes first";
  // The address is new, so only the number itself can be the cause: "090" got its code five
  // seconds ago.
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit("10.0.0.6", "090"), R::PhoneCooldown) << "from any address";
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit("10.0.0.6", "   "), R::Success) << "a blank number never cools down";
  // The five one-second steps and these 55 make 60 seconds since the first send. It no longer
  // counts, which leaves four for the address and room for another.
  clock = clock.AddSeconds(55);  // 60 s after the first send
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "0999"), R::Success);
  // An address of blanks is treated like an empty one; the test asks only that both get the same
  // answer.
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(" ", "0999"), hub->GetPhoneOtpZnsRateLimit("", "0999"));
}

// Ten senders and ten numbers go through tables limited to four keys each, so the tables cannot
// grow with the number of callers.
TEST(PhoneCodeLimiter, KeepsItsTablesBoundedAndPrunesWhatNoLongerLimits) {
  PhoneOtpLimiter limiter(4);
  const PhoneOtpLimiter::Limits limits;
  const DateTime t0 = Noon();
  for (int i = 0; i < 10; ++i) limiter.Record("10.0.0." + std::to_string(i), "09" + std::to_string(i), limits, t0);
  EXPECT_EQ(limiter.IpKeyCount(), 4u);
  EXPECT_EQ(limiter.PhoneKeyCount(), 4u);
  EXPECT_EQ(limiter.Check("10.0.0.9", "099", limits, t0), PhoneOtpLimiter::Result::PhoneCooldown)
      << "the latest keys stay";
  // A check also tidies up. After 120 seconds nothing limits any more, and a call about an
  // unrelated address with no number empties both tables.
  limiter.Check("10.1.1.1", "", limits, t0.AddSeconds(120));
  EXPECT_EQ(limiter.IpKeyCount(), 0u);
  EXPECT_EQ(limiter.PhoneKeyCount(), 0u);
}

TEST_F(AccountsTest, TheWalletNeedsAPhoneOnVietnameseAccountsElseAnEmail) {
  auto config = std::make_shared<BM::GameDataConfig>();
  // The odd capitals are deliberate: together with the lower-case "vn" below they show that the
  // setting still takes effect in this spelling.
  config->publishers = "vietNAM";
  hub->SetGameDataConfig(config);
  BM::AccountInfo vn;
  vn.countryCode = "vn";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&vn, false));
  vn.phoneNumber = "0912345678";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&vn, false));

  // Without a country, publisher or e-mail, the phone number is enough under this configuration.
  BM::AccountInfo phoneOnly;
  phoneOnly.phoneNumber = "0912345678";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&phoneOnly, false));

  // A foreign country and another publisher ask for an e-mail, so the phone number does not help
  // until the e-mail is set.
  BM::AccountInfo abroad;
  abroad.countryCode = "FR";
  abroad.publisher = "Other";
  abroad.phoneNumber = "0912345678";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&abroad, false));
  abroad.email = "ann@example.com";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&abroad, false));
  // The e-mail is still there, but with the second argument true the phone number is what counts,
  // and it has just been removed.
  abroad.phoneNumber = "";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&abroad, true)) << "the fallback asks for the phone";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(nullptr, false));
}

}  // namespace battle_manager_accounts_test
