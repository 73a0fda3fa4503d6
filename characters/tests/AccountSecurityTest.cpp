// The account commands of the player object: the client copy of an account, the identity rule,
// the client's handling of the wallet-PIN replies, and, against a real server with its data hub
// over the loopback transport, the PIN lockout, the e-mail confirmation, the data deletion and the
// safe quit.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/persistence/SecretHash.h"
#include "data/records/WalletData.h"
#include "server/tests/LoginTestWorld.h"
#include "session/OtpSecurityRules.h"

namespace account_security_test {

using namespace login_test;
using BM::AccountInfo;
using BM::IdentityInfo;
using BM::LoginType;

constexpr const char* kSalt = "Zq8!vR2p";

// ---- the client copy of an account

TEST(ClientAccountCopy, CarriesOnlyWhatAClientMaySee) {
  // The fields checked below are filled with non-empty values, so an empty field in the copy
  // proves it was held back rather than never set.
  AccountInfo source;
  source.username = "ann_s1";
  source.password = "pbkdf2$1$c2FsdA==$aGFzaA==";
  source.deviceId = "device-1";
  source.pushNotiId = "push-1";
  source.email = "ann@example.com";
  source.submitEmail = "new@example.com";
  source.emailOTP = "hashed-email-code";
  source.phoneNumber = "0912345678";
  source.submitPhoneNumber = "0987654321";
  source.phoneOTP = "hashed-phone-code";
  source.googleId = "g-1";
  source.ip = "10.0.0.1";
  source.countryCode = "VN";
  source.countryName = "Viet Nam";
  source.publisher = "pub";
  source.authenticateMethod = BM::AuthenticateMethod::Google;
  source.identityInfo = std::make_shared<IdentityInfo>();
  source.identityInfo->fullName = "Ann";
  source.identityInfo->identityNumber = "123";

  auto copy = PlayerBehavior::CreateClientAccountInfo(&source);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->username, "ann_s1");
  EXPECT_EQ(copy->email, "ann@example.com");
  EXPECT_EQ(copy->submitEmail, "new@example.com");
  EXPECT_EQ(copy->phoneNumber, "0912345678");
  EXPECT_EQ(copy->countryCode, "VN");
  EXPECT_EQ(copy->countryName, "Viet Nam");
  EXPECT_EQ(copy->publisher, "pub");
  EXPECT_EQ(copy->authenticateMethod, BM::AuthenticateMethod::Google);
  // The two pending contacts are treated differently: submitEmail reaches the client,
  // submitPhoneNumber does not. A failure prints the value that came through.
  for (const platform::Str* hidden : {&copy->password, &copy->deviceId, &copy->pushNotiId, &copy->emailOTP,
                                      &copy->phoneOTP, &copy->submitPhoneNumber, &copy->googleId, &copy->ip})
    EXPECT_TRUE(hidden->empty()) << *hidden;
  ASSERT_TRUE(copy->identityInfo);
  // Equal pointers would mean the copy shares the server's object, so a change to one would show
  // in the other.
  EXPECT_NE(copy->identityInfo, source.identityInfo) << "a copy, not the server's record";
  EXPECT_EQ(copy->identityInfo->fullName, "Ann");
  EXPECT_EQ(copy->identityInfo->identityNumber, "123");

  // The source is reused without its identity: the copy is still made, with a null identity. A
  // null source gives no copy at all.
  source.identityInfo = nullptr;
  EXPECT_FALSE(PlayerBehavior::CreateClientAccountInfo(&source)->identityInfo);
  EXPECT_FALSE(PlayerBehavior::CreateClientAccountInfo(nullptr));
}

// ---- the identity rule

IdentityInfo ValidIdentity() {
  // The smallest form the rule accepts. identityNumber and issuedDate stay unset, so the cases
  // that touch them test optional fields, while the other cases spoil one required field.
  IdentityInfo i;
  i.fullName = "Nguyen Van A";
  i.dateOfBirth = "5/3/2000";
  i.address = "1 Main Street";
  i.gender = "male";
  return i;
}

