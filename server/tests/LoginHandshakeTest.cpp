// The login handshake of both ends against each other, over the loopback transport, TCP with TLS
// and UDP: registration and login, the failure limit, quick logins per installation, phone logins
// with a one-time code, redirects to the server an account lives on, the account changes of a
// logged-in connection, and that no secret reaches a log line or a stored file in the clear.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "server/tests/LoginTestWorld.h"
#include "session/AccountNames.h"

namespace login_handshake_test {

using namespace login_test;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::LoginType;

// Takes clients through complete logins against a running server, with each case repeated for
// three transports. A test sends a login through world.Login and ticks until the client has joined
// or an error has come back; a client leaves and waits for the drop before it logs in again.
// Between logins the client's session keeps password digests, which serve when a login is given an
// empty password. Lock and expiry times are reached by moving the world's clock, and one-time
// codes are read back from world.admin, which records what is sent.
constexpr const char* kPhone = "0912345678";

// Mirrors the digest the client stores: the user name directly followed by the password, so "ann"
// and "secret" hash "annsecret". The same password therefore gives different digests for different
// users.
std::string Digest(const std::string& user, const std::string& password) {
  return KDR::DataModel::Utils::DataUtils::Md5Sum(user + password);
}

// The account a quick login of that guest name and installation secret logs in to.
std::string QuickAccount(const std::string& guest, const std::string& secret) {
  // The secret enters the name only through its digest with the guest name, so two installations
  // with the same guest name get different accounts.
  return BattleManager::QuickLoginAccountName(guest, Digest(guest, secret)) + "_s1";
}

// The test parameter is the transport name and goes straight to the world, whose server is running
// before a test body starts.
class Handshake : public ::testing::TestWithParam<std::string> {
 protected:
  Handshake() : world(GetParam()) { world.StartServer(); }

  // Returns the result of the join instead of checking it, so that a test can stop with
  // ASSERT_TRUE when its account was not made.
  bool Register(Client& c, const std::string& user, const std::string& password) {
    world.Login(c, user, password, LoginType::Register);
    return world.JoinedAs(c, user + "_s1");
  }
  // Waiting for the drop matters, because the next login of this client has to start from a closed
  // connection.
  void Leave(Client& c) {
    LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    ASSERT_TRUE(world.Dropped(c));
  }
  // Errors the client was sent; waits for the connection to end when the error ends it.
  ErrorType LastError(Client& c) {
    // An error left over from an earlier step ends this wait at once, so tests clear the list
    // before they expect a new one. If none arrives, the result is -1, which equals none of the
    // errors the tests name.
    world.TickUntil([&] { return !c.errors.empty(); });
    return c.errors.empty() ? static_cast<ErrorType>(-1) : c.errors.back();
  }
  // Matches the whole text against every notice collected so far, not just the latest one.
  bool Notified(Client& c, const std::string& text) {
    return std::find(c.notices->notices.begin(), c.notices->notices.end(), text) != c.notices->notices.end();
  }

  // Built before the world, so the text searched for secrets in the last test includes the
  // server's start.
  platform::LogCapture log;
  LoginWorld world;
};

TEST_P(Handshake, RegisterThenLogInAgainWithTheRememberedDigest) {
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "secret"));
  EXPECT_EQ(world.serverNetwork->onlinePlayers.size(), 1u);
  LogicWorld::In(*c.context, [&] {
    EXPECT_TRUE(c.session->serverConfigHaveData);
    EXPECT_EQ(c.session->serverConfig->seasonId, 4);
    EXPECT_TRUE(c.session->myPassword.empty()) << "the typed password is gone once sent";
    // Digests are filed by login method, user name and server, so the same three values are needed
    // to find one again.
    EXPECT_EQ(c.session->GetLocalLoginPassword(AuthenticateMethod::Corvane, "ann", "s1"), Digest("ann", "secret"));
  });
  Leave(c);
  // The client's drop and the removal of the player on the server are separate events, so the
  // server side is waited for as well.
  ASSERT_TRUE(world.TickUntil([&] { return world.serverNetwork->onlinePlayers.empty(); }));

  // The next start remembers the login: no password is typed.
  Client& again = world.AddClient();
  LogicWorld::In(*again.context, [&] {
    // This client has storage of its own, so the lookup finds nothing and UseCredential leaves the
    // session without a credential.
    again.session->UseCredential(again.session->GetLocalLoginPassword(AuthenticateMethod::Corvane, "ann", "s1"));
  });
  EXPECT_TRUE(LogicWorld::In(*again.context, [&] { return !again.session->HasCredential(); }))
      << "another installation remembers nothing";
  world.Login(c, "ann", "", LoginType::Login);
  EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
}

