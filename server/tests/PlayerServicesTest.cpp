// The player services on the server: teleports of connected and offline players, the session
// facade's online test, registration and logout, and costs checked and paid.
#include <gtest/gtest.h>

#include "characters/ports/ICharacterBuffs.h"
#include "characters/testing/NullCharacterBuffs.h"
#include "data/records/CharacterData.h"
#include "data/records/Stat.h"
#include "net/testing/NullCharacterBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/services/FinalWarManager.h"
#include "server/services/ServerPlayerServices.h"
#include "server/tests/ClanTestSupport.h"

namespace player_services_test {

using namespace clan_test;
using Mode = MovementService::TeleportMode;

// A connected player's object: it records the teleports asked of it.
class FakePlayer : public platform::NetworkBehaviour, public NullPlayerBehavior, public NullCharacterBehavior {
 public:
  std::string name = "alice";
  PlayerSessionState state = PlayerSessionState::None;
  DisconnectReason reason = DisconnectReason::Unknown;
  std::vector<std::string> moves;
  // What both teleport methods return, so a test can let the live object refuse a move.
  bool answer = true;

  void CmdRequestWorldConfig() override {}
  void TargetReceiveWorldConfig(std::shared_ptr<const BM::WorldConfig>) override {}
  std::string GetUserName() const override { return name; }
  PlayerSessionState playerSessionState() const override { return state; }
  DisconnectReason lastDisconnectReason() const override { return reason; }
  // State and reason are stored together, so a test can read back which step the session service
  // took and why.
  void SetSessionState(PlayerSessionState s, DisconnectReason r) override {
    state = s;
    reason = r;
  }
  // Writes the call as one line of text. The x position and the lock time come from std::to_string
  // with six decimals, so 2 becomes "2.000000", and an empty area leaves nothing after the slash.
  // The y position is not recorded.
  bool TeleportToLand(std::string_view land, std::string_view areaId, Vector2 pos, bool world, Mode mode, float lock,
                      bool keepAuto) override {
    moves.push_back("land " + std::string(land) + "/" + std::string(areaId) + " " + std::to_string(pos.x) +
                    (world ? " world" : " relative") + (mode == Mode::Arena ? " arena" : "") + " " +
                    std::to_string(lock) + (keepAuto ? " auto" : ""));
    return answer;
  }
  // Notes just whether a position was given, and does so before answering, so a refused move is
  // listed too.
  bool TeleportExitCurrentArea(std::optional<Vector2> pos, bool, Mode, float, bool) override {
    moves.push_back(pos ? "exit to" : "exit");
    return answer;
  }

  CharacterType characterType() const override { return CharacterType::Player; }
  int32_t mobId() const override { return 0; }
  std::string clanId() const override { return {}; }
  std::string landId() const override { return {}; }
  std::string GetTeamId() const override { return {}; }
  bool isActive() const override { return true; }
};

// Bob's stored record in the central land, a camp area in it, and an undead land beside it, on a
// running server.
class MovementTest : public ::testing::Test, public VillageWorld {
 protected:
  MovementTest() {
    // The second land is centred at (100, 0), so relative and absolute positions in it differ
    // clearly.
    undead = world->GenerateNewLand(world_test::Land("UndeadLand", {100, 0}, 2, 3, 3, 2, 2), {100, 0}, false, 5);
    // Camp is centred at (-20, -20) and reaches 5 to each side, so its x and y run from -25 to
    // -15.
    centre->CreateAreaController(false, platform::Str("Camp"), BM::RuntimeAreaType::Zone, 1, true, true, 0,
                                 Vector2(-20, -20), Vector2(5, 5), 0, BM::CombatZoneType::Safe, false, false, false);
    // Bob has a stored record but no player object, which makes him the offline player of these
    // tests.
    bob = server_test::AddCharacter(*hub, "bob", 5);
    bob->landId = "CenterLand";
    bob->clanId = "Raiders";
    manager = platform::GameObject::Create("NetworkManager")->AddComponent<platform::NetworkManager>();
    manager->transport = std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>());
    manager->port = 0;
    // Teleports are refused where no server runs, so the server is started before a test makes its
    // first move.
    EXPECT_TRUE(manager->StartServer());
    // Empties the queue of whatever the setup put there. What a test finds in it later comes from
    // its own moves.
    hub->saveCharacterDatas.Take();
  }
  // Runs before the base classes are torn down, so the server stops while the world it serves
  // still exists.
  ~MovementTest() override { manager->StopServer(); }
  Vector2 Where() const { return {bob->posX, bob->posY}; }

