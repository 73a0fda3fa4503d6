// Server transfer against a real server with its hub over the loopback transport: quick-login
// accounts, a move asked from outside the ship land, destinations outside the server's own transfer
// list and servers its store cannot reach are refused, a transfer the store fails takes nothing, and one it carries out moves the
// character with the price taken, then routes the client away without reloading its UI.
#include <gtest/gtest.h>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/records/CharacterData.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace server_transfer_test {

using namespace login_test;
using BM::AccountInfo;
using BM::LoginType;
using AccountState = BM::AccountInfo::AccountState;

// The key under which the hub holds the records of the player who logs in as "ann" on server s1.
// Records seeded under another key would not belong to that login.
constexpr const char* kAccount = "ann_s1";
// The starting balance. Tests compare against it to see whether the price was taken, so it has to
// cover that price.
constexpr int32_t kTokens = 1000;
// Both coordinates are exact in binary floating point, so a later test can compare them for
// equality after the hand-over.
constexpr platform::Vector2 kHarbour{404.5f, 397.25f};  // in the ship land

// Builds the player object for both the server and the client, so the two sides have the same
// components.
platform::GameObject* MakePlayer() {
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  return go;
}

// The asset id is derived from the name, and both sides use this same template, so they agree on
// which object to spawn.
platform::SpawnTemplate PlayerTemplate() {
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakePlayer};
}

// A file store that answers as a store shared with "s2" would, so that the hand-over is reached;
// the move itself fails, as the file store's does.
class StoreSharedWithS2 : public KDR::Persistence::LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  // Only s2 counts as reachable. This is the store's answer alone; the server's transfer list is a
  // separate condition.
  bool CanTransferTo(std::string_view target) override { return target == "s2"; }
  // Answers before it returns, so no tick is needed between the question and the answer.
  void CanTransferToLater(std::string_view target, std::function<void(bool, bool)> done) override {
    done(CanTransferTo(target), false);
  }
};

// One that moves: it keeps what it was handed and answers moved, at once or when released.
class MovingStore : public StoreSharedWithS2 {
 public:
  using StoreSharedWithS2::StoreSharedWithS2;
  // The records are kept before any answer is given, so a test can inspect them even while the
  // answer is held back. With hold set, the transfer stays open until the test calls the kept
  // callback.
  void TransferCharacter(KDR::Persistence::CharacterTransfer transfer,
                         std::function<void(bool, const std::string&)> done) override {
    moved = std::move(transfer);
    if (hold)
      held = std::move(done);
    else
      done(true, {});
  }
  // Empty until the server hands a character over, so tests also read it as a sign of whether that
  // happened.
  std::optional<KDR::Persistence::CharacterTransfer> moved;
  // Must be set before the move is asked for; otherwise the store has already answered.
  bool hold = false;
  // To be called inside the server's context, since the rest of the transfer runs within that
  // call.
  std::function<void(bool, const std::string&)> held;
};

// One server, s1, with a character and a wallet already in its hub, and a client that logs in to
// them. A test picks its store first, then calls Join and Move, ticks the world until a notice or
// a drop arrives, and compares the records. State of the server or of a client is reached through
// LogicWorld::In with that side's context, because calls such as NetworkClient::localPlayer() take
// no argument that says whose state is meant.
class ServerTransfer : public ::testing::Test {
 protected:
  // Replaces the store on the same data folder. The fixture's pointer keeps the store alive, so
  // the returned reference stays good for the whole test.
  MovingStore& UseMovingStore() {
    LogicWorld::In(*world.server, [&] {
      movingStore = UseFileStore<MovingStore>(world.servers.front()->context->DataFolder());
      world.store = movingStore;
    });
    return *movingStore;
  }
  // For the case in which the destination is reachable but the move itself then fails.
  void ShareStoreWithS2() {
    LogicWorld::In(*world.server, [&] {
      world.store = UseFileStore<StoreSharedWithS2>(world.servers.front()->context->DataFolder());
    });
  }

