// What a real server's login answers give away, client and server side by side: an unknown account
// and a wrong password get one answer after the same work; password recovery answers a matching
// and an unmatched account and e-mail alike, with a mail service and without; failures of one
// account from many addresses slow its next attempt while its owner still gets in; the
// administrator's name cannot be registered; failed logins of a name with no account leave its
// registration open; a wallet PIN is four digits, and a burst of right ones is never answered
// wrong; the limits, the wallet
// PIN lockout among them, outlive a restart of the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "characters/PlayerBehavior.h"
#include "data/records/AccountInfo.h"
#include "data/records/WalletData.h"
#include "platform/engine/WorkerPool.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/services/GameLogicBehavior.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LoginValidationService.h"
#include "session/OtpAttemptLimiter.h"

namespace login_answers_test {

using namespace login_test;
using BM::ErrorType;
using BM::LoginType;

constexpr const char* kEmail = "ann@example.com";

class LoginAnswersTest : public ::testing::Test {
 protected:
  LoginAnswersTest() : world("loopback") {
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, "Zq8!vR2p");
    });
    world.StartServer();
    owner = &world.AddClient("owner-device");
    world.Login(*owner, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*owner, "ann_s1"));
    Leave(*owner);
    LogicWorld::In(*world.server, [&] {
      auto account = world.hub->GetAccountInfo("ann_s1");
      account->email = kEmail;
      world.hub->SaveAccount(account);
    });
  }

  void Leave(Client& c) {
    LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    ASSERT_TRUE(world.Dropped(c));
  }
  // What the server answered a login of that kind, and after how many frames.
  struct Answer {
    std::string what;  // "error <n>", "notice <dialog>" or "joined"
    int frames = 0;
  };
  Answer Attempt(Client& c, const std::string& user, const std::string& password, LoginType type = LoginType::Login,
                 const std::string& email = "") {
    c.errors.clear();
    c.notices->notices.clear();
    LogicWorld::In(*c.context, [&] { c.session->myEmail = email; });
    world.Login(c, user, password, type);
    Answer answer;
    for (; answer.frames < 600; ++answer.frames) {
      world.Tick();
      if (!c.errors.empty()) {
        answer.what = "error " + std::to_string(static_cast<int>(c.errors.back()));
        break;
      }
      if (type == LoginType::ForgetPass && !c.notices->notices.empty()) {
        answer.what = "notice " + c.notices->notices.back();
        break;
      }
      if (PlayerBehavior* p = LoginWorld::LocalPlayer(c); p && !p->userName.Value().empty()) {
        answer.what = "joined";
        break;
      }
    }
    if (LoginWorld::Active(c)) Leave(c);
    return answer;
  }
  static std::string Error(ErrorType type) { return "error " + std::to_string(static_cast<int>(type)); }

  platform::LogCapture log;
  LoginWorld world;
  Client* owner = nullptr;
};

TEST_F(LoginAnswersTest, AnUnknownAccountAndAWrongPasswordGetOneAnswerAfterTheSameWork) {
  Client& c = world.AddClient("guesser");
  const Answer wrong = Attempt(c, "ann", "guess");
  const Answer unknown = Attempt(c, "nobody", "guess");
  EXPECT_EQ(wrong.what, Error(ErrorType::LoginFail));
  EXPECT_EQ(unknown.what, wrong.what);
  EXPECT_EQ(unknown.frames, wrong.frames) << "both wait for one slow hash";

  // Neither is answered while the hashes cannot be worked out.
  LogicWorld::In(*world.server, [&] { world.hub->SecretWork().Hold(true); });
  c.errors.clear();
  world.Login(c, "nobody", "guess");
  world.Tick(30);
  EXPECT_TRUE(c.errors.empty()) << "an unknown account waits for its hash as a known one does";
  LogicWorld::In(*world.server, [&] { world.hub->SecretWork().Hold(false); });
  ASSERT_TRUE(world.TickUntil([&] { return !c.errors.empty(); }));
  EXPECT_EQ(c.errors.back(), ErrorType::LoginFail);
}

