// A real server context (the data hub on a file store in a scratch folder, the game's network
// manager and the player object) and a client context over the loopback transport, from the
// login message to a finished login initialisation; the character-data command that names
// another account; relogin after the app regains its focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/MailRecords.h"
#include "data/records/Stat.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/ClientMailManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/replication/PeerConnection.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace login_init_loopback_test {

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

// The event scheduler of one side: the server's list for clients, and what a client was sent.
class ScheduleEvents : public FakeEvents {
 public:
  platform::List<std::shared_ptr<GameEventData>> forClients = platform::List<std::shared_ptr<GameEventData>>{};
  std::vector<platform::List<std::shared_ptr<GameEventData>>> received;
  platform::List<std::shared_ptr<GameEventData>> GetGameEventDatasForClient() const override { return forClients; }
  void SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) override {
    received.push_back(std::move(gameEvents));
  }
};

TEST_F(LoginInitLoopback, ALoginRunsEveryStepToCompletedAgainstARealServer) {
  Client& c = LogInAndInitialise("ann");
  ASSERT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }))
      << LogicWorld::In(*c.context, [&] { return c.session->LoginInitFailReason(); });
  const auto steps = Steps(c);
  // Every step is answered by the server: none waits for its time-out, none is skipped.
  ASSERT_EQ(steps.size(), 14u);
  for (const auto& step : steps) {
    EXPECT_EQ(step.Status, LoginInitStepStatus::Success) << step.Key;
    EXPECT_EQ(step.Attempt, 0) << step.Key;
  }
  ASSERT_FALSE(reports.empty());
  for (const auto& report : reports) EXPECT_EQ(report.Detail.find("timeout"), std::string::npos) << report.CurrentStep;
  EXPECT_EQ(reports.back().CurrentStep, "Completed");
  EXPECT_FALSE(log.Contains("is not served in this build"))
      << "no request of the login initialisation is dropped by the server";

  // The client holds the character the server made and the request token it pushed.
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->isDataInitialized);
  EXPECT_FALSE(local->createdDate.empty());
  EXPECT_NE(LogicWorld::In(*c.context, [&] { return c.session->GetApiToken(); }), 0);
  EXPECT_EQ(local->characterName.Value(), "ann") << "the character's name reached the client in its state";
  LogicWorld::In(*c.context, [&] {
    EXPECT_EQ(c.session->localPlayerBehaviors.size(), 1u) << "the started player object is listed once";
    EXPECT_EQ(c.session->FindLocalPlayerBehavior("ann_s1"), &local->LocalPlayer());
    EXPECT_EQ(c.session->FindLocalPlayerBehavior("bob_s1"), nullptr);
  });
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
  // Every step is answered, so the run finishes well inside the relogin's 20 s and the session
  // stays in the game.
  EXPECT_TRUE(world.TickUntil([&] { return log.Contains("Relogin End"); }, 30 * 60));
  EXPECT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }))
      << LogicWorld::In(*c.context, [&] { return c.session->LoginInitFailReason(); });
  EXPECT_EQ(c.disconnects.size(), 1u) << "the relogin did not return to the login view";
  EXPECT_TRUE(LoginWorld::Connected(c));
  EXPECT_TRUE(LogicWorld::In(*c.context, [&] { return LoginWorld::LocalPlayer(c) != nullptr; }));
}

TEST_F(LoginInitLoopback, TheMailboxHoldsTheMailsTheServerKeptForTheAccount) {
  LogicWorld::In(*world.server, [&] {
    world.hub->CreateMail({"ann_s1"}, "[]", "System", "Welcome", "First mail");
    world.hub->CreateMail({"bob_s1"}, "[]", "System", "Other", "Not for ann");
  });
  Client& c = LogInAndInitialise("ann");
  ASSERT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }));
  EXPECT_EQ(StatusOf(Steps(c), "mail_data"), LoginInitStepStatus::Success);
  LogicWorld::In(*c.context, [&] {
    ClientMailManager* mail = ClientMailManager::Instance();
    ASSERT_TRUE(mail) << "the session made the mailbox it needs";
    EXPECT_TRUE(mail->HaveData());
    ASSERT_TRUE(mail->mailDatas());
    ASSERT_EQ(mail->mailDatas()->size(), 1u);
    EXPECT_EQ((*mail->mailDatas())[0]->title.str(), "Welcome");
  });
}

