// Two game servers on one PostgreSQL database (the program's throwaway cluster), a client between
// them over the loopback transport: a player moves its character from the one to the other through
// the transfer command, the price taken, then logs in where it left, is routed to its new server and
// plays there with everything it had, its unclaimed mails and their attachments too; the server it
// left holds none of it.
#include <gtest/gtest.h>

#include "characters/PlayerBehavior.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/PostgresDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/records/CharacterData.h"
#include "data/records/LoginValidationResult.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "data/testing/PostgresTestCluster.h"
#include "events/ClientManagerPorts.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/ServerMailManager.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace server_transfer_database_test {

using namespace login_test;
using BM::LoginType;
using KDR::Persistence::testing::PostgresTestCluster;

constexpr const char* kAccount = "ann_s1";
constexpr int32_t kTokens = 5000;
constexpr platform::Vector2 kHarbour{404.5f, 397.25f};

class TransferOnOneDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    PostgresTestCluster& cluster = PostgresTestCluster::Shared();
    if (!cluster.Running()) GTEST_SKIP() << cluster.Error();
    url_ = cluster.NewDatabase();
    world_ = std::make_unique<LoginWorld>("loopback");
    OnDatabase(*world_->servers.front());
    world_->StartServer();
    OnDatabase(world_->AddServer("s2"));
  }
  // The server keeps its records on the shared database, and knows both servers.
  void OnDatabase(Server& s) {
    LogicWorld::In(*s.context, [&] {
      KDR::Persistence::PostgresDataStorage::Options options;
      options.url = url_;
      options.server = s.hub->serverConfig->serverIndex.str();
      options.secretIterations = 1;
      KDR::Persistence::AdapterStorage::ResetSingleton(
          std::make_shared<KDR::Persistence::PostgresDataStorage>(std::move(options)));
      auto& data = BM::DataHolder::Instance();
      for (const char* id : {"s1", "s2"}) {
        auto server = data.AddData<BM::ServerInfo>();
        server->ServerId = id;
        server->ServerName = std::string("Server ") + id;
        server->isAvailable = true;
        server->AllowTransfer = true;
        server->AllowTransferIn = true;
      }
      platform::GameObject::Create("ServerMailManager")->AddComponent<ServerMailManager>();
      // The ship land round the harbour, where the move is asked for.
      const platform::Vector2Int centre{static_cast<int>(kHarbour.x), static_cast<int>(kHarbour.y)};
      WorldManager::Instance()->GenerateNewLand(world_test::Land("ShipLand", centre, 4, 8, 8, 8, 4), centre, false, 1);
    });
  }
  // The ids and titles of the user's mails on server i; empty when it holds none.
  std::vector<std::string> Mails(int i, const std::string& user) {
    return LogicWorld::In(Context(i), [&] {
      std::vector<std::string> out;
      if (const auto* list = ServerMailManager::Instance()->GetPlayerMails(user))
        for (const auto& mail : *list) out.push_back(mail->title.str());
      return out;
    });
  }
  BattleManager& Hub(int i) { return *world_->servers[static_cast<std::size_t>(i)]->hub; }
  ScratchContext& Context(int i) { return *world_->servers[static_cast<std::size_t>(i)]->context; }

  std::string url_;
  std::unique_ptr<LoginWorld> world_;
  platform::LogCapture log_;
};