TEST_P(Handshake, AWrongPasswordIsRefusedAndLimitedAfterTheConfiguredFailures) {
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "secret"));
  Leave(c);
  // With a limit of 3, failures one and two answer LoginFail, and the third already answers
  // PasswordLimited.
  world.hub->loginLimits.maxFailures = 3;
  for (int i = 0; i < 2; ++i) {
    world.Login(c, "ann", "wrong");
    EXPECT_EQ(LastError(c), ErrorType::LoginFail) << i;
    ASSERT_TRUE(world.Dropped(c));
    // Otherwise LastError would return this failure again for the next attempt without waiting.
    c.errors.clear();
  }
  EXPECT_TRUE(Notified(c, "d32"));
  world.Login(c, "ann", "wrong");
  EXPECT_EQ(LastError(c), ErrorType::PasswordLimited);
  ASSERT_TRUE(world.Dropped(c));
  c.errors.clear();
  world.Login(c, "ann", "secret");
  EXPECT_EQ(LastError(c), ErrorType::PasswordLimited) << "locked, even for the right password";
  EXPECT_TRUE(Notified(c, "d378"));
  ASSERT_TRUE(world.Dropped(c));

  // Moves past the end of the lock, after which the right password works again without any error.
  world.clock() = world.clock().AddSeconds(901);
  c.errors.clear();
  world.Login(c, "ann", "secret");
  EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
  EXPECT_TRUE(c.errors.empty());
}

TEST_P(Handshake, QuickLoginKeepsOneAccountPerInstallation) {
  // The name is the device identity. The guest name is derived from it, so both clients here share
  // the guest name and differ only in their installation secret.
  Client& first = world.AddClient("phone-A");
  const std::string guest =
      LogicWorld::In(*first.context, [] { return AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID()); });
  auto secretOf = [](Client& c) {
    return LogicWorld::In(*c.context, [] { return ClientManager::QuickLoginSecret(); });
  };
  // The installation secret travels in the place of a typed password.
  auto quick = [&](Client& c) { world.Login(c, guest, secretOf(c), LoginType::Login, AuthenticateMethod::QuickLogin); };
  const std::string account = QuickAccount(guest, secretOf(first));
  quick(first);
  ASSERT_TRUE(world.JoinedAs(first, account));
  Leave(first);
  quick(first);
  ASSERT_TRUE(world.JoinedAs(first, account)) << "the same installation, the same account";
  Leave(first);

  Client& second = world.AddClient("phone-A");  // reinstalled on the same device
  // If the secrets were equal, both clients would map to one account and the check below would
  // prove nothing.
  ASSERT_NE(secretOf(first), secretOf(second));
  quick(second);
  EXPECT_TRUE(world.JoinedAs(second, QuickAccount(guest, secretOf(second)))) << "another installation, another account";
}