TEST_F(LoginInitLoopback, TheEventListTheServerSchedulesReachesTheClient) {
  std::unique_ptr<ScheduleEvents> serverEvents;
  LogicWorld::In(*world.server, [&] {
    serverEvents = std::make_unique<ScheduleEvents>();
    for (const char* id : {"7", "12"}) {
      auto record = std::make_shared<GameEventData>();
      record->id = id;
      record->eventId = BM::GameEventId::TRex;
      record->startDay = "2024-03-01T00:00:00.000Z";
      serverEvents->forClients.push_back(record);
    }
  });
  Client& c = world.AddClient();
  std::unique_ptr<ScheduleEvents> clientEvents;
  LogicWorld::In(*c.context, [&] { clientEvents = std::make_unique<ScheduleEvents>(); });
  world.Login(c, "ann", "secret", LoginType::Register);
  ASSERT_TRUE(world.JoinedAs(c, "ann_s1"));
  ASSERT_TRUE(world.TickUntil([&] { return Ended(c); }, 90 * 60));
  EXPECT_EQ(StatusOf(Steps(c), "event_data"), LoginInitStepStatus::Success);
  ASSERT_EQ(clientEvents->received.size(), 1u);
  const auto& list = clientEvents->received.front();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->id.str(), "7");
  EXPECT_EQ(list[1]->id.str(), "12");
  EXPECT_EQ(list[1]->eventId, BM::GameEventId::TRex);
  EXPECT_EQ(list[1]->startDay.str(), "2024-03-01T00:00:00.000Z");
  LogicWorld::In(*c.context, [&] { clientEvents.reset(); });
  LogicWorld::In(*world.server, [&] { serverEvents.reset(); });
}

// A new player's vault record is made with the character, so a wallet PIN can be set at once;
// the wallet step passes with it.
TEST_F(LoginInitLoopback, ANewPlayerGetsAVaultRecordAndPassesTheWalletStep) {
  Client& c = LogInAndInitialise("ann");
  ASSERT_TRUE(LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }));
  EXPECT_EQ(StatusOf(Steps(c), "wallet_sync"), LoginInitStepStatus::Success);
  LogicWorld::In(*c.context, [&] {
    ASSERT_TRUE(c.session->myWalletData);
    EXPECT_EQ(c.session->myWalletData->userName.str(), "ann_s1");
  });
  EXPECT_NE(LogicWorld::In(*world.server, [&] { return world.hub->GetWalletData("ann_s1"); }), nullptr)
      << "the vault record is made with the character";
}

// The season counters stored with a character reach its player map at login, on both sides: the
// craft level and slots and the power score read them there.
TEST_F(LoginInitLoopback, TheStoredSeasonCountersReachThePlayerMapAtLogin) {
  LogicWorld::In(*world.server, [&] {
    bool isNew = false;
    auto record = world.hub->LoadOrCreateCharacterData("ann_s1", isNew);
    ASSERT_TRUE(record);
    record->craftNumber = 7;
    record->chestNumber = 3;
    record->killMobNumber = 11;
    record->killPlayerNumber = 5;
    world.hub->SaveCharacterData(*record);
  });
  Client& c = LogInAndInitialise("ann");
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  const struct {
    const char* name;
    int32_t (CharacterBehavior::*get)() const;
    int32_t stored;
  } counters[] = {{"crafts", &CharacterBehavior::GetCraftNumber, 7},
                  {"chests", &CharacterBehavior::GetChestNumber, 3},
                  {"mob kills", &CharacterBehavior::GetKillMobNumber, 11},
                  {"player kills", &CharacterBehavior::GetKillPlayerNumber, 5}};
  PlayerBehavior* onServer = LogicWorld::In(*world.server, [&]() -> PlayerBehavior* {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
      if (PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr) return player;
    }
    return nullptr;
  });
  ASSERT_TRUE(onServer);
  for (const auto& counter : counters) {
    EXPECT_EQ(LogicWorld::In(*world.server, [&] { return (onServer->*counter.get)(); }), counter.stored)
        << counter.name << " on the server";
    EXPECT_EQ(LogicWorld::In(*c.context, [&] { return (local->*counter.get)(); }), counter.stored)
        << counter.name << " on the client";
  }
}