  // Prefab, server list, records and land are all set up before StartServer, so the server finds
  // them in place when it begins.
  ServerTransfer() : world("loopback") {
    LogicWorld::In(*world.server, [&] {
      world.serverNetwork->playerPrefab = PlayerTemplate();
      auto& data = BM::DataHolder::Instance();
      // s1 is the server under test, s2 the one valid destination, and s3 a listed server that a
      // move must not reach.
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
      // A marker: a refused or failed move must leave "s0" here, while a completed one hands over
      // "s1".
      character->lastServer = "s0";
      // The hub shares this object with the fixture, so a test sees what the server does to the
      // record through its own pointer.
      world.hub->characterDatas[kAccount] = character;
      wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAccount;
      wallet->token = kTokens;
      world.hub->walletDatas[kAccount] = wallet;
      // The ship land round the harbour, where the move is asked for; no land elsewhere.
      const platform::Vector2Int centre{static_cast<int>(kHarbour.x), static_cast<int>(kHarbour.y)};
      // The centre is the harbour cut to whole numbers, (404, 397), so the harbour itself lies
      // less than one unit from it on each axis.
      WorldManager::Instance()->GenerateNewLand(world_test::Land("ShipLand", centre, 4, 8, 8, 8, 4), centre, false, 1);
    });
    world.StartServer();
  }