TEST(IdentityRule, DatesLengthsAndTheEighteenYearLimit) {
  // Today is fixed at 5 March 2026, so the age cases do not drift with the real date. Dates are
  // read day first: 05/03/2008 turns 18 on this very day and passes, 06/03/2008 is one day short
  // and fails.
  const platform::DateTime today(2026, 3, 5, 15, 30);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(IdentityInfo&);
    bool valid;
  };
  // The name limit is tested on both sides, 100 accepted and 101 refused; the other lengths are
  // tested only just past what is allowed. A missing identity number is accepted, but one that is
  // present must still fit.
  const Case cases[] = {
      {"the valid form", [](IdentityInfo&) {}, true},
      {"d/M/yyyy", [](IdentityInfo& i) { i.dateOfBirth = "5/3/2000"; }, true},
      {"dd/MM/yyyy", [](IdentityInfo& i) { i.dateOfBirth = "05/03/2000"; }, true},
      {"dd/M/yyyy", [](IdentityInfo& i) { i.dateOfBirth = "05/3/2000"; }, true},
      {"ISO order", [](IdentityInfo& i) { i.dateOfBirth = "2000-03-05"; }, false},
      {"two-digit year", [](IdentityInfo& i) { i.dateOfBirth = "5/3/00"; }, false},
      {"no such day", [](IdentityInfo& i) { i.dateOfBirth = "30/2/2000"; }, false},
      {"white space around", [](IdentityInfo& i) { i.dateOfBirth = " 5/3/2000"; }, false},
      {"exactly 18 today", [](IdentityInfo& i) { i.dateOfBirth = "05/03/2008"; }, true},
      {"18 tomorrow", [](IdentityInfo& i) { i.dateOfBirth = "06/03/2008"; }, false},
      {"101-unit name", [](IdentityInfo& i) { i.fullName = std::string(101, 'a'); }, false},
      {"100-unit name", [](IdentityInfo& i) { i.fullName = std::string(100, 'a'); }, true},
      {"256-unit address", [](IdentityInfo& i) { i.address = std::string(256, 'a'); }, false},
      {"33-unit gender", [](IdentityInfo& i) { i.gender = std::string(33, 'a'); }, false},
      {"blank gender", [](IdentityInfo& i) { i.gender = "  \t"; }, false},
      {"no name", [](IdentityInfo& i) { i.fullName = nullptr; }, false},
      {"no identity number", [](IdentityInfo& i) { i.identityNumber = nullptr; }, true},
      {"65-unit identity number", [](IdentityInfo& i) { i.identityNumber = std::string(65, '1'); }, false},
      {"33-unit issued date", [](IdentityInfo& i) { i.issuedDate = std::string(33, '1'); }, false},
  };
  for (const Case& c : cases) {
    // A fresh form per case keeps one case's change from leaking into the next.
    IdentityInfo identity = ValidIdentity();
    c.change(identity);
    EXPECT_EQ(PlayerBehavior::IsValidClientIdentity(&identity, today), c.valid) << c.name;
  }
  EXPECT_FALSE(PlayerBehavior::IsValidClientIdentity(nullptr, today));
}

// ---- the world: a server with its hub and a client, both with player objects

platform::GameObject* MakePlayer() {
  // Server and client both build their player object with this function, each in its own engine
  // context, through PlayerTemplate.
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  return go;
}

platform::SpawnTemplate PlayerTemplate() {
  // The asset id is derived from the name, so the server and the client arrive at the same id
  // without sharing a template object.
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakePlayer};
}

// Holds one server with its hub; a test adds the client with Join. Server state is touched inside
// LogicWorld::In on the server's context and client state inside the client's, because calls such
// as localPlayer() are static and answer for the current context.
class AccountWorld : public ::testing::Test {
 protected:
  // The name the hub stores the account under. Join logs in as "ann", but hub lookups need this
  // longer form.
  static constexpr const char* kAccount = "ann_s1";