// A character's health is not kept between sessions; it begins each one full, at what its worn
// items give, on the server and on the client: not at the component's default of 100, which the
// first hit would have cut to the real maximum.
TEST_F(LoginInitLoopback, ACharacterBeginsItsSessionAtTheFullHealthItsItemsGive) {
  const struct {
    const char* user;
    float capHealth;  // the Health stat the starter cap's card gives (rolled in a one-value range)
    int32_t expected;
  } cases[] = {{"ann", 35, 35}, {"bob", 180, 180}, {"cid", 0, 10}};
  for (const auto& c : cases) {
    LogicWorld::In(*world.server, [&] {
      auto& data = BM::DataHolder::Instance();
      while (data.GetDataCount<BM::Card>() <= 64) data.AddData<BM::Card>();
      auto health = std::make_shared<BM::Stat>();
      health->statType = BM::StatType::Health;
      health->minValue = c.capHealth;
      health->maxValue = c.capHealth;
      auto cap = data.GetData<BM::Card>(28);
      cap->equipmentType = BM::EquipmentType::Helmet;
      cap->stats = {health};
    });
    Client& client = LogInAndInitialise(c.user);
    PlayerBehavior* local = LoginWorld::LocalPlayer(client);
    ASSERT_TRUE(local) << c.user;
    const std::string account = std::string(c.user) + "_s1";
    PlayerBehavior* onServer = LogicWorld::In(*world.server, [&]() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
        PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->userName.Value().str() == account) return player;
      }
      return nullptr;
    });
    ASSERT_TRUE(onServer) << c.user;
    const auto health = [](const PlayerBehavior* p) { return static_cast<int32_t>(p->GetHealth()); };
    EXPECT_EQ(LogicWorld::In(*world.server, [&] { return health(onServer); }), c.expected) << c.user;
    EXPECT_EQ(LogicWorld::In(*world.server, [&] { return onServer->GetMaxHealth(); }), c.expected) << c.user;
    world.TickUntil([&] { return LogicWorld::In(*client.context, [&] { return health(local); }) == c.expected; }, 60);
    EXPECT_EQ(LogicWorld::In(*client.context, [&] { return health(local); }), c.expected) << c.user << " on the client";
  }
}

// A new character begins in the beginner land only where the world has one; elsewhere it is told
// the land it stands in, or its whole first session would hide the world chat and the quests.
TEST_F(LoginInitLoopback, ANewCharacterIsToldTheBeginnerLandOnlyWhereTheWorldHasOne) {
  const struct {
    const char* user;
    std::string land;
    bool beginner;
  } cases[] = {{"ann", "Field", false}, {"bob", std::string(WorldManager::BEGINNER_LAND_NAME), true}};
  for (const auto& c : cases) {
    LogicWorld::In(*world.server, [&] {
      WorldManager* lands = WorldManager::Instance();
      lands->SetDefaultWorldConfig(world_test::World({world_test::Land(c.land, {0, 0}, 10, 30, 30, 20, 10)}));
      lands->InitializeMapData(false, 4);
    });
    Client& client = LogInAndInitialise(c.user);
    PlayerBehavior* local = LoginWorld::LocalPlayer(client);
    ASSERT_TRUE(local) << c.user;
    EXPECT_EQ(LogicWorld::In(*client.context, [&] { return local->LocalPlayer().IsInBeginnerLand(); }), c.beginner)
        << c.user << " in a world of " << c.land;
  }
}

TEST_F(LoginInitLoopback, TheServerKeepsTheConnectionsAddressNotTheOneTheClientReports) {
  Client& c = LogInAndInitialise("ann");
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  LogicWorld::In(*c.context, [&] { local->RequestSendIpAddress("203.0.113.9"); });
  world.Tick(5);
  std::vector<std::pair<std::string, std::string>> kept;  // connection address, the player's address
  LogicWorld::In(*world.server, [&] {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
      PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
      if (player) kept.emplace_back(connection->address(), player->ipAddress.str());
    }
  });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].second, kept[0].first);
  EXPECT_NE(kept[0].second, "203.0.113.9");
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

}  // namespace login_init_loopback_test