TEST_P(Handshake, PhoneLoginWithAOneTimeCodeThenWithTheGeneratedPassword) {
  Client& c = world.AddClient();
  const std::string user = AccountNames::BuildPhoneUsername(kPhone);
  LogicWorld::In(*c.context, [&] { c.session->myPhoneNumber = kPhone; });
  world.Login(c, user, "", LoginType::Login, AuthenticateMethod::Phone);
  ASSERT_TRUE(world.TickUntil([&] { return !world.admin->sent.empty(); }));
  // A sent code shows only that the server has acted. The client must also have reached the
  // PhoneLogin state before a code is entered.
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*c.context,
                          [&] { return c.session->accountInfoLocal.state == BM::AccountInfoState::PhoneLogin; });
  }));
  EXPECT_EQ(world.admin->sent.back().to, kPhone);
  EXPECT_EQ(world.admin->LastCode().size(), 6u);
  LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, world.admin->LastCode()); });
  ASSERT_TRUE(world.JoinedAs(c, user + "_s1"));
  // Once the code is accepted, the client holds a digest under the Phone method, although the user
  // never chose a password. An MD5 digest in hex has 32 characters.
  const std::string remembered = LogicWorld::In(
      *c.context, [&] { return c.session->GetLocalLoginPassword(AuthenticateMethod::Phone, user, "s1"); });
  EXPECT_EQ(remembered.size(), 32u) << "the digest of the generated password";
  Leave(c);

  // The next phone login of this device needs no code.
  const std::size_t codes = world.admin->sent.size();
  // The remembered digest goes into the session directly, which is why the login below passes an
  // empty password.
  LogicWorld::In(*c.context, [&] { c.session->UseCredential(remembered); });
  world.Login(c, user, "", LoginType::Login, AuthenticateMethod::Phone);
  ASSERT_TRUE(world.JoinedAs(c, user + "_s1"));
  // An unchanged count shows that the server took the digest and sent no further code.
  EXPECT_EQ(world.admin->sent.size(), codes);
}

TEST_P(Handshake, PhoneCodesExpireAndLockAfterFiveWrongOnes) {
  Client& c = world.AddClient();
  const std::string user = AccountNames::BuildPhoneUsername(kPhone);
  // Starts a phone login and succeeds only if a new code went out and the client is waiting for
  // it. Codes are counted against the number before the call, because earlier ones stay in the
  // list.
  auto ask = [&] {
    c.errors.clear();
    LogicWorld::In(*c.context, [&] { c.session->myPhoneNumber = kPhone; });
    const std::size_t before = world.admin->sent.size();
    world.Login(c, user, "", LoginType::Login, AuthenticateMethod::Phone);
    return world.TickUntil([&] {
      return world.admin->sent.size() > before && LogicWorld::In(*c.context, [&] {
               return c.session->accountInfoLocal.state == BM::AccountInfoState::PhoneLogin;
             });
    });
  };
  ASSERT_TRUE(ask());
  // The code entered next is the right one, so only its age can make it fail.
  world.clock() = world.clock().AddSeconds(601);
  LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, world.admin->LastCode()); });
  EXPECT_EQ(LastError(c), ErrorType::PhoneOtpInvalid) << "expired";
  ASSERT_TRUE(world.Dropped(c));

  // ask() waits for the PhoneLogin state, and a state left from the first round would satisfy that
  // part too early.
  LogicWorld::In(*c.context, [&] { c.session->SetAccountInfoLocalState(BM::AccountInfoState::None); });
  world.clock() = world.clock().AddSeconds(120);  // past the send pause of the number
  ASSERT_TRUE(ask());
  // Passes 0 to 3 are the four wrong codes that leave the connection open; the one after the loop
  // is the fifth, which locks and disconnects.
  for (int i = 0; i < 4; ++i) {
    c.errors.clear();
    LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, "000000"); });
    EXPECT_EQ(LastError(c), ErrorType::PhoneOtpInvalid) << i;
    EXPECT_TRUE(LoginWorld::Connected(c)) << "a wrong code may be typed again";
  }
  c.errors.clear();
  LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, "000000"); });
  EXPECT_EQ(LastError(c), ErrorType::PhoneOtpRateLimited) << "the fifth wrong one locks the pair";
  ASSERT_TRUE(world.Dropped(c));
}