  AccountWorld() : world("loopback") {
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      // One iteration keeps the PIN hashing cheap in tests; the stored value still has the hashed
      // form that IsHashedSecret recognises.
      world.hub->walletPassCodeIterations = 1;
      world.serverNetwork->playerPrefab = PlayerTemplate();
    });
    // Started last, so the salt, the iteration count and the player template are in place before
    // any login.
    world.StartServer();
  }

  // Registers "ann" and waits until the client's player object holds its request token.
  Client& Join() {
    Client& c = world.AddClient();
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = PlayerTemplate(); });
    world.Login(c, "ann", "secret", LoginType::Register);
    // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions returning
    // void. A token of 0 means none has arrived yet, and requests need a real one.
    EXPECT_TRUE(world.TickUntil([&] {
      PlayerBehavior* p = Local(c);
      return p && p->GetApiToken() != 0;
    }));
    return c;
  }
  static PlayerBehavior* Local(Client& c) {
    return LogicWorld::In(*c.context, []() -> PlayerBehavior* {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      // Null until the client's player object has been spawned, which is why Join polls for it.
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  std::shared_ptr<BM::WalletData> AddWallet() {
    return LogicWorld::In(*world.server, [&] {
      auto wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAccount;
      // The map and the caller share this record, so a test can read the stored passCode directly
      // after a command. The tests add it before Join, so the login already finds it.
      world.hub->walletDatas[kAccount] = wallet;
      return wallet;
    });
  }
  std::shared_ptr<AccountInfo> Account() {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetAccountInfo(kAccount); });
  }
  // Runs `request` on the client's player object, then ticks until `done`.
  template <class F>
  void Ask(Client& c, F request) {
    // Only issues the request; the answer needs later ticks, so a test follows with WaitNotices,
    // TickUntil or Tick. The player pointer is not checked, so Join must have succeeded.
    LogicWorld::In(*c.context, [&] { request(*Local(c)); });
  }
  static std::size_t Count(Client& c, const std::string& notice) {
    // Counts over the client's whole history, not since the last request, so the expected numbers
    // in a test keep growing.
    return static_cast<std::size_t>(std::count(c.notices->notices.begin(), c.notices->notices.end(), notice));
  }
  bool WaitNotices(Client& c, const std::string& notice, std::size_t count) {
    return world.TickUntil([&] { return Count(c, notice) >= count; }, 600);
  }
  int32_t Token(Client& c) {
    return LogicWorld::In(*c.context, [&] { return Local(c)->GetApiToken(); });
  }

  // Declared before the world, so it is constructed first and destroyed last and captures the log
  // of the world's start and shutdown too.
  platform::LogCapture log;
  LoginWorld world;
};

// The client's side of the wallet-PIN replies, whichever command they answer.
TEST_F(AccountWorld, EachPinReplySetsTheSessionAndShowsItsNotice) {
  // This client never logs in: the reply handlers are called directly on a bare player object, so
  // only the client's session and notices are involved.
  Client& c = world.AddClient();
  struct Case {
    const char* name;
    void (*reply)(PlayerBehavior&);
    bool hadPin;
    const char* notice;
    bool hasPin;
    bool typedKept;
  };
  // Two rows stand out: a refused reset is the only reply that keeps the typed digest, and a
  // removal is the only one that ends without a PIN. "updated" starts without one, to show that
  // the reply sets the flag.
  const Case cases[] = {
      {"updated", [](PlayerBehavior& p) { p.UserCode_RpcUpdatePassCode(nullptr); }, false, "d467", true, false},
      {"wrong", [](PlayerBehavior& p) { p.UserCode_RpcWrongPassCode(nullptr); }, true, "d472", true, false},
      {"forgot, reset", [](PlayerBehavior& p) { p.UserCode_RpcForgotPassCode(nullptr, true); }, true, "d489", true,
       false},
      {"forgot, refused", [](PlayerBehavior& p) { p.UserCode_RpcForgotPassCode(nullptr, false); }, true, "d490", true,
       true},
      {"removed", [](PlayerBehavior& p) { p.UserCode_RpcRemovePassCode(nullptr); }, true, "d484", false, false},
  };
  LogicWorld::In(*c.context, [&] {
    PlayerBehavior* player = platform::GameObject::Create("Player")->AddComponent<PlayerBehavior>();
    for (const Case& k : cases) {
      // The player and session are shared by the cases, so the flag, the typed digest and the
      // notices are put back before each reply.
      c.session->isHaveDataWalletPassCode = k.hadPin;
      c.session->walletPassCode = "typed-digest";
      c.notices->notices.clear();
      k.reply(*player);
      EXPECT_EQ(c.session->isHaveDataWalletPassCode, k.hasPin) << k.name;
      EXPECT_EQ(c.session->walletPassCode, k.typedKept ? "typed-digest" : "") << k.name;
      // Comparing the whole list also fails on a second, unexpected notice.
      EXPECT_EQ(c.notices->notices, std::vector<std::string>{k.notice}) << k.name;
    }
  });
}