  std::shared_ptr<RuntimeLandData> undead;
  std::shared_ptr<BM::CharacterData> bob;
  platform::NetworkManager* manager = nullptr;
};

TEST_F(MovementTest, AnOfflinePlayerIsMovedIntoTheLandOrAreaAndSaved) {
  bob->lockAreaId = "Camp";
  // The last argument chooses the meaning of the position: false counts from the centre, so (1, 2)
  // in a land at (100, 0) gives (101, 2), and true takes it as a world position.
  ASSERT_TRUE(MovementService::TeleportToLand("bob", "UndeadLand", Vector2(1, 2), false));
  EXPECT_EQ(Where(), Vector2(101, 2)) << "relative to the land's centre";
  EXPECT_EQ(bob->landId.str(), "UndeadLand");
  EXPECT_TRUE(bob->lockAreaId.empty()) << "a land teleport clears the locked area";
  EXPECT_TRUE(hub->saveCharacterDatas.Contains(bob.get()));

  // The land lets x go no further than 34.5 here, so 500 ends at that edge while y keeps its 0.
  ASSERT_TRUE(MovementService::TeleportToLand("bob", "CenterLand", Vector2(500, 0), true));
  EXPECT_EQ(Where(), Vector2(34.5f, 0)) << "clamped into the land";
  // With an area named, the offset counts from the area's centre: -20 + 1 = -19 on both axes. The
  // area also becomes the locked one.
  ASSERT_TRUE(MovementService::TeleportToLand("bob", "CenterLand", "Camp", Vector2(1, 1), false));
  EXPECT_EQ(Where(), Vector2(-19, -19));
  EXPECT_EQ(bob->lockAreaId.str(), "Camp");
  // The move stays within the locked area, so (0, 0) is pulled back to Camp's nearest corner, -20
  // + 5 = -15.
  ASSERT_TRUE(MovementService::TeleportInCurrent("bob", Vector2(0, 0), true));
  EXPECT_EQ(Where(), Vector2(-15, -15)) << "kept inside the locked area";
  EXPECT_EQ(bob->lockAreaId.str(), "Camp");
  // Leaving without a position keeps the player where he is and just lifts the lock.
  ASSERT_TRUE(MovementService::TeleportExitCurrentArea("bob", std::nullopt, true));
  EXPECT_EQ(Where(), Vector2(-15, -15)) << "the stored position";
  EXPECT_TRUE(bob->lockAreaId.empty());
  // No land is named, so the area is looked up in the land of bob's record, which is still
  // CenterLand.
  ASSERT_TRUE(MovementService::TeleportToArea("bob", "Camp", Vector2(0, 0), false));
  EXPECT_EQ(Where(), Vector2(-20, -20));
  EXPECT_EQ(bob->lockAreaId.str(), "Camp");
}

TEST_F(MovementTest, AMoveThatCannotBeMadeChangesNothing) {
  // A marker value: a case that moved bob after all would overwrite it.
  bob->posX = 3;
  // The moves are stored as functions and run in the loop below, after bob's land has been
  // changed.
  const struct {
    const char* what;
    std::function<bool()> move;
  } cases[] = {
      {"an unknown land", [] { return MovementService::TeleportToLand("bob", "Nowhere", Vector2(), true); }},
      {"an empty land", [] { return MovementService::TeleportToLand("bob", "", Vector2(), true); }},
      {"an unknown area", [] { return MovementService::TeleportToLand("bob", "CenterLand", "Gate", Vector2(), true); }},
      {"an area of another land",
       [] { return MovementService::TeleportToArea("bob", "MAIN_VILLAGE_AREA", Vector2(), true); }},
      {"an empty area", [] { return MovementService::TeleportToArea("bob", "", Vector2(), true); }},
      {"an unknown player", [] { return MovementService::TeleportInCurrent("nobody", Vector2(), true); }},
  };
  bob->landId = "UndeadLand";
  // With this area removed from bob's land, the id can no longer be found there, and the lookup
  // must not reach into another land.
  undead->RemoveAreaController("MAIN_VILLAGE_AREA", true);
  for (const auto& c : cases) {
    EXPECT_FALSE(c.move()) << c.what;
    EXPECT_EQ(bob->posX, 3) << c.what;
  }
  // A refused move must not queue the record for saving either.
  EXPECT_TRUE(hub->saveCharacterDatas.empty());
}