TEST_F(LoginAnswersTest, RecoveryAnswersAMatchingAndAnUnmatchedRequestAlike) {
  Client& c = world.AddClient("recovering");
  const Answer matching = Attempt(c, "ann", "", LoginType::ForgetPass, kEmail);
  const std::size_t mails = world.admin->sent.size();
  EXPECT_EQ(mails, 1u) << "the matching request gets its code";
  const Answer otherEmail = Attempt(c, "ann", "", LoginType::ForgetPass, "eve@example.com");
  const Answer noAccount = Attempt(c, "nobody", "", LoginType::ForgetPass, kEmail);
  EXPECT_EQ(matching.what, "notice d411");
  for (const Answer& a : {otherEmail, noAccount}) {
    EXPECT_EQ(a.what, matching.what);
    EXPECT_EQ(a.frames, matching.frames);
  }
  EXPECT_EQ(world.admin->sent.size(), mails) << "no code for an unmatched request";

  // Without a mail service every request is answered as one that cannot be served.
  LogicWorld::In(*world.server, [&] { world.servers.front()->admin.reset(); });
  world.admin = nullptr;
  const Answer matchingNoMail = Attempt(c, "ann", "", LoginType::ForgetPass, kEmail);
  const Answer unmatchedNoMail = Attempt(c, "nobody", "", LoginType::ForgetPass, "eve@example.com");
  EXPECT_EQ(matchingNoMail.what, Error(ErrorType::ForgetPassFail));
  EXPECT_EQ(unmatchedNoMail.what, matchingNoMail.what);
  EXPECT_EQ(unmatchedNoMail.frames, matchingNoMail.frames);
}

TEST_F(LoginAnswersTest, FiftyFailuresFromTenAddressesSlowTheFiftyFirstAttemptYetTheOwnerGetsIn) {
  std::vector<Client*> guessers;
  for (int i = 0; i < 10; ++i) {
    Client& c = world.AddClient("guesser-" + std::to_string(i));
    LogicWorld::In(*c.context, [&] {
      std::static_pointer_cast<platform::LoopbackTransport>(c.network->transport)
          ->SetClientAddress("198.51.100." + std::to_string(i + 1));
    });
    guessers.push_back(&c);
  }
  for (int i = 0; i < 50; ++i) {
    // Each guess waits out the account's current wait, so every one of them is checked.
    LogicWorld::In(*world.server, [&] {
      const double wait = AccountLoginThrottle::Shared().WaitSeconds("ann_s1", world.clock(), {});
      world.clock() = world.clock().AddSeconds(wait);
    });
    const Answer a = Attempt(*guessers[i % 10], "ann", "guess" + std::to_string(i));
    EXPECT_TRUE(a.what == Error(ErrorType::LoginFail) || a.what == Error(ErrorType::PasswordLimited)) << i << a.what;
  }
  EXPECT_EQ(LogicWorld::In(*world.server, [] { return AccountLoginThrottle::Shared().Failures("ann_s1"); }), 50);

  // The 51st, from an address that has never failed, with the right password: slowed.
  LogicWorld::In(*owner->context, [&] {
    std::static_pointer_cast<platform::LoopbackTransport>(owner->network->transport)->SetClientAddress("192.0.2.7");
  });
  EXPECT_EQ(Attempt(*owner, "ann", "secret").what, Error(ErrorType::PasswordLimited));
  EXPECT_TRUE(log.Contains("AccountThrottled"));
  world.clock() = world.clock().AddSeconds(15 * 60);
  EXPECT_EQ(Attempt(*owner, "ann", "secret").what, "joined") << "after the wait, at most fifteen minutes";
}