TEST_F(AccountWorld, FiveWrongPinsLockTheWalletForTheLockoutTime) {
  auto wallet = AddWallet();
  Client& c = Join();
  const int32_t token = Token(c);
  Ask(c, [&](PlayerBehavior& p) { p.RequestCreateWalletPassCode(token, "1234"); });
  ASSERT_TRUE(WaitNotices(c, "d467", 1));
  EXPECT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->isHaveDataWalletPassCode; }));
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(wallet->passCode)) << "only a slow hash is stored";

  // A second create cannot replace the PIN without the current one.
  Ask(c, [&](PlayerBehavior& p) { p.RequestCreateWalletPassCode(token, "0000"); });
  ASSERT_TRUE(WaitNotices(c, "d472", 1));

  // The refused create already left one d472, so the first wrong attempt waits for a total of 2
  // and the fifth for 6.
  for (int i = 0; i < WalletPinLockout::MaxFailedAttempts; ++i) {
    Ask(c, [&](PlayerBehavior& p) { p.RequestUpdateWalletPassCode(token, "9999", "5555"); });
    ASSERT_TRUE(WaitNotices(c, "d472", 2 + i)) << i;
  }
  // Locked: the right PIN is refused too, by every command that takes one.
  Ask(c, [&](PlayerBehavior& p) { p.RequestUpdateWalletPassCode(token, "1234", "5555"); });
  // The literal 7 is 1 refused create, 5 wrong attempts and this one, so it has to change along
  // with MaxFailedAttempts. A locked wallet answers with the same notice as a wrong PIN.
  ASSERT_TRUE(WaitNotices(c, "d472", 7));
  Ask(c, [&](PlayerBehavior& p) { p.RequestRemovePin(token, "1234"); });
  ASSERT_TRUE(WaitNotices(c, "d472", 8));
  EXPECT_EQ(Count(c, "d484"), 0u);

  // One second past the lock, so the test does not depend on how the exact boundary is treated.
  world.clock() = world.clock().AddSeconds(WalletPinLockout::LockSeconds + 1);
  // The token is read again after the clock jump instead of relying on the one from before it.
  const int32_t later = Token(c);
  Ask(c, [&](PlayerBehavior& p) { p.RequestUpdateWalletPassCode(later, "1234", "5555"); });
  ASSERT_TRUE(WaitNotices(c, "d467", 2)) << "the lock has run out";
  // Removing with 5555 also proves that the update above really replaced 1234.
  Ask(c, [&](PlayerBehavior& p) { p.RequestRemovePin(later, "5555"); });
  ASSERT_TRUE(WaitNotices(c, "d484", 1));
  EXPECT_FALSE(LogicWorld::In(*c.context, [&] { return c.session->isHaveDataWalletPassCode; }));
  EXPECT_FALSE(wallet->HasPassCode());
}

TEST_F(AccountWorld, TheVerifiedEmailIsTheOneTheServerStoredNotTheOneTheClientNames) {
  Client& c = Join();
  const int32_t token = Token(c);
  // The spaces around the address are deliberate: the mail recipient and the stored submitEmail
  // below must both be trimmed.
  Ask(c, [&](PlayerBehavior& p) { p.RequestAddEmail(token, "  ann@example.com "); });
  ASSERT_TRUE(world.TickUntil([&] { return !world.admin->sent.empty(); }));
  // The plain code can only be taken from the captured message, since the account keeps a hash of
  // it.
  const std::string code = world.admin->LastCode();
  EXPECT_EQ(world.admin->sent.back().to, "ann@example.com");
  auto account = Account();
  EXPECT_EQ(account->submitEmail, "ann@example.com");
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(account->emailOTP)) << "the code is kept hashed";
  EXPECT_EQ(account->emailOTP.str().find(code), std::string::npos);

  // The code is right and only the address is wrong, so the refusal can come from nothing but the
  // address check.
  Ask(c, [&](PlayerBehavior& p) { p.RequestVerifyAddEmail("mallory@example.com", code); });
  // A refusal changes nothing that could be waited for, so a fixed number of ticks gives the
  // request time to be handled.
  world.Tick(30);
  EXPECT_TRUE(account->email.empty()) << "a forged address is refused";
  EXPECT_TRUE(log.Contains("named an address it did not submit"));
  EXPECT_EQ(account->submitEmail, "ann@example.com");

  Ask(c, [&](PlayerBehavior& p) { p.RequestVerifyAddEmail("ann@example.com", "000000"); });
  world.Tick(30);
  EXPECT_TRUE(account->email.empty()) << "a wrong code confirms nothing";

  // Succeeding now shows that neither the wrong address nor the single wrong code used up the
  // pending one.
  Ask(c, [&](PlayerBehavior& p) { p.RequestVerifyAddEmail("ann@example.com", code); });
  ASSERT_TRUE(world.TickUntil([&] { return !account->email.empty(); }));
  EXPECT_EQ(account->email, "ann@example.com");
  EXPECT_TRUE(account->submitEmail.empty());
  EXPECT_TRUE(account->emailOTP.empty()) << "a used code is gone";
}