TEST_P(Handshake, ARedirectIsFollowedToTheSavedServerAndRemembered) {
  Server& s2 = world.AddServer("s2");
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "secret"));
  Leave(c);
  // The account moves to s2: both servers know it, s1 sends it on.
  LogicWorld::In(*world.server, [&] { world.hub->GetAccountInfo("ann_s1")->currentServer = "s2"; });
  LogicWorld::In(*s2.context, [&] {
    // Creates the account on s2 by hand. The password field carries the digest, as it does in a
    // client's login, and the server's record gets only a hash of that digest.
    BM::Login1Msg msg;
    msg.account = "ann_s1";
    msg.password = Digest("ann", "secret");
    msg.version = "1.0.0";
    msg.platform = "Linux";
    auto account =
        s2.hub->TryCreateRegisteredAccount(msg, KDR::Persistence::HashSecret(msg.password.str(), 1), "127.0.0.1");
    // The record on s2 names s2 itself, so the login ends there and is not sent on again.
    account->currentServer = "s2";
  });
  // A single login call covers both steps: s1 answers with the redirect, and the client drops that
  // connection and logs in on s2 by itself.
  world.Login(c, "ann", "secret");
  ASSERT_TRUE(world.JoinedAs(c, "ann_s1"));
  EXPECT_EQ(LogicWorld::In(*s2.context, [&] { return s2.network->onlinePlayers.size(); }), 1u);
  LogicWorld::In(*c.context, [&] {
    EXPECT_EQ(c.session->GetSavedCurrentServerForAccount("ann_s1"), "s2");
    EXPECT_EQ(c.session->activeRegion.RegionId, "s2");
    // The next login of "ann" for s1 would now go straight to s2.
    EXPECT_EQ(c.session->GetTargetServerForAccount("ann", "s1"), "s2");
  });
  EXPECT_TRUE(log.Contains("[ClientManager] Routing to server s2"));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
}

TEST_P(Handshake, RedirectsToAServerTheClientDoesNotKnowStopAfterAFew) {
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "secret"));
  Leave(c);
  // The client cannot resolve s9, and the record on s1 never changes, so each new attempt there
  // ends in the same redirect.
  LogicWorld::In(*world.server, [&] { world.hub->GetAccountInfo("ann_s1")->currentServer = "s9"; });
  world.Login(c, "ann", "secret");
  // The larger tick limit leaves room for several connections in a row before the client gives up.
  ASSERT_TRUE(world.TickUntil([&] { return Notified(c, "d225"); }, 6000));
  ASSERT_TRUE(world.Dropped(c));
  // The earlier Leave was recorded as Manual, so only followed redirects are counted. The attempt
  // after the last permitted one ends with Error instead.
  EXPECT_EQ(std::count(c.disconnects.begin(), c.disconnects.end(), ClientDisconnectReason::RouteServer),
            ClientManager::kMaxSuccessiveRedirects);
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::Error);
  EXPECT_EQ(world.serverNetwork->onlinePlayers.size(), 0u);
}

TEST_P(Handshake, AccountChangesNeedTheLoggedInAccountAndItsCredential) {
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "secret"));
  LogicWorld::In(*c.context, [&] { c.auth->OnChangePass("ann", "not-it", "better"); });
  EXPECT_EQ(LastError(c), ErrorType::ChangePassFail);
  EXPECT_TRUE(LoginWorld::Connected(c));
  // The password is right for "ann", but the connection is logged in as ann and the request names
  // "bob".
  LogicWorld::In(*c.context, [&] { c.auth->OnChangePass("bob", "secret", "better"); });
  // A fixed number of ticks is used because LastError would return at once with the error of the
  // first attempt.
  world.Tick(30);
  EXPECT_EQ(c.errors.size(), 2u) << "another account's change is refused";
  LogicWorld::In(*c.context, [&] { c.auth->OnChangePass("ann", "secret", "better"); });
  // A successful change ends the connection, so the client has to log in again with the new
  // password.
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_TRUE(Notified(c, "d37"));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::ChangePassword);
  world.Login(c, "ann", "better");
  EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
}