// Login pressed a score of times on a name that has no account yet locks that name's logins, not
// its registration; the new account logs in at once, and a name that has an account stays locked.
TEST_F(LoginAnswersTest, FailedLoginsOfANameWithNoAccountNeitherRefuseNorSlowItsRegistration) {
  Client& c = world.AddClient("newcomer");
  for (int i = 0; i < 20; ++i) {
    const Answer a = Attempt(c, "cleo", "cleo-pass");
    EXPECT_TRUE(a.what == Error(ErrorType::LoginFail) || a.what == Error(ErrorType::PasswordLimited)) << i << a.what;
  }
  ASSERT_EQ(Attempt(c, "cleo", "cleo-pass").what, Error(ErrorType::PasswordLimited)) << "the name is locked";
  EXPECT_EQ(Attempt(c, "cleo", "cleo-pass", LoginType::Register).what, "joined");
  EXPECT_EQ(Attempt(c, "cleo", "cleo-pass").what, "joined") << "the new owner inherits no failures";

  for (int i = 0; i < 20; ++i) Attempt(c, "ann", "guess");
  EXPECT_EQ(Attempt(c, "ann", "other", LoginType::Register).what, Error(ErrorType::AccountExisted));
  EXPECT_EQ(Attempt(c, "ann", "secret").what, Error(ErrorType::PasswordLimited)) << "an account's lock holds";
}

TEST_F(LoginAnswersTest, TheAdministratorsNameIsRefusedAtRegistration) {
  LogicWorld::In(*world.server, [&] { world.hub->adminName = "boss_s1"; });
  Client& c = world.AddClient("claimant");
  EXPECT_EQ(Attempt(c, "boss", "pw", LoginType::Register).what, Error(ErrorType::UsernameFormatFail));
  EXPECT_TRUE(log.Contains("name not allowed"));
  EXPECT_FALSE(LogicWorld::In(*world.server, [&] { return world.hub->GetAccountInfo("boss_s1"); }));
}

TEST_F(LoginAnswersTest, AWalletPinIsFourDigitsAndAnythingElseIsRefusedBeforeItIsHashed) {
  LogicWorld::In(*world.server, [&] {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = "ann_s1";
    world.hub->walletDatas["ann_s1"] = wallet;
  });
  world.Login(*owner, "ann", "secret");
  ASSERT_TRUE(world.TickUntil([&] {
    PlayerBehavior* p = LoginWorld::LocalPlayer(*owner);
    return p && p->GetApiToken() != 0;
  }));
  auto create = [&](const std::string& pin) {
    owner->notices->notices.clear();
    LogicWorld::In(*owner->context, [&] {
      PlayerBehavior* p = LoginWorld::LocalPlayer(*owner);
      p->RequestCreateWalletPassCode(p->GetApiToken(), pin);
    });
    world.TickUntil([&] { return !owner->notices->notices.empty(); }, 120);
    return owner->notices->notices.empty() ? std::string() : owner->notices->notices.back();
  };
  for (const char* pin : {"abcd", "12", "12345", "12a4", " 123"}) {
    EXPECT_EQ(create(pin), "d472") << pin << ": the wrong-PIN answer";
    EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->SecretWork().Queued(); }), 0u);
    EXPECT_FALSE(LogicWorld::In(*world.server, [&] { return world.hub->GetWalletData("ann_s1")->HasPassCode(); }))
        << pin;
  }
  EXPECT_EQ(create("0427"), "d467");
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] { return world.hub->GetWalletData("ann_s1")->HasPassCode(); }));
}