  // Logged in and standing in the ship land, where its window offers the move.
  Client& Join() {
    // The client gets its prefab before it logs in, as it needs the template to spawn its player.
    Client& c = world.AddClient();
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = PlayerTemplate(); });
    world.Login(c, "ann", "secret", LoginType::Register);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // login that times out is therefore reported, but the test runs on.
    EXPECT_TRUE(world.TickUntil([&] {
      PlayerBehavior* p = Local(c);
      return p && p->GetApiToken() != 0;
    }));
    StandAt(kHarbour, true);
    return c;
  }
  PlayerBehavior* ServerPlayer() {
    // Gives null when the account is not online as well as when the online player is of another
    // type.
    return LogicWorld::In(*world.server,
                          [&] { return dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(kAccount)); });
  }
  // Puts the player at `at` once its character has loaded, and waits until the server counts it in
  // the ship land or out of it.
  void StandAt(platform::Vector2 at, bool inShipLand) {
    PlayerBehavior* player = ServerPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*world.server, [&] { return player->IsDataInitialized(); });
    })) << "its character loaded";
    LogicWorld::In(*world.server, [&] {
      // Only x and y change; the player keeps its height.
      player->transform().SetPosition({at.x, at.y, player->transform().position().z});
      player->UpdateLandData(false);
    });
    // The land is polled and not checked at once, so the server may take some ticks to count the
    // player in or out.
    ASSERT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*world.server, [&] { return player->IsInLand("ShipLand") == inShipLand; }); }));
  }
  static PlayerBehavior* Local(Client& c) {
    // Null until the local player has spawned, which is why Join polls it.
    return LogicWorld::In(*c.context, []() -> PlayerBehavior* {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  std::shared_ptr<AccountInfo> Account() {
    // Gives the hub's own account object, so a test can also change the account through it.
    return LogicWorld::In(*world.server, [&] { return world.hub->GetAccountInfo(kAccount); });
  }
  void Move(Client& c, const std::string& target) {
    // Only asks. The server's answer needs ticks, so callers wait for a notice or a drop
    // afterwards. Join must have run, since the local player is used without a null check.
    LogicWorld::In(*c.context, [&] { Local(c)->RequestMoveServer(target, false); });
  }
  bool Notified(Client& c) {
    // True as soon as any notice is there, including an old one, so a test that asks twice has to
    // clear the list in between.
    return world.TickUntil([&] { return !c.notices->notices.empty(); }, 300);
  }

  // Declared before the world, so it is built first and destroyed last and is there for the
  // world's whole life.
  platform::LogCapture log;
  LoginWorld world;
  std::shared_ptr<BM::CharacterData> character;
  std::shared_ptr<BM::WalletData> wallet;
  // Null unless the test called UseMovingStore.
  std::shared_ptr<MovingStore> movingStore;
};

TEST_F(ServerTransfer, TheListOffersOnlyTheServersThatTakeTransfers) {
  Client& c = Join();
  std::vector<std::string> ids;
  // Zero stands for no answer yet, so the request id used below must not be zero.
  int32_t answered = 0;
  LogicWorld::In(*c.context, [&] {
    Local(c)->TransferServerListReceived.Subscribe(
        [&](int32_t requestId, std::shared_ptr<BM::TransferServerListSnapshot> snapshot) {
          // Set even when the snapshot is null, so an empty answer ends the wait and fails on the
          // list instead of timing out.
          answered = requestId;
          if (snapshot)
            for (const auto& option : snapshot->destinations) ids.push_back(option.serverId.str());
        });
    EXPECT_TRUE(Local(c)->RequestTransferServerList(7));
  });
  ASSERT_TRUE(world.TickUntil([&] { return answered != 0; }));
  EXPECT_EQ(answered, 7);
  // s1 is the server itself and s3 takes no one in, which leaves s2.
  EXPECT_EQ(ids, std::vector<std::string>{"s2"});
}

TEST_F(ServerTransfer, AQuickLoginAccountIsRefusedOnBothSides) {
  Client& c = Join();
  LogicWorld::In(*c.context, [&] { c.session->authenticateMethod = BM::AuthenticateMethod::QuickLogin; });
  Move(c, "s2");
  // No tick has run since Move, so this notice can only come from the client's own check.
  EXPECT_EQ(c.notices->notices, std::vector<std::string>{"d1095"}) << "refused before anything is sent";

  // A client that says otherwise is refused by the server, which knows how the account logs in.
  LogicWorld::In(*c.context, [&] { c.session->authenticateMethod = BM::AuthenticateMethod::Corvane; });
  // Changes the server's record while the client claims another method, so the refusal has to rest
  // on what the server knows.
  Account()->authenticateMethod = BM::AuthenticateMethod::QuickLogin;
  // Without this, the first notice would satisfy the wait below before the server has answered.
  c.notices->notices.clear();
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  EXPECT_TRUE(world.admin->transferTasks.empty());
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(wallet->token, kTokens);
}

TEST_F(ServerTransfer, ADestinationOutsideTheTransferListIsRefused) {
  Client& c = Join();
  // In turn: a listed server that accepts no transfers, a name that is not in the list, and the
  // server the player is already on.
  for (const char* target : {"s3", "elsewhere", "s1"}) {
    // Cleared in each round, so that each destination has to bring its own notice.
    c.notices->notices.clear();
    Move(c, target);
    ASSERT_TRUE(Notified(c)) << target;
  }
  EXPECT_TRUE(world.admin->transferTasks.empty());
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(character->lastServer, "s0");
}

// Uses the world's default store, which cannot reach s2 although the transfer list allows it. The
// refusal must come before the account, the character or the wallet is touched.
TEST_F(ServerTransfer, OnAStoreOfItsOwnATransferIsRefusedBeforeAnythingChanges) {
  Client& c = Join();
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  EXPECT_TRUE(world.admin->transferTasks.empty());
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(character->lastServer, "s0");
  EXPECT_EQ(wallet->token, kTokens);
  EXPECT_TRUE(log.Contains("ann_s1 cannot transfer to s2: that server cannot take characters from here"));
  // Gives a late disconnect time to show before the connection is checked.
  world.Tick(30);
  EXPECT_TRUE(LogicWorld::In(*c.context, [] { return platform::NetworkClient::isConnected(); }))
      << "the player plays on";
}

TEST_F(ServerTransfer, ATransferTheStoreFailsTakesNothingAndTellsThePlayerWhy) {
  // The store now says that s2 can be reached, so the request passes that check and fails only in
  // the move that this store inherits.
  ShareStoreWithS2();
  Client& c = Join();
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  // The store's own error text reaches the player.
  EXPECT_EQ(c.notices->notices.back(), "each server keeps its records in a folder of its own");
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(character->lastServer, "s0");
  EXPECT_EQ(wallet->token, kTokens);
  // Compares pointers: the hub must still hold the very same record, not a copy put back after the
  // failure.
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(kAccount) == character; }));
  EXPECT_TRUE(log.Contains("[TaskCreatedFail] ann_s1 - Last server is: s0"));
  EXPECT_FALSE(LogicWorld::In(*world.server, [&] { return world.hub->IsTransferring(kAccount); }));
}