TEST_F(TransferOnOneDatabase, TheCharacterMovesWholeWithThePriceTakenAndItsNextLoginIsRoutedThere) {
  LoginWorld& world = *world_;
  Client& c = world.AddClient();
  world.Login(c, "ann", "secret", LoginType::Register);
  ASSERT_TRUE(world.JoinedAs(c, kAccount));
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(Context(0), [&] { return Hub(0).GetCharacterData(kAccount) != nullptr; }); }));
  LogicWorld::In(Context(0), [&] {
    auto character = Hub(0).GetCharacterData(kAccount);
    character->gold = 77;
    Hub(0).SaveCharacterData(*character);
    auto wallet = Hub(0).GetOrCreateWalletData(kAccount);
    wallet->token = kTokens;
    Hub(0).SaveWalletData(*wallet);
    Hub(0).CreateMail({kAccount}, R"([{"itemClass":4,"itemId":1,"number":50,"rareType":0,"level":0}])", "System",
                      "Gift", "For the road");
    Hub(0).CreateMail({"bob_s1"}, "[]", "System", "Other", "Not for ann");
    Hub(0).UpdateLeaderboard(7, kAccount, 42);
    Hub(0).UpdateLeaderboard(7, "bob_s1", 9);
    // It leaves from where it stands, not from where its record last put it.
    auto* player = dynamic_cast<PlayerBehavior*>(Hub(0).GetOnlinePlayer(kAccount));
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition({kHarbour.x, kHarbour.y, player->transform().position().z});
    player->UpdateLandData(false);
  });
  world.Tick(120);
  ASSERT_EQ(Mails(0, kAccount), std::vector<std::string>{"Gift"});

  LogicWorld::In(*c.context, [&] { LoginWorld::LocalPlayer(c)->RequestMoveServer("s2", false); });
  // Told that the move is done, the client follows the route to the new server and logs in there.
  const auto onS2 = [&] {
    return LogicWorld::In(Context(1), [&] { return Hub(1).GetOnlinePlayer(kAccount) != nullptr; });
  };
  ASSERT_TRUE(world.TickUntil(onS2)) << "routed to s2 and joined there";
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
  EXPECT_TRUE(LogicWorld::In(Context(0), [&] { return Hub(0).GetCharacterData(kAccount) == nullptr; }))
      << "the server it left holds none of it";
  EXPECT_TRUE(Mails(0, kAccount).empty());
  EXPECT_EQ(Mails(0, "bob_s1"), std::vector<std::string>{"Other"});
  LogicWorld::In(Context(0), [&] {
    EXPECT_EQ(ScoreOf(Hub(0), 7, kAccount), -1) << "its score went with it";
    EXPECT_EQ(ScoreOf(Hub(0), 7, "bob_s1"), 9);
  });

  // A later login goes to the new server too.
  LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_TRUE(world.TickUntil([&] { return !onS2(); }));
  world.Login(c, "ann", "secret");
  ASSERT_TRUE(world.TickUntil(onS2)) << "joined on s2";
  ASSERT_TRUE(world.JoinedAs(c, kAccount));
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(Context(1), [&] { return Hub(1).GetCharacterData(kAccount) != nullptr; });
  })) << "its character asked for there";
  LogicWorld::In(Context(1), [&] {
    auto character = Hub(1).GetCharacterData(kAccount);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->gold, 77);
    EXPECT_EQ(character->currentServer, "s2");
    EXPECT_EQ(character->lastServer, "s1");
    auto wallet = Hub(1).GetWalletData(kAccount);
    ASSERT_NE(wallet, nullptr);
    EXPECT_LT(wallet->token, kTokens) << "the price was taken";
    EXPECT_GE(wallet->token, kTokens - 2000);
    const auto* mails = ServerMailManager::Instance()->GetPlayerMails(kAccount);
    ASSERT_NE(mails, nullptr) << "its mail came along";
    ASSERT_EQ(mails->size(), 1u);
    const auto& gift = (*mails)[0];
    EXPECT_EQ(gift->title, "Gift");
    EXPECT_EQ(gift->receiver, kAccount);
    EXPECT_EQ(gift->mailState, BM::MailState::New) << "still to be claimed there";
    ASSERT_EQ(gift->itemPacks.size(), 1u);
    EXPECT_EQ(gift->itemPacks[0]->number, 50);
    EXPECT_EQ(character->posX, kHarbour.x) << "it arrives where it left";
    EXPECT_EQ(character->posY, kHarbour.y);
    EXPECT_EQ(ScoreOf(Hub(1), 7, kAccount), 42) << "ranked there as it was here";
  });
  EXPECT_TRUE(LogicWorld::In(Context(0), [&] { return Hub(0).GetOnlinePlayer(kAccount) == nullptr; }));
}