TEST_P(Handshake, AQuickLoginAccountIsLinkedToANameAndPassword) {
  Client& c = world.AddClient("phone-B");
  const std::string guest =
      LogicWorld::In(*c.context, [] { return AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID()); });
  const std::string secret = LogicWorld::In(*c.context, [] { return ClientManager::QuickLoginSecret(); });
  world.Login(c, guest, secret, LoginType::Login, AuthenticateMethod::QuickLogin);
  ASSERT_TRUE(world.JoinedAs(c, QuickAccount(guest, secret)));
  // A well-formed digest of a wrong secret is refused with an error, and the connection stays
  // usable for the next try.
  LogicWorld::In(*c.context, [&] { c.auth->OnLinkAccount(guest, Digest(guest, "bad"), "zoe", "pw"); });
  EXPECT_EQ(LastError(c), ErrorType::LinkAccountFail);
  // The credential in the session is the one the quick login was accepted with, so it proves
  // ownership of the guest account.
  LogicWorld::In(*c.context, [&] { c.auth->OnLinkAccount(guest, c.session->GetPassword(), "zoe", "pw"); });
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::LinkAccount);
  EXPECT_TRUE(Notified(c, "d232"));
  world.Login(c, "zoe", "pw");
  EXPECT_TRUE(world.JoinedAs(c, "zoe_s1"));
}

TEST_P(Handshake, NoSecretReachesALogLineOrAStoredFile) {
  Client& c = world.AddClient();
  ASSERT_TRUE(Register(c, "ann", "correct-horse"));
  Leave(c);
  const std::string user = AccountNames::BuildPhoneUsername(kPhone);
  LogicWorld::In(*c.context, [&] { c.session->myPhoneNumber = kPhone; });
  world.Login(c, user, "", LoginType::Login, AuthenticateMethod::Phone);
  ASSERT_TRUE(world.TickUntil([&] { return !world.admin->sent.empty(); }));
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*c.context,
                          [&] { return c.session->accountInfoLocal.state == BM::AccountInfoState::PhoneLogin; });
  }));
  const std::string code = world.admin->LastCode();
  LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, code); });
  ASSERT_TRUE(world.JoinedAs(c, user + "_s1"));
  const std::string phoneCredential = LogicWorld::In(
      *c.context, [&] { return c.session->GetLocalLoginPassword(AuthenticateMethod::Phone, user, "s1"); });
  // Writes out queued account data first; otherwise the search below could miss a secret that had
  // not reached the disk yet.
  LogicWorld::In(*world.server, [&] { world.hub->FlushSaveQueues(); });

  // Covers the typed password, its digest, the one-time code and the remembered phone digest. The
  // digests count as secrets because a login accepts them in place of a password.
  const std::vector<std::string> secrets = {"correct-horse", Digest("ann", "correct-horse"), code, phoneCredential};
  for (const std::string& line : log.Texts())
    for (const std::string& secret : secrets)
      ASSERT_EQ(line.find(secret), std::string::npos) << "a secret in: " << line;
  // The client's folder is searched too, so the logins it remembers must not be stored as plain
  // digests.
  std::vector<std::string> folders = {world.server->DataFolder(), c.context->DataFolder()};
  for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string bytes = platform::testing::ReadFileBytes(entry.path());
      for (const std::string& secret : secrets) EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
    }
  const std::string accounts = StoredText(world.server->DataFolder(), "accounts.json");
  // Shows that the accounts file really holds hashed credentials, so the search above did not pass
  // merely because nothing had been saved.
  EXPECT_NE(accounts.find("pbkdf2$"), std::string::npos);
}

// The transport name becomes the suffix of each test name, and GoogleTest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Transports, Handshake, ::testing::Values("loopback", "tcp", "udp"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace login_handshake_test