TEST_F(MovementTest, ALockedAreaThatIsGoneIsKeptWhileTheMoveClampsIntoTheLand) {
  bob->lockAreaId = "Gone";
  // Without the area there is nothing to confine the move to, so the land's edge does it: -100
  // becomes -34.5 and y stays 3.
  ASSERT_TRUE(MovementService::TeleportInCurrent("bob", Vector2(-100, 3), true));
  EXPECT_EQ(Where(), Vector2(-34.5f, 3));
  EXPECT_EQ(bob->lockAreaId.str(), "Gone");
  // A relative move needs the area's centre as its origin, so it is refused instead of being
  // counted from the land.
  EXPECT_FALSE(MovementService::TeleportInCurrent("bob", Vector2(1, 1), false)) << "relative to an area that is gone";
}

TEST_F(MovementTest, AConnectedPlayerMovesThroughItsOwnObject) {
  auto* carol = platform::GameObject::Create("carol")->AddComponent<FakePlayer>();
  hub->RegisterPlayerBehavior("carol", carol);
  // Carol has a stored record as well, so a move that wrongly changed and queued it would be seen
  // in the last check.
  server_test::AddCharacter(*hub, "carol", 5);
  EXPECT_TRUE(MovementService::TeleportToLand("carol", "UndeadLand", Vector2(2, 0), true, Mode::Arena, 1.5f, true));
  // From here the object refuses, and the service must pass that refusal on to its caller.
  carol->answer = false;
  EXPECT_FALSE(MovementService::TeleportExitCurrentArea("carol", Vector2(1, 1), true));
  EXPECT_EQ(carol->moves, (std::vector<std::string>{"land UndeadLand/ 2.000000 world arena 1.500000 auto", "exit to"}));
  EXPECT_TRUE(hub->saveCharacterDatas.empty()) << "the stored record is the live object's to change";
}

// The buffs of the game's own player object: each load names the team of the record it was given.
class RecordedBuffs : public platform::Component, public NullCharacterBuffs {
 public:
  std::vector<std::string> loads;
  // BuffData returns a reference, so the data has to live as long as the component.
  BM::StatData stats;
  int32_t Count() const override { return 0; }
  const BM::StatData& BuffData() const override { return stats; }
  // Notes the team at the moment of the load, which shows whether the record was changed before or
  // after it was handed over.
  void LoadCharacterData(const std::shared_ptr<BM::CharacterData>& record) override {
    loads.push_back(record ? record->teamId.str() : "none");
  }
};

TEST_F(MovementTest, AChangedRecordOfAConnectedRealPlayerIsLoadedIntoItsObject) {
  PlayerBehavior* player = RegisterPlayerObject("bob", BM::CharacterType::Player);
  // The recorder must be on the object before the first change, or that load would go unnoticed.
  auto* buffs = player->gameObject().AddComponent<RecordedBuffs>();
  EXPECT_TRUE(PlayerService::SetTeamId("bob", "blue"));
  EXPECT_EQ(bob->teamId.str(), "blue");
  EXPECT_EQ(buffs->loads, std::vector<std::string>{"blue"}) << "the live object takes the changed record";
  EXPECT_TRUE(PlayerService::SetArenaId("bob", 4));
  EXPECT_EQ(bob->arenaId, 4);
  // Each of the two setters loads the record once.
  EXPECT_EQ(buffs->loads.size(), 2u);
  EXPECT_TRUE(hub->saveCharacterDatas.Contains(bob.get()));
}

