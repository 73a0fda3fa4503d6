// A real server context (the data hub on a file store in a scratch folder, the game's network
// manager and the player object) and a client context over the loopback transport, from the
// login message to a finished login initialisation; the character-data command that names
// another account; relogin after the app regains its focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/replication/PeerConnection.h"
#include "server/tests/LoginTestWorld.h"

namespace {

using namespace login_test;
using BM::LoginType;

class LoginInitLoopback : public ::testing::Test {
 protected:
  LoginInitLoopback() { world.StartServer(); }

  // Logs in a new account and follows the progress reports until the run ends.
  Client& LogInAndInitialise(const std::string& user) {
    Client& c = world.AddClient();
    LogicWorld::In(*c.context, [&] {
      c.session->AddLoginInitProgressListener([this](const LoginInitProgressInfo* info) { reports.push_back(*info); });
    });
    world.Login(c, user, "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return Ended(c); }, 90 * 60));
    return c;
  }
  static bool Ended(Client& c) {
    return LogicWorld::In(*c.context,
                          [&] { return c.session->IsLoginInitCompleted() || c.session->IsLoginInitFailed(); });
  }
  std::vector<LoginInitUiStep> Steps(Client& c) {
    return LogicWorld::In(*c.context, [&] { return c.session->LoginInitSteps(); });
  }
  static LoginInitStepStatus StatusOf(const std::vector<LoginInitUiStep>& steps, const std::string& key) {
    for (const auto& step : steps)
      if (step.Key == key) return step.Status;
    return LoginInitStepStatus::Failed;
  }
  // Feeds the client's round-trip estimate until it reads about `seconds`.
  static void SetRoundTrip(Client& c, double seconds) {
    LogicWorld::In(*c.context, [&] {
      platform::PeerConnection* connection = platform::NetworkClient::connection();
      ASSERT_TRUE(connection);
      for (int i = 0; i < 200; ++i) connection->AddRttSample(seconds);
    });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  std::vector<LoginInitProgressInfo> reports;
};

TEST_F(LoginInitLoopback, ALoginRunsEveryStepToCompletedAgainstARealServer) {
  Client& c = LogInAndInitialise("ann");
  ASSERT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }))
      << LogicWorld::In(*c.context, [&] { return c.session->LoginInitFailReason(); });
  const auto steps = Steps(c);
  // What the server answers from its own records.
  for (const char* key : {"authenticated", "character", "server_config", "world_config", "create_world", "game_config",
                          "general_quest", "cyclic_quest", "clan_data", "account_sync", "player_sync"})
    EXPECT_EQ(StatusOf(steps, key), LoginInitStepStatus::Success) << key;
  // Nothing is lost or wrong for the steps whose subsystems have nothing to send yet: they are
  // skipped after their time-outs and the flow still completes.
  for (const auto& step : steps)
    EXPECT_TRUE(step.Status == LoginInitStepStatus::Success || step.Status == LoginInitStepStatus::Skipped) << step.Key;
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().CurrentStep, "Completed");

  // The client holds the character the server made and the request token it pushed.
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->isDataInitialized);
  EXPECT_FALSE(local->createdDate.empty());
  EXPECT_NE(LogicWorld::In(*c.context, [&] { return c.session->GetApiToken(); }), 0);
  EXPECT_EQ(local->characterName.Value(), "ann") << "the character's name reached the client in its state";
  // The server keeps the character under the connection's account.
  auto record = LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData("ann_s1"); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->createdDate, local->createdDate);
}

TEST_F(LoginInitLoopback, TheServerRefusesACharacterRequestForAnotherAccount) {
  Client& c = world.AddClient();
  world.Login(c, "ann", "secret", LoginType::Register);
  ASSERT_TRUE(world.JoinedAs(c, "ann_s1"));
  world.Tick(5);
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  LogicWorld::In(*c.context, [&] { local->RequestLoadCharacterData("bob_s1", "0123", "1", "linux", "", "device", 0); });
  world.Tick(5);
  EXPECT_TRUE(log.Contains("CmdLoadCharacterData refused: the connection logged in as 'ann_s1'"));
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData("bob_s1"); }), nullptr)
      << "no character was made for the named account";
}

TEST_F(LoginInitLoopback, FocusBackWithAFastConnectionKeepsItAndASlowOneLogsInAgain) {
  Client& c = LogInAndInitialise("ann");
  ASSERT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }));

  // A round trip of 0.3 s: the session stays.
  LogicWorld::In(*c.context, [&] { c.session->OnApplicationFocus(false); });
  EXPECT_TRUE(log.Contains("Screen Off True"));
  SetRoundTrip(c, 0.3);
  LogicWorld::In(*c.context, [&] { c.session->OnApplicationFocus(true); });
  world.Tick(10);
  EXPECT_FALSE(log.Contains("Relogin start"));
  EXPECT_TRUE(c.disconnects.empty());

  // A round trip of 1.5 s: disconnected with the reason Relogin though still connected, then
  // logged in again and initialised once more.
  SetRoundTrip(c, 1.5);
  LogicWorld::In(*c.context, [&] { c.session->OnApplicationFocus(true); });
  world.Tick(5);
  EXPECT_TRUE(log.Contains("Relogin start"));
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.front(), ClientDisconnectReason::Relogin);
  EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
  EXPECT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitInProgress(); });
  })) << "the new player object started the login initialisation again";
  // The relogin waits 20 s for it; the steps whose subsystems send nothing yet take longer, so it
  // gives up and returns to the login view, and always ends.
  EXPECT_TRUE(world.TickUntil([&] { return log.Contains("Relogin End"); }, 30 * 60));
}

TEST_F(LoginInitLoopback, FocusLostOnTheLoginScreenNeverLogsInAgain) {
  Client& c = world.AddClient();
  LogicWorld::In(*c.context, [&] {
    c.session->OnApplicationFocus(false);
    c.session->OnApplicationFocus(true);
  });
  world.Tick(5);
  EXPECT_TRUE(log.Contains("Screen Off False"));
  EXPECT_FALSE(log.Contains("Relogin start"));
}

}  // namespace