TEST_F(ServerTransfer, ACarriedOutTransferMovesTheCharacterChargedThenRoutesTheClientAwayWithoutAReload) {
  // The store has to be in place before the client joins and asks.
  MovingStore& store = UseMovingStore();
  Client& c = Join();
  Move(c, "s2");
  // The drop comes at the end of the transfer, so the records handed to the store can be read once
  // it has happened.
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_TRUE(store.moved);
  const KDR::Persistence::CharacterTransfer& moved = *store.moved;
  EXPECT_EQ(moved.targetServer, "s2");
  ASSERT_TRUE(moved.character && moved.wallet && moved.account);
  EXPECT_EQ(moved.character->currentServer, "s2");
  EXPECT_EQ(moved.character->lastServer, "s1") << "the server it left";
  EXPECT_LT(moved.wallet->token, kTokens) << "the price is taken on the way";
  EXPECT_EQ(moved.account->currentServer, "s2");
  EXPECT_EQ(moved.account->accountState, AccountState::Active);
  ASSERT_EQ(moved.transactions.size(), 1u);
  // The single transaction records exactly what left the wallet. If 900 of the 1000 tokens
  // remained, it would have to say 100.
  EXPECT_EQ(moved.transactions[0]->token, kTokens - moved.wallet->token);
  // The charge is made on the wallet that is handed over, a different object from the one seeded
  // here, so a failure has nothing to pay back.
  EXPECT_EQ(wallet->token, kTokens) << "this server's records were never charged";
  LogicWorld::In(*world.server, [&] {
    // Character and wallet leave the hub, but the account stays and points at s2.
    EXPECT_EQ(world.hub->GetCharacterData(kAccount), nullptr) << "no more here";
    EXPECT_EQ(world.hub->GetWalletData(kAccount), nullptr);
    EXPECT_EQ(world.hub->GetAccountInfo(kAccount)->currentServer, "s2");
  });
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
  EXPECT_FALSE(LogicWorld::In(*c.context, [] { return UIManager::instance()->IsReloading(); }));
  // Polled, because the transferring mark may outlast the client's drop by some ticks.
  EXPECT_TRUE(world.TickUntil([&] {
    return !LogicWorld::In(*world.server, [&] { return world.hub->IsTransferring(kAccount); });
  })) << "its session here is over";
}

TEST_F(ServerTransfer, TheCharacterArrivesWhereItStoodWhenItLeftNotWhereItsLastSessionEnded) {
  MovingStore& store = UseMovingStore();
  Client& c = Join();
  LogicWorld::In(*world.server, [&] {
    // Set after Join, so the stored position differs from where the live player stands. Handing
    // over the record as it is would give -400 and 0 instead of 404.5 and 397.25.
    character->posX = -400;  // its last session here ended in the beginner land
    character->posY = 0;
  });
  Move(c, "s2");
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_TRUE(store.moved && store.moved->character);
  EXPECT_EQ(store.moved->character->posX, kHarbour.x);
  EXPECT_EQ(store.moved->character->posY, kHarbour.y);
}

TEST_F(ServerTransfer, AMoveAskedFromOutsideTheShipLandIsRefusedAndChangesNothing) {
  MovingStore& store = UseMovingStore();
  Client& c = Join();
  // Join leaves the player at the harbour, so it has to be taken out of the land first.
  StandAt({0, 0}, false);
  Move(c, "s2");
  ASSERT_TRUE(Notified(c));
  EXPECT_FALSE(store.moved) << "nothing handed over";
  EXPECT_TRUE(log.Contains("ann_s1 asked to transfer from outside the ship land"));
  EXPECT_EQ(Account()->accountState, AccountState::Active);
  EXPECT_EQ(Account()->currentServer, "s1");
  EXPECT_EQ(character->lastServer, "s0");
  EXPECT_EQ(wallet->token, kTokens);
  EXPECT_FALSE(LogicWorld::In(*world.server, [&] { return world.hub->IsTransferring(kAccount); }));
  world.Tick(30);
  EXPECT_TRUE(LogicWorld::In(*c.context, [] { return platform::NetworkClient::isConnected(); }))
      << "the player plays on";
  // From the ship land the same player moves.
  StandAt(kHarbour, true);
  // The counterpart to the refusal: same player, same session and same destination, with only the
  // position changed. It also shows that the refused request left nothing behind that blocks a
  // later one.
  Move(c, "s2");
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_TRUE(store.moved);
}

