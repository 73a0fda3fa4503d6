// What a client does with each refusal of the server and with each way its connection ends, over
// the loopback transport: the notice of every error type, the disconnect reasons with their
// return to the login view, and the server's refusals of a login it cannot place or that comes
// twice or on a connection that never logged in.
#include <gtest/gtest.h>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "data/records/AccountInfo.h"
#include "server/tests/LoginTestWorld.h"

namespace login_errors_test {

using namespace login_test;
using BM::ErrorType;
using BM::LoginType;

// Drives one login world per test and checks how a refusal or a lost connection shows up on the
// client. A test first logs "ann" in, then has the server send an error or one side end the
// connection, and ticks the world until the client has reacted. The outcome is read from the
// errors, notices and disconnects recorded for that client. Calls that belong to one side run
// inside LogicWorld::In with that side's context. Two cases need special parties: a server that
// finds no spawn position and a client that skips the login handshake.
class LoginErrors : public ::testing::Test {
 protected:
  LoginErrors() { world.StartServer(); }
  // Registers the account, so a fresh world needs no prepared data; the server knows the user
  // "ann" as "ann_s1". The join is checked with EXPECT, so a failed login is reported but the
  // client is still returned.
  Client& LoggedIn() {
    Client& c = world.AddClient();
    world.Login(c, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
    return c;
  }
  // Gives the last entry of the server's connection list, which is the only one while a test has a
  // single client connected. An empty list gives null.
  platform::RemoteClient* ServerConnection() {
    return LogicWorld::In(*world.server, [] {
      auto connections = platform::NetworkServer::Connections();
      return connections.empty() ? nullptr : connections.back();
    });
  }
  // The ASSERT leaves only this helper, not the calling test, and is possible here because the
  // function returns void.
  void SendError(ErrorType type, bool causesDisconnect) {
    platform::RemoteClient* connection = ServerConnection();
    ASSERT_TRUE(connection);
    LogicWorld::In(*world.server, [&] { world.serverNetwork->ServerSendError(connection, type, causesDisconnect); });
  }

  // Declared before the world, so it exists before the server starts and is destroyed after the
  // world is gone.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
};

// All rows share one connection, which works because none of them is sent with the disconnect
// flag.
TEST_F(LoginErrors, EveryErrorTypeShowsItsNotice) {
  Client& c = LoggedIn();
  const struct {
    ErrorType type;
    std::string notice;
  } cases[] = {
      {ErrorType::UsernameFormatFail, "d33"},
      {ErrorType::LoginFail, "d32"},  // no login button pressed
      {ErrorType::OutDated, "d18"},
      {ErrorType::ChangePassFail, "d428"},
      {ErrorType::ServerMaintenance, "d152"},
      {ErrorType::LinkAccountFail, "d32"},
      {ErrorType::PasswordLimited, "d378"},
      {ErrorType::IPLimited, "d381"},
      {ErrorType::AccountExisted, "d400"},
      {ErrorType::AccountNotExist, "d401"},
      {ErrorType::ForgetPassFail, "d421"},
      {ErrorType::VerifyForgetPassFail, "d422"},
      {ErrorType::AccountLocked, "d508"},
      {ErrorType::TransferInProgress, "d1065"},
      {ErrorType::RegisterDisabled, "RegisterDisabled"},
      {ErrorType::QuickLoginDisabled, "QuickLoginDisabled"},
      {ErrorType::AccountDeleted, "This account has been deleted."},
      {ErrorType::AccountBanned, "This account has been banned."},
      {ErrorType::AccountAlreadyOnline, "This account is already online."},
      {ErrorType::IPBanned, "This IP address has been banned."},
      {ErrorType::PhoneLoginFail, "UnknownError"},
      {ErrorType::PhoneOtpInvalid, "OtpInvalid"},
      {ErrorType::PhoneOtpRateLimited, "RequestOnCooldown"},
  };
  for (const auto& expected : cases) {
    // Without this the notice of the previous row would end the wait at once and break the exact
    // comparison with a single-entry list.
    c.notices->notices.clear();
    SendError(expected.type, false);
    ASSERT_TRUE(world.TickUntil([&] { return !c.notices->notices.empty(); }, 600)) << KDR::EnumName(expected.type);
    EXPECT_EQ(c.notices->notices, std::vector<std::string>{expected.notice}) << KDR::EnumName(expected.type);
    EXPECT_TRUE(LoginWorld::Connected(c)) << "no disconnect without the flag";
  }
  // The errors are not cleared inside the loop, so they add up to one for each of the 23 rows.
  EXPECT_EQ(c.errors.size(), std::size(cases)) << "every error is raised before its notice";

  // A type the client does not know shows nothing, but its flag still ends the connection.
  c.notices->notices.clear();
  SendError(static_cast<ErrorType>(40), true);
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_TRUE(c.notices->notices.empty());
  // The client records Error here, not the Unknown it records when the server merely drops the
  // connection.
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::Error);
}

// The reject reason is coarser than the error type: a rate-limited phone code folds into
// PhoneLoginFail, while a failed password change and the value 23 give None.
TEST_F(LoginErrors, TheServerLogsEachRefusalWithItsReason) {
  EXPECT_EQ(NetworkManagerMMO::ToLoginRejectReason(ErrorType::PhoneOtpRateLimited), LoginRejectReason::PhoneLoginFail);
  EXPECT_EQ(NetworkManagerMMO::ToLoginRejectReason(ErrorType::ChangePassFail), LoginRejectReason::None);
  EXPECT_EQ(NetworkManagerMMO::ToLoginRejectReason(ErrorType::AccountBanned), LoginRejectReason::AccountBanned);
  EXPECT_EQ(NetworkManagerMMO::ToLoginRejectReason(static_cast<ErrorType>(23)), LoginRejectReason::None);
  LoggedIn();
  SendError(ErrorType::IPBanned, true);
  // The line is looked up straight after the send with no tick between, so ServerSendError has to
  // write it before it returns.
  EXPECT_TRUE(log.Contains("[LoginReject] ConnId=1 Error=IPBanned Reason=IPBanned Disconnect=True"));
  // A null connection is accepted: the refusal is still logged, with nothing after "ConnId=".
  LogicWorld::In(*world.server, [&] { world.serverNetwork->ServerSendError(nullptr, ErrorType::LoginFail, false); });
  EXPECT_TRUE(log.Contains("[LoginReject] ConnId= Error=LoginFail Reason=LoginFail Disconnect=False"));
}

TEST_F(LoginErrors, EachDisconnectReasonIsRecordedAndReloadsTheLoginViewAsAsked) {
  Client& c = LoggedIn();
  for (ClientDisconnectReason reason : KDR::EnumValues<ClientDisconnectReason>()) {
    // Each pass ends the connection, so every pass after the first has to log in again. The
    // password is left empty because the client still remembers the digest from the registration.
    if (!LoginWorld::Connected(c)) {
      world.Login(c, "ann", "", LoginType::Login);
      ASSERT_TRUE(world.JoinedAs(c, "ann_s1")) << KDR::EnumName(reason);
    }
    const bool reload = reason != ClientDisconnectReason::Relogin && reason != ClientDisconnectReason::RouteServer;
    LogicWorld::In(*c.context, [&] {
      // Both values are filled in so that their loss can be seen: the account info goes only with
      // a reload, the pass code with every request.
      c.session->myAccountInfo = std::make_shared<BM::AccountInfo>();
      c.session->walletPassCode = "pin-digest";
      ClientConnectionService::Disconnect(reason, reload);
      // Checked before any tick, so the clearing has to happen inside Disconnect and not in the
      // later disconnect event.
      EXPECT_TRUE(c.session->walletPassCode.empty()) << "cleared when the disconnect is asked for";
    });
    ASSERT_TRUE(world.Dropped(c)) << KDR::EnumName(reason);
    EXPECT_EQ(c.disconnects.back(), reason);
    LogicWorld::In(*c.context, [&] {
      // The stored reason is used up by the event. If it stayed, a later loss that nobody asked
      // for would be recorded under this old reason.
      EXPECT_EQ(ClientConnectionService::LastDisconnectReason(), ClientDisconnectReason::Unknown);
      EXPECT_EQ(c.session->myAccountInfo == nullptr, reload) << KDR::EnumName(reason) << ": the UI reloads";
    });
  }
}

TEST_F(LoginErrors, AConnectionLostWithoutARequestReturnsToTheLoginView) {
  Client& c = LoggedIn();
  LogicWorld::In(*c.context, [&] { c.session->myAccountInfo = std::make_shared<BM::AccountInfo>(); });
  platform::RemoteClient* connection = ServerConnection();
  // The server closes its end, so the client has no reason on record and falls back to Unknown,
  // which also reloads the login view.
  LogicWorld::In(*world.server, [&] { connection->Disconnect(); });
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::Unknown);
  LogicWorld::In(*c.context, [&] {
    EXPECT_EQ(c.session->myAccountInfo, nullptr);
    // Nothing to end: nothing recorded.
    ClientConnectionService::DisconnectIfConnected(ClientDisconnectReason::SafeQuit, true);
    // A SafeQuit left behind here would be taken for the reason of the next disconnect.
    EXPECT_EQ(ClientConnectionService::LastDisconnectReason(), ClientDisconnectReason::Unknown);
  });
}