TEST_F(MovementTest, TheFinalWarKeepsAnOfflinePlayerOutOfTheProtectedVillage) {
  SetServerType(BM::ServerType::FinalWar);
  AddVillage({10, 0});
  // Gate is centred at (10, 0), the place given to the village, and reaches 4 to each side, so its
  // x runs from 6 to 14.
  centre->CreateAreaController(false, platform::Str("Gate"), BM::RuntimeAreaType::Zone, 1, true, true, 0,
                               Vector2(10, 0), Vector2(4, 4), 0, BM::CombatZoneType::Safe, false, false, false);
  server_test::FakeEvents events;
  events.records[BM::GameEventId::FinalWar] = std::make_shared<GameEventData>();
  auto* war = platform::GameObject::Create("FinalWar")->AddComponent<FinalWarManager>();
  war->defenderClan = "Def";
  // The war and the event list share one record, so both see the same event.
  war->eventData = events.records[BM::GameEventId::FinalWar];
  war->state = std::make_shared<FinalWarState>();
  war->state->initialized = true;
  // The four times are set around the present: preparation has begun and the siege is still ahead,
  // so the move takes place in the preparation phase.
  const int64_t now = FinalWarManager::Now();
  war->preparation = now - 10;
  war->siege = now + 100;
  war->peace = now + 200;
  war->returning = now + 300;

  // The offset leads to x = 10 - 2 = 8, inside Gate. The position is then moved out to 0.45, below
  // Gate's lower edge of 6, and so the lock is not kept.
  ASSERT_TRUE(MovementService::TeleportToArea("bob", "Gate", Vector2(-2, 0), false));
  EXPECT_FLOAT_EQ(bob->posX, 0.45f) << "placed at the nearest free position outside the village";
  EXPECT_TRUE(bob->lockAreaId.empty()) << "that position lies outside the new locked area";
}

TEST(MovementGuard, OutsideARunningServerNothingMoves) {
  // This context has no running server, which is what the guard has to notice.
  server_test::ScratchContext context("client");
  platform::LogCapture log;
  EXPECT_FALSE(MovementService::TeleportToLand("bob", "CenterLand", Vector2(), true));
  // Compares the message up to the opening bracket, so the parameter list is not fixed here.
  EXPECT_TRUE(log.Contains("[Server] function 'System.Boolean MovementService::TeleportToLand("));
}