// Taps of the wallet PIN window in one batch: every right PIN is answered as right, each change is
// stored, and a tap the server is too loaded to check is told so (and logged), never "wrong".
TEST_F(LoginAnswersTest, ABurstOfRightPinsIsNeverAnsweredWrongAndATapRefusedForLoadSaysSo) {
  LogicWorld::In(*world.server, [&] {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = "ann_s1";
    world.hub->walletDatas["ann_s1"] = wallet;
    // The notices of the server reach a client through the game-logic object.
    EXPECT_TRUE(platform::NetworkServer::Spawn(GameLogicBehavior::Template().create()));
  });
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*world.server, [&] { return world.hub->isDataServerInitialized; }); }));
  LogicWorld::In(*owner->context, [&] { owner->network->spawnPrefabs = {GameLogicBehavior::Template()}; });
  world.Login(*owner, "ann", "secret");
  ASSERT_TRUE(world.TickUntil([&] {
    PlayerBehavior* p = LoginWorld::LocalPlayer(*owner);
    return p && p->GetApiToken() != 0;
  }));
  using Outcome = BattleManager::SecretOutcome;
  const auto pinIs = [&](const std::string& pin) {
    auto outcome = std::make_shared<std::optional<Outcome>>();
    LogicWorld::In(*world.server, [&] {
      world.hub->CheckWalletPassCodeLater("ann_s1", world.hub->GenWalletPassCode(pin),
                                          [outcome](Outcome o) { *outcome = o; });
    });
    world.TickUntil([&] { return outcome->has_value(); }, 120);
    return *outcome == Outcome::Done;
  };
  // `taps` changes from `from` to `to` sent in one frame; the notices they were answered with.
  const auto tap = [&](int taps, const std::string& from, const std::string& to, bool held, std::size_t answers) {
    owner->notices->notices.clear();
    LogicWorld::In(*world.server, [&] { world.hub->SecretWork().Hold(held); });
    LogicWorld::In(*owner->context, [&] {
      PlayerBehavior* p = LoginWorld::LocalPlayer(*owner);
      for (int i = 0; i < taps; ++i)
        if (from.empty())
          p->RequestCreateWalletPassCode(p->GetApiToken(), to);
        else
          p->RequestUpdateWalletPassCode(p->GetApiToken(), from, to);
    });
    if (held) {
      world.Tick(30);
      LogicWorld::In(*world.server, [&] { world.hub->SecretWork().Hold(false); });
    }
    world.TickUntil([&] { return owner->notices->notices.size() >= answers; }, 600);
    world.Tick(10);
    std::vector<std::string> seen = owner->notices->notices;
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  using Notices = std::vector<std::string>;
  ASSERT_EQ(tap(1, "", "0427", false, 1), Notices{"d467"});
  EXPECT_EQ(tap(6, "0427", "1234", false, 6), Notices(6, "d467")) << "six right taps, six changes";
  EXPECT_TRUE(pinIs("1234"));

  // With the hash workers held, one tap is under way and five wait: the seventh is refused for load.
  Notices loaded(6, "d467");
  loaded.insert(loaded.begin(), "d1625");
  EXPECT_EQ(tap(7, "1234", "5678", true, 7), loaded);
  EXPECT_TRUE(log.Contains("CmdUpdatePassCode: wallet PIN work refused as busy for ann_s1"));
  EXPECT_TRUE(pinIs("5678"));
}

// One run of a server on `data`, a folder that outlives it: its network manager and authenticator
// started on the loopback `network`, `body` run in its context, the server stopped.
void RunServerOn(const platform::testing::ScratchFolder& data,
                 const std::shared_ptr<platform::LoopbackNetwork>& network,
                 const std::function<void(ScratchContext&)>& body) {
  ScratchContext context("server");
  context.engine.environment().SetPersistentDataPath(data.str());
  platform::GameObject* go = platform::GameObject::Create("NetworkManager");
  auto* auth = go->AddComponent<NetworkAuthenticatorMMO>();
  auto* manager = go->AddComponent<NetworkManagerMMO>();
  manager->authenticator = auth;
  manager->transport = std::make_shared<platform::LoopbackTransport>(network);
  manager->port = 0;
  ASSERT_TRUE(manager->StartServer());
  body(context);
  manager->StopServer();
}