TEST_F(LoginErrors, TwoDisconnectRequestsBeforeTheEventLetTheSecondWin) {
  Client& c = LoggedIn();
  // Both requests run in one call with no tick between them, so the event has not been handled
  // yet. The second replaces the reason and also the reload flag, which is why the account info
  // survives.
  LogicWorld::In(*c.context, [&] {
    c.session->myAccountInfo = std::make_shared<BM::AccountInfo>();
    ClientConnectionService::Disconnect(ClientDisconnectReason::SafeQuit, true);
    ClientConnectionService::Disconnect(ClientDisconnectReason::Relogin, false);
  });
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::Relogin);
  LogicWorld::In(*c.context, [&] { EXPECT_NE(c.session->myAccountInfo, nullptr) << "a relogin keeps the views"; });
}

class NowhereToStand : public NetworkManagerMMO {
 protected:
  // Returning no position for every login makes placement fail regardless of the account.
  std::optional<platform::Vector3> ResolveSpawnPosition(platform::Vector3, const std::string&) override {
    return std::nullopt;
  }
};

TEST(LoginPlacement, ALoginWithNoStartPositionIsRefusedAndClosed) {
  // The second argument is a factory that puts this manager on the server's game object.
  LoginWorld world("loopback",
                   [](platform::GameObject* go) -> NetworkManagerMMO* { return go->AddComponent<NowhereToStand>(); });
  world.StartServer();
  Client& c = world.AddClient();
  world.Login(c, "ann", "secret", LoginType::Register);
  ASSERT_TRUE(world.Dropped(c)) << "the client is not left waiting for its own time-out";
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(c.errors.empty());
  EXPECT_EQ(c.errors.back(), ErrorType::LoginFail);
  EXPECT_EQ(LoginWorld::LocalPlayer(c), nullptr);
}

