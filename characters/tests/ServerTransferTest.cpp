// Server transfer against a real server with its hub over the loopback transport: quick-login
// accounts and destinations outside the server's own transfer list are refused, a failed back-end
// task gives the account and the price back, and a completed one charges, then routes the client
// away without reloading its UI.
#include <gtest/gtest.h>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/records/CharacterData.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "server/tests/LoginTestWorld.h"

namespace server_transfer_test {

using namespace login_test;
using BM::AccountInfo;
using BM::LoginType;
using AccountState = BM::AccountInfo::AccountState;

constexpr const char* kAccount = "ann_s1";
constexpr int32_t kTokens = 1000;

platform::GameObject* MakePlayer() {
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  return go;
}

platform::SpawnTemplate PlayerTemplate() {
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakePlayer};
}

class ServerTransfer : public ::testing::Test {
 protected:
  ServerTransfer() : world("loopback") {
    LogicWorld::In(*world.server, [&] {
      world.serverNetwork->playerPrefab = PlayerTemplate();
      auto& data = BM::DataHolder::Instance();
      for (const char* id : {"s1", "s2", "s3"}) {
        auto server = data.AddData<BM::ServerInfo>();
        server->ServerId = id;
        server->ServerName = std::string("Server ") + id;
        server->isAvailable = true;
        server->AllowTransfer = true;
        server->AllowTransferIn = std::string(id) != "s3";  // s3 takes no one
      }
      character = std::make_shared<BM::CharacterData>();
      character->characterName = "Ann";
      character->currentServer = "s1";
      character->lastServer = "s0";
      world.hub->characterDatas[kAccount] = character;
      wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAccount;
      wallet->token = kTokens;
      world.hub->walletDatas[kAccount] = wallet;
    });
    world.StartServer();
  }

  Client& Join() {
    Client& c = world.AddClient();
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = PlayerTemplate(); });
    world.Login(c, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.TickUntil([&] {
      PlayerBehavior* p = Local(c);
      return p && p->GetApiToken() != 0;
    }));
    return c;
  }
  static PlayerBehavior* Local(Client& c) {
    return LogicWorld::In(*c.context, []() -> PlayerBehavior* {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  std::shared_ptr<AccountInfo> Account() {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetAccountInfo(kAccount); });
  }
  void Move(Client& c, const std::string& target) {
    LogicWorld::In(*c.context, [&] { Local(c)->RequestMoveServer(target, false); });
  }
  bool Notified(Client& c) {
    return world.TickUntil([&] { return !c.notices->notices.empty(); }, 300);
  }

  platform::LogCapture log;
  LoginWorld world;
  std::shared_ptr<BM::CharacterData> character;
  std::shared_ptr<BM::WalletData> wallet;
};

TEST_F(ServerTransfer, TheListOffersOnlyTheServersThatTakeTransfers) {
  Client& c = Join();
  std::vector<std::string> ids;
  int32_t answered = 0;
  LogicWorld::In(*c.context, [&] {
    Local(c)->TransferServerListReceived.Subscribe(
        [&](int32_t requestId, std::shared_ptr<BM::TransferServerListSnapshot> snapshot) {
          answered = requestId;
          if (snapshot)
            for (const auto& option : snapshot->destinations) ids.push_back(option.serverId.str());
        });
    EXPECT_TRUE(Local(c)->RequestTransferServerList(7));
  });
  ASSERT_TRUE(world.TickUntil([&] { return answered != 0; }));
  EXPECT_EQ(answered, 7);
  EXPECT_EQ(ids, std::vector<std::string>{"s2"});
}

TEST_F(ServerTransfer, AQuickLoginAccountIsRefusedOnBothSides) {
  Client& c = Join();
  LogicWorld::In(*c.context, [&] { c.session->authenticateMethod = BM::AuthenticateMethod::QuickLogin; });
  Move(c, "s2");
  EXPECT_EQ(c.notices->notices, std::vector<std::string>{"d1095"}) << "refused before anything is sent";

  // A client that says otherwise is refused by the server, which knows how the account logs in.
  LogicWorld::In(*c.context, [&] { c.session->authenticateMethod = BM::AuthenticateMethod::Corvane; });
  Account()->authenticateMethod = BM::AuthenticateMethod::QuickLogin;
  c.notices->notices.clear();
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  EXPECT_TRUE(world.admin->transferTasks.empty());
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(wallet->token, kTokens);
}

TEST_F(ServerTransfer, ADestinationOutsideTheTransferListIsRefused) {
  Client& c = Join();
  for (const char* target : {"s3", "elsewhere", "s1"}) {
    c.notices->notices.clear();
    Move(c, target);
    ASSERT_TRUE(Notified(c)) << target;
  }
  EXPECT_TRUE(world.admin->transferTasks.empty());
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(character->lastServer, "s0");
}

TEST_F(ServerTransfer, AFailedTaskRestoresTheAccountAndTakesNothing) {
  world.admin->failTransferTask = true;
  Client& c = Join();
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  EXPECT_EQ(c.notices->notices.back(), "task refused");
  EXPECT_EQ(world.admin->transferTasks, std::vector<std::string>{std::string(kAccount) + ":s1>s2"});
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(character->lastServer, "s0");
  EXPECT_EQ(wallet->token, kTokens) << "the price is charged only once the task exists";
  EXPECT_TRUE(log.Contains("[TaskCreatedFail] ann_s1 - Last server is: s0"));
}

TEST_F(ServerTransfer, ACompletedTransferChargesThenRoutesTheClientAwayWithoutAReload) {
  Client& c = Join();
  Move(c, "s2");
  ASSERT_TRUE(world.TickUntil([&] { return wallet->token < kTokens; }));
  EXPECT_EQ(Account()->accountState, AccountState::TRANSFER_PENDING);
  EXPECT_EQ(character->lastServer, "s1");
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
  EXPECT_FALSE(LogicWorld::In(*c.context, [] { return UIManager::instance()->IsReloading(); }));
}

TEST_F(ServerTransfer, TheNoticeThatTheAccountMovedEndsTheSessionHere) {
  Client& c = Join();
  LogicWorld::In(*world.server, [&] {
    PlayerBehavior* player = nullptr;
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->GetUserName() == kAccount) player = p;
    ASSERT_NE(player, nullptr);
    player->OnNotifyTransferCompleted();
  });
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
  EXPECT_TRUE(log.Contains("[PlayerBehavior] " + std::string(kAccount) +
                           " has moved to another server; the session here ends"));
}

TEST_F(ServerTransfer, APlayerWhoLeavesWhileTheTaskIsMadeIsStillCharged) {
  world.admin->holdTransferTask = true;
  Client& c = Join();
  Move(c, "s2");
  ASSERT_TRUE(world.TickUntil([&] { return static_cast<bool>(world.admin->heldTransferTask); }));
  LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
  ASSERT_TRUE(world.Dropped(c));
  world.Tick(10);
  LogicWorld::In(*world.server, [&] { world.admin->heldTransferTask(); });
  EXPECT_LT(wallet->token, kTokens) << "the task exists, so the price is taken";
  EXPECT_EQ(Account()->accountState, AccountState::TRANSFER_PENDING);
}

}  // namespace server_transfer_test