TEST_F(AccountWorld, WrongCodesLockTheVerificationThroughTheLimiter) {
  Client& c = Join();
  const int32_t token = Token(c);
  Ask(c, [&](PlayerBehavior& p) { p.RequestAddPhone(token, "+84912345678"); });
  ASSERT_TRUE(world.TickUntil([&] { return !world.admin->sent.empty(); }));
  // The leading plus sign is dropped before the number is used as a recipient.
  EXPECT_EQ(world.admin->sent.back().to, "84912345678");
  const std::string code = world.admin->LastCode();
  for (int i = 0; i < OtpSecurityRules::MaxFailedAttempts; ++i) {
    Ask(c, [&](PlayerBehavior& p) { p.RequestVerifyAddPhone("111111"); });
    // Lets the server handle each attempt before the next one is sent.
    world.Tick(10);
  }
  // The correct code, sent after the limit is reached, must no longer confirm the number.
  Ask(c, [&](PlayerBehavior& p) { p.RequestVerifyAddPhone(code); });
  world.Tick(30);
  EXPECT_TRUE(Account()->phoneNumber.empty()) << "locked after five wrong codes; the pending code is gone";
}

TEST_F(AccountWorld, DeletingTheDataNeedsThePinWhenTheAccountHasOne) {
  auto wallet = AddWallet();
  ASSERT_TRUE(wallet);
  // The PIN is set straight on the hub, before the client joins, so this test does not depend on
  // the create command.
  LogicWorld::In(*world.server,
                 [&] { world.hub->SetWalletPassCodeLater(kAccount, world.hub->GenWalletPassCode("1234"), {}); });
  world.Tick();  // the PIN's hash is made off the frame
  Client& c = Join();
  const int32_t token = Token(c);
  // Sent without a PIN: the request must be answered with d472 and leave the account undeleted.
  Ask(c, [&](PlayerBehavior& p) { p.RequestDeletePlayerData(token); });
  ASSERT_TRUE(WaitNotices(c, "d472", 1));
  EXPECT_FALSE(Account()->deleted);

  // This request takes the digest, unlike the update and remove commands, which are given the PIN
  // as typed. It is made by the same hub call that produced the stored one.
  const std::string digest = LogicWorld::In(*world.server, [&] { return world.hub->GenWalletPassCode("1234"); });
  Ask(c, [&](PlayerBehavior& p) { p.RequestDeletePlayerData(token, digest); });
  // Success shows as the session being dropped, not as a notice.
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_TRUE(Account()->deleted);
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::Manual);
}

TEST_F(AccountWorld, TheSafeQuitCountsOnFromTheServersValueAndTheServerEndsIt) {
  Client& c = Join();
  const int32_t token = Token(c);
  PlayerBehavior* server = LogicWorld::In(*world.server, []() -> PlayerBehavior* {
    // Connections without a player object are skipped. With a single client joined, the first
    // match is that client's player on the server.
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
      if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
    return nullptr;
  });
  ASSERT_TRUE(server);
  // Sent from the server's object, so the client's isQuiting and timeQuit change only once the
  // message has been delivered.
  LogicWorld::In(*world.server, [&] { server->TargetApplyServerSafeQuitState(true, 4.5f); });
  PlayerBehavior* local = Local(c);
  ASSERT_TRUE(world.TickUntil([&] { return local->isQuiting; }));
  const float start = local->timeQuit;
  EXPECT_NEAR(start, 4.5f, 0.05f);
  // The client update counts on from there once the local character has a body in a loaded world;
  // this headless client has neither, so the value stays where the server put it.
  for (int i = 0; i < 10; ++i) c.context->engine.Tick(0.1f);
  // Ten ticks of 0.1 are one second on the client's engine alone. The check holds whether the
  // value stays or counts on, and fails if the client restarts from 0.
  EXPECT_GE(local->timeQuit, start);

  // Clearing the client's flag first means the last part starts from a client that is not
  // quitting.
  LogicWorld::In(*world.server, [&] { server->TargetApplyServerSafeQuitState(false, 0); });
  ASSERT_TRUE(world.TickUntil([&] { return !local->isQuiting; }));

  // The server's own countdown ends the session once the tuning's length has passed.
  LogicWorld::In(*c.context, [&] { local->RequestStartQuit(token); });
  // Waits on the server's own flag, because that countdown, not the client's display, ends the
  // session.
  ASSERT_TRUE(world.TickUntil([&] { return LogicWorld::In(*world.server, [&] { return server->isQuiting; }); }));
  EXPECT_TRUE(world.Dropped(c));
}

}  // namespace account_security_test