// The server stops and starts again on the same data folder: what it counted is still counted.
TEST(LoginLimitsAcrossARestart, ALockedPairAndASlowedAccountStaySo) {
  platform::testing::ScratchFolder data("restart");
  const auto network = std::make_shared<platform::LoopbackNetwork>();
  auto run = [&](const std::function<void()>& body) { RunServerOn(data, network, [&](ScratchContext&) { body(); }); };
  const LoginValidationService::Limits limits;
  run([&] {
    for (int i = 0; i < limits.maxFailures; ++i)
      LoginValidationService::RegisterLoginFailure("ann_s1", "10.0.0.1", Noon(), limits);
    for (int i = 0; i < 12; ++i) AccountLoginThrottle::Shared().RegisterFailure("ann_s1", Noon(), limits.account);
  });
  run([&] {
    EXPECT_TRUE(OtpAttemptLimiter::Shared().IsLocked(LoginValidationService::PairKey("ann_s1", "10.0.0.1"), Noon()));
    EXPECT_EQ(AccountLoginThrottle::Shared().Failures("ann_s1"), 12);
    EXPECT_DOUBLE_EQ(AccountLoginThrottle::Shared().WaitSeconds("ann_s1", Noon(), limits.account), 4);
  });
}

// The wallet PIN lockout is kept with the login limits: a locked player may not guess again after
// a restart, and the lock still ends on time.
TEST(LoginLimitsAcrossARestart, ALockedWalletPinStaysLocked) {
  platform::testing::ScratchFolder data("pin-restart");
  const auto network = std::make_shared<platform::LoopbackNetwork>();
  DateTime clock = Noon();
  using Outcome = BattleManager::SecretOutcome;
  auto run = [&](const std::function<void(BattleManager&, ScratchContext&)>& body) {
    RunServerOn(data, network, [&](ScratchContext& context) {
      context.engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, "Zq8!vR2p");
      UseFileStore(data.str());
      BattleManager* hub = MakeHub(&clock);
      hub->LoadStoredData();
      body(*hub, context);
      hub->FlushSaveQueues();
    });
  };
  const auto check = [](BattleManager& hub, ScratchContext& context, const std::string& pin) {
    std::optional<Outcome> outcome;
    hub.CheckWalletPassCodeLater("bob", hub.GenWalletPassCode(pin), [&](Outcome o) { outcome = o; });
    for (int frame = 0; frame < 3 && !outcome; ++frame) context.engine.Tick(1.0f / 60);
    return outcome;
  };
  const auto locked = [&](BattleManager& hub) { return hub.walletPinLockout.IsLocked("bob", clock.ToUniversalTime()); };
  run([&](BattleManager& hub, ScratchContext& context) {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = "bob";
    hub.walletDatas["bob"] = wallet;
    std::optional<Outcome> set;
    hub.SetWalletPassCodeLater("bob", hub.GenWalletPassCode("1111"), [&](Outcome o) { set = o; });
    context.engine.Tick(1.0f / 60);
    ASSERT_EQ(set, Outcome::Done);
    for (int i = 0; i < WalletPinLockout::MaxFailedAttempts; ++i)
      EXPECT_EQ(check(hub, context, "2222"), Outcome::Refused);
    ASSERT_TRUE(locked(hub));
  });
  run([&](BattleManager& hub, ScratchContext& context) {
    ASSERT_TRUE(hub.GetWalletData("bob") && hub.GetWalletData("bob")->HasPassCode());
    EXPECT_TRUE(locked(hub)) << "the lock outlived the restart";
    EXPECT_EQ(check(hub, context, "1111"), Outcome::Refused) << "even the right PIN";
    clock = clock.AddSeconds(WalletPinLockout::LockSeconds);
    EXPECT_EQ(check(hub, context, "1111"), Outcome::Done) << "once the lock has run out";
  });
}

}  // namespace login_answers_test