// Connects without the handshake and sends nothing of its own.
class SkipsHandshake : public platform::NetworkManager {
 public:
  void OnClientConnect() override {}
};

TEST_F(LoginErrors, AccountMessagesOnAConnectionThatNeverLoggedInCloseIt) {
  Client& c = LoggedIn();
  // The regular client leaves, but its account stays on the server as the target of the message
  // below.
  LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
  ASSERT_TRUE(world.Dropped(c));
  // A client that skips the handshake: its connection counts as authenticated on its own side only.
  ScratchContext rogue("rogue");
  platform::NetworkManager* network = LogicWorld::In(rogue, [&] {
    auto* manager = platform::GameObject::Create("NetworkManager")->AddComponent<SkipsHandshake>();
    manager->transport = std::make_shared<platform::LoopbackTransport>(world.loopback());
    manager->networkAddress = "127.0.0.1";
    manager->port = world.port;
    manager->autoCreatePlayer = false;
    manager->StartClient();
    return manager;
  });
  // The extra client is not part of the world, so its engine has to be ticked alongside or its
  // messages would never move.
  auto tick = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Tick();
      rogue.engine.Tick(LoginWorld::kDt);
    }
  };
  for (int i = 0; i < 60 && !LogicWorld::In(rogue, [] { return platform::NetworkClient::isConnected(); }); ++i) tick(1);
  ASSERT_TRUE(LogicWorld::In(rogue, [] { return platform::NetworkClient::isConnected(); }));
  LogicWorld::In(rogue, [] {
    // The old digest is the right one for "ann" and "secret", so a wrong password cannot be the
    // cause of the refusal.
    platform::NetworkClient::Send(BM::ChangePassMsg1{
        platform::Str("ann_s1"), platform::Str(KDR::DataModel::Utils::DataUtils::Md5Sum("annsecret")),
        platform::Str("0123456789abcdef0123456789abcdef"), platform::Str("s1")});
  });
  tick(10);
  EXPECT_FALSE(LogicWorld::In(rogue, [] { return platform::NetworkClient::active(); })) << "the server closed it";
  EXPECT_TRUE(log.Contains("sent ChangePassMsg1 before it was authenticated"));
  LogicWorld::In(rogue, [&] { network->StopClient(); });
  // Logging in with the old password shows that the message was dropped and not carried out before
  // the close.
  world.Login(c, "ann", "secret");
  EXPECT_TRUE(world.JoinedAs(c, "ann_s1")) << "the password did not change";
}

TEST_F(LoginErrors, ASecondLoginOnOneConnectionIsRefused) {
  Client& c = LoggedIn();
  // The client's own code builds the message, which is sent by hand on a connection that already
  // carries ann_s1.
  LogicWorld::In(*c.context, [&] { platform::NetworkClient::Send(NetworkAuthenticatorMMO::BuildLoginMessage()); });
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_EQ(c.errors.back(), ErrorType::LoginFail);
}

}  // namespace login_errors_test