// A server asks the database for an account it does not hold off its frame: the login's decision
// comes in a later frame, and is what the stored account makes it.
TEST_F(TransferOnOneDatabase, ALoginOfAnAccountTheServerDoesNotHoldIsDecidedFromTheDatabaseInALaterFrame) {
  LoginWorld& world = *world_;
  auto message = [](const std::string& user, LoginType type, const std::string& password = "right-digest") {
    BM::Login1Msg msg;
    msg.account = user + "_s1";
    msg.password = password;
    msg.version = "1.0.0";
    msg.platform = "Android";
    msg.originalServer = "s1";
    msg.devideId = "device-a";
    msg.loginType = type;
    msg.authenticateMethod = BM::AuthenticateMethod::Corvane;
    return msg;
  };
  for (const char* user : {"amy", "bob", "cat"})
    LogicWorld::In(Context(0), [&] {
      const BM::Login1Msg msg = message(user, LoginType::Register);
      ASSERT_NE(Hub(0).TryCreateRegisteredAccount(msg, KDR::Persistence::HashSecret(msg.password.str(), 1), "10.0.0.5"),
                nullptr);
    });
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(
        Context(1), [&] { return KDR::Persistence::AdapterStorage::singleton().GetAccount("cat_s1") != nullptr; });
  })) << "stored by s1";

  struct Case {
    const char* user;
    LoginType type;
    const char* password;
    bool success, redirect;
    const char* reason;
  };
  const Case cases[] = {
      {"amy", LoginType::Login, "right-digest", false, true, "AccountOnOtherServer"},
      {"bob", LoginType::Login, "wrong-digest", false, false, "WrongPassword"},
      {"cat", LoginType::Register, "right-digest", false, false, "AccountExists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    auto answer = std::make_shared<std::optional<BM::LoginValidationResult>>();
    LogicWorld::In(Context(1), [&] {
      Hub(1).ValidateLoginOrRegister(message(c.user, c.type, c.password), "10.0.0.6",
                                     [answer](const BM::LoginValidationResult& r) { *answer = r; });
    });
    EXPECT_FALSE(*answer) << "not decided on the frame that asked";
    ASSERT_TRUE(world.TickUntil([&] { return answer->has_value(); }));
    EXPECT_EQ((*answer)->Success, c.success);
    EXPECT_EQ((*answer)->Redirect, c.redirect);
    if (c.redirect) {
      EXPECT_EQ((*answer)->RedirectServer, "s1");
    }
    EXPECT_EQ((*answer)->LogReason, c.reason);
  }
}

// A friend request to a player the server does not hold, and a rename against the names stored,
// ask the database off the frame and go on with its answer; one it cannot answer refuses.
TEST_F(TransferOnOneDatabase, AFriendRequestAndARenameAskTheDatabaseOffTheFrameAndGoOnWithItsAnswer) {
  LoginWorld& world = *world_;
  Client& c = world.AddClient();
  world.Login(c, "ann", "secret", LoginType::Register);
  ASSERT_TRUE(world.JoinedAs(c, kAccount));
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken() != 0; }) &&
           LogicWorld::In(Context(0), [&] { return Hub(0).GetCharacterData(kAccount) != nullptr; });
  }));
  // Bob is stored on the database for s1; s1 holds nothing of him.
  LogicWorld::In(Context(0), [&] {
    auto bob = AddCharacter(Hub(0), "bob_s1", Hub(0).serverConfig->seasonId);
    bob->characterName = "bobby";
    Hub(0).SaveCharacterData(*bob);
  });
  world.Tick(120);
  LogicWorld::In(Context(0), [&] { Hub(0).characterDatas.erase("bob_s1"); });
  const auto token = [&] { return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken(); }); };
  const auto annName = [&] {
    return LogicWorld::In(Context(0), [&] { return Hub(0).GetCharacterData(kAccount)->characterName.str(); });
  };
  const std::string before = annName();

  LogicWorld::In(*c.context, [&] { ClientManagerPorts::LocalCharacter()->RequestAddFriend("bob_s1", token()); });
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(Context(0), [&] {
      auto bob = Hub(0).GetCharacterData("bob_s1");
      return bob && !bob->friendPendingIncoming.empty();
    });
  })) << "the stored player was read and invited";
  LogicWorld::In(Context(0), [&] {
    EXPECT_EQ(Hub(0).GetCharacterData("bob_s1")->characterName, "bobby") << "the stored one, not a new one";
    Hub(0).characterDatas.erase("bob_s1");
  });

  struct Case {
    const char* name;
    bool databaseAway;
    const char* after;  // the name once answered
  };
  const Case cases[] = {
      {"bobby", false, nullptr},  // taken by a character the server does not hold
      {"zed", true, nullptr},     // the database cannot say
      {"anna", false, "anna"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.databaseAway) PostgresTestCluster::Execute(url_, "ALTER TABLE game_records RENAME TO game_records_away");
    log_.Clear();
    LogicWorld::In(*c.context, [&] { LoginWorld::LocalPlayer(c)->RequestChangeName(k.name, "s1", token()); });
    ASSERT_TRUE(world.TickUntil(
        [&] { return annName() == k.name || log_.Contains("CmdChangeName from " + std::string(kAccount)); }));
    world.Tick(10);
    EXPECT_EQ(annName(), k.after ? std::string(k.after) : before);
    if (k.databaseAway) {
      EXPECT_TRUE(log_.Contains("the store could not be asked whether the name is taken"));
      PostgresTestCluster::Execute(url_, "ALTER TABLE game_records_away RENAME TO game_records");
    }
  }
}

}  // namespace server_transfer_database_test