TEST_F(ServerTransfer, ThePlayersScoresGoWithItAndLeaveTheBoardsHere) {
  MovingStore& store = UseMovingStore();
  Client& c = Join();
  LogicWorld::In(*world.server, [&] {
    // Two players on the same board, so the test can tell removing one player's score from
    // clearing the board.
    world.hub->UpdateLeaderboard(7, kAccount, 42);
    world.hub->UpdateLeaderboard(7, "bob_s1", 9);
  });
  Move(c, "s2");
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_TRUE(store.moved);
  // Only the moving player's score may go along; the other entry would make this 2.
  ASSERT_EQ(store.moved->scores.size(), 1u);
  EXPECT_EQ(store.moved->scores[0]->username, kAccount);
  EXPECT_EQ(store.moved->scores[0]->gameEvent, 7);
  EXPECT_EQ(store.moved->scores[0]->score, 42);
  LogicWorld::In(*world.server, [&] {
    // ScoreOf gives -1 for a player who is not on the board, which keeps that case apart from a
    // score of 0.
    EXPECT_EQ(ScoreOf(*world.hub, 7, kAccount), -1) << "no more ranked here";
    EXPECT_EQ(ScoreOf(*world.hub, 7, "bob_s1"), 9);
  });
}

TEST_F(ServerTransfer, TheNoticeThatTheAccountMovedEndsTheSessionHere) {
  Client& c = Join();
  LogicWorld::In(*world.server, [&] {
    PlayerBehavior* player = nullptr;
    // Searches inside the server's context, so it finds the server's player object and not the
    // client's copy of it.
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->GetUserName() == kAccount) player = p;
    // Inside a lambda this leaves only the lambda. The notice is then not given, and the wait for
    // the drop below fails as well.
    ASSERT_NE(player, nullptr);
    player->OnNotifyTransferCompleted();
  });
  ASSERT_TRUE(world.Dropped(c));
  ASSERT_FALSE(c.disconnects.empty());
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::RouteServer);
  EXPECT_TRUE(log.Contains("[PlayerBehavior] " + std::string(kAccount) +
                           " has moved to another server; the session here ends"));
}

TEST_F(ServerTransfer, WhileTheStoreMovesItThePlayersCommandsAreRefusedAndOneWhoLeavesStillMoves) {
  MovingStore& store = UseMovingStore();
  // Keeps the transfer open, so that the test can act between the hand-over and the store's
  // answer.
  store.hold = true;
  Client& c = Join();
  Move(c, "s2");
  // A kept callback shows that the server has handed the character over and is now waiting.
  ASSERT_TRUE(world.TickUntil([&] { return static_cast<bool>(store.held); }));
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] { return world.hub->IsTransferring(kAccount); }));
  // A second request during the open transfer. It must be refused and must not start another
  // hand-over.
  Move(c, "s2");
  world.Tick(10);
  EXPECT_TRUE(log.Contains("CmdMoveServer refused: ann_s1 is moving to another server"));
  // The player leaves by its own choice while the store is still at work.
  LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
  ASSERT_TRUE(world.Dropped(c));
  // Lets the server deal with the departure first, so the store's answer arrives for a player who
  // is no longer online.
  world.Tick(10);
  LogicWorld::In(*world.server, [&] {
    // The checks follow with no tick in between: with the player gone, the answer itself must both
    // remove the character and end the transferring state.
    store.held(true, {});
    EXPECT_EQ(world.hub->GetCharacterData(kAccount), nullptr);
    EXPECT_FALSE(world.hub->IsTransferring(kAccount));
  });
}

}  // namespace server_transfer_test