TEST(PlayerSessionTest, OnlyALiveConnectedPlayerIsOnline) {
  server_test::LogicWorld world;
  // The function builds a new object at each call. Server and client use the same template but
  // have their own player objects.
  const platform::SpawnTemplate player = {"Player", platform::NetworkManager::AssetIdFromName("Player"), [] {
                                            platform::GameObject* go = platform::GameObject::Create("Player");
                                            go->AddComponent<platform::NetworkIdentity>();
                                            go->AddComponent<FakePlayer>();
                                            return go;
                                          }};
  // The template is set on both managers before the server starts and the client connects, so it
  // is there when the player is spawned.
  world.serverManager->playerPrefab = player;
  world.clientManager->playerPrefab = player;
  world.StartServer();
  ASSERT_TRUE(world.ConnectClient());
  // Finds the server's copy of the player through the newest connection, and gives null as long as
  // there is no connection or no spawned object.
  auto serverPlayer = [&] {
    return server_test::LogicWorld::In(*world.server, [] {
      auto connections = platform::NetworkServer::Connections();
      platform::NetworkIdentity* identity = connections.empty() ? nullptr : connections.back()->identity();
      return identity ? identity->gameObject().GetComponent<FakePlayer>() : nullptr;
    });
  };
  // The spawn takes some ticks after the connection. The loop is bounded, and the ASSERT below
  // reports a player that did not come.
  for (int i = 0; i < 120 && !serverPlayer(); ++i) world.Tick();
  FakePlayer* alice = serverPlayer();
  ASSERT_TRUE(alice);

  server_test::LogicWorld::In(*world.server, [&] {
    auto record = server_test::AddCharacter(*world.hub, "alice", 0);
    record->isOnline = true;
    // Follows the course of a login: authenticating first, then registered as online.
    PlayerSessionService::MarkAuthenticating(alice);
    EXPECT_EQ(alice->state, PlayerSessionState::Authenticating);
    platform::Component* holder = nullptr;
    EXPECT_TRUE(PlayerSessionService::TryRegisterOnlinePlayer(alice, holder));
    EXPECT_EQ(alice->state, PlayerSessionState::Online);
    EXPECT_TRUE(PlayerSessionService::IsOnline(alice));
    EXPECT_TRUE(PlayerSessionService::IsAccountOnline("alice"));

    // This object is created by hand and not spawned for a client, so it has no connection and
    // cannot count as online.
    auto* second = platform::GameObject::Create("second")->AddComponent<FakePlayer>();
    EXPECT_FALSE(PlayerSessionService::IsOnline(second)) << "no client connection";
    // Claims alice's account for the second object. The refusal hands back the current holder, so
    // the caller can tell who has the account.
    EXPECT_FALSE(PlayerSessionService::TryRegisterOnlinePlayer(second, "alice", holder));
    EXPECT_EQ(holder, alice) << "the account's live session is named";
    // Without a name there is no account to register, and the reason is written to the object
    // itself.
    second->name = "";
    EXPECT_FALSE(PlayerSessionService::TryRegisterOnlinePlayer(second, holder));
    EXPECT_EQ(second->reason, DisconnectReason::EmptyUsername);

    alice->state = PlayerSessionState::Disconnecting;
    EXPECT_FALSE(PlayerSessionService::IsOnline(alice)) << "a closing session";
    // Put back, so that the disconnect below starts from an online session.
    alice->state = PlayerSessionState::Online;

    // The lost connection logs the player out, frees the account, and marks the stored record
    // offline and queues it for saving.
    PlayerSessionService::HandleTransportDisconnected(alice->connectionToClient());
    EXPECT_EQ(alice->state, PlayerSessionState::LoggedOut);
    EXPECT_EQ(alice->reason, DisconnectReason::ClientDisconnected);
    EXPECT_FALSE(PlayerSessionService::IsAccountOnline("alice"));
    EXPECT_FALSE(record->isOnline);
    EXPECT_TRUE(world.hub->saveCharacterDatas.Contains(record.get()));
    EXPECT_FALSE(PlayerSessionService::IsOnline(nullptr));
  });
}

// A cost is checked and taken on the stored balance whatever the amount's sign; a cost the balance
// cannot cover, or an amount without a positive counterpart, takes nothing.
TEST(PlayerCostTest, ACostIsTakenOnlyWhenTheBalanceCoversIt) {
  server_test::ScratchContext context("cost");
  // The hub is given the clock's address, so the clock is declared first.
  platform::DateTime clock = server_test::Noon();
  BattleManager* hub = server_test::MakeHub(&clock);
  // With 100 gold, 30 and -30 both leave 70, 100 leaves 0, and 101 is refused. Zero counts as paid
  // and takes nothing. INT32_MIN is refused because its positive value does not fit into 32 bits.
  const struct {
    int32_t amount;
    bool enough, paid;
    int32_t left;
  } cases[] = {
      {30, true, true, 70},     {-30, true, true, 70}, {100, true, true, 0},
      {101, false, false, 100}, {0, true, true, 100},  {INT32_MIN, false, false, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    // Each row starts again from 100 gold and an emptied save queue, so the rows do not depend on
    // one another.
    auto bob = server_test::AddCharacter(*hub, "bob", 5);
    bob->gold = 100;
    hub->saveCharacterDatas.Take();
    const BM::CurrencyData cost(c.amount, BM::CurrencyID::Gold);
    // The check must take nothing itself: for a cost of 30 the balance after both calls is 70, not
    // 40.
    EXPECT_EQ(PlayerService::IsEnoughCost("bob", cost), c.enough);
    EXPECT_EQ(PlayerService::PayCost("bob", cost), c.paid);
    EXPECT_EQ(bob->gold, c.left);
    // The zero cost is paid but changes nothing, so it must not queue the record.
    EXPECT_EQ(hub->saveCharacterDatas.Contains(bob.get()), c.left != 100) << "a changed record is queued";
  }
  // A payer without a record cannot pay even 1 gold.
  EXPECT_FALSE(PlayerService::PayCost("nobody", BM::CurrencyData(1, BM::CurrencyID::Gold)));
}

}  // namespace player_services_test
