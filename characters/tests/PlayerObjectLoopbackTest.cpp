#include <gtest/gtest.h>

#include "platform/replication/tests/ReplicationTestSupport.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/PlayerServerCombat.h"
#include "events/EventDispatcher.h"
#include "events/QuestEvents.h"

namespace player_object_loopback_test {

using namespace rt;

GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();  // component 0
  go->AddComponent<PlayerMap>();       // component 1
  return go;
}

SpawnTemplate PlayerTemplate() { return {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer}; }

constexpr std::string_view kCmdRevive = "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)";

// A server and two clients whose player objects are PlayerBehaviors.
class PlayerObjectLoopback : public ::testing::Test {
 protected:
  PlayerObjectLoopback() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) p->manager->playerPrefab = PlayerTemplate();
    // The calls are served for the whole process once any hub has started; served here from the
    // start, so what the server answers does not depend on the tests run before.
    PlayerServerCombat::ServeCombatCalls();
  }
  // What the server's revive body says of a command that reached it with a token it did not issue.
  static constexpr const char* kRefusedRevive = "carried a request token that is not valid; refused";

  bool Connect() {
    if (!world_.StartServer()) return false;
    world_.StartClient(world_.a);
    world_.StartClient(world_.b);
    return world_.TickUntil([&] {
      return World::SpawnedOn(world_.a) == 2 && World::SpawnedOn(world_.b) == 2 && Local(world_.a) && Local(world_.b);
    });
  }
  static PlayerBehavior* Local(Peer& p) {
    return p.In([]() -> PlayerBehavior* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  PlayerBehavior* OnServer(uint32_t netId) {
    return world_.server.In([netId]() -> PlayerBehavior* {
      NetworkIdentity* id = NetworkServer::FindSpawned(netId);
      return id ? id->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  // A raw command, as a crafted client would send it.
  static void SendRaw(Peer& p, uint32_t netId, uint8_t component, uint16_t id, std::vector<uint8_t> payload) {
    p.In([&] {
      CommandMessage m;
      m.netId = netId;
      m.componentIndex = component;
      m.functionHash = id;
      m.payload = payload;
      NetworkClient::Send(m);
    });
  }
  static std::vector<uint8_t> RevivePayload(bool far, int32_t token) {
    NetworkWriter w;
    w.WriteBool(far);
    w.WriteInt(token);
    return w.ToArray();
  }

  World world_;
};

TEST_F(PlayerObjectLoopback, TheOwnerReceivesItsRequestToken) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  ASSERT_TRUE(world_.TickUntil([&] { return a->apiTokenInitialized; }));
  PlayerBehavior* server = OnServer(a->netId());
  ASSERT_NE(server, nullptr);
  EXPECT_NE(a->GetApiToken(), 0);
  EXPECT_EQ(a->apiTokenCurrent, server->apiTokenCurrent);
  EXPECT_TRUE(world_.server.In([&] { return server->ServerValidateApiToken(a->GetApiToken(), "CmdRevive"); }));
  // Another client's copy of a's object never holds a's token.
  PlayerBehavior* bCopy = world_.b.In([&]() -> PlayerBehavior* {
    NetworkIdentity* id = NetworkClient::FindSpawned(a->netId());
    return id ? id->GetComponent<PlayerBehavior>() : nullptr;
  });
  ASSERT_NE(bCopy, nullptr);
  EXPECT_FALSE(bCopy->apiTokenInitialized);
  EXPECT_EQ(bCopy->GetApiToken(), 0);

  // A rotation sends the new pair; the old token stays valid as the previous one.
  const int32_t first = server->apiTokenCurrent;
  world_.server.In([&] { server->ServerApiTokenTick(PlayerBehavior::ApiTokenRotationSeconds); });
  ASSERT_TRUE(world_.TickUntil([&] { return a->apiTokenCurrent == server->apiTokenCurrent; }));
  EXPECT_EQ(a->apiTokenPrevious, first);
  EXPECT_NE(a->apiTokenCurrent, first);
  {
    LogCapture log;
    world_.server.In([&] {
      struct Case {
        int32_t token;
        bool ok;
      };
      const Case cases[] = {{first, true}, {server->apiTokenCurrent, true}, {0, false}, {first ^ 0x5A5A, false}};
      for (const Case& c : cases) EXPECT_EQ(server->ServerValidateApiToken(c.token, "CmdRevive"), c.ok) << c.token;
    });
    // A refusal names the command and the player, never the token.
    EXPECT_EQ(log.Count("CmdRevive"), 2u);
    EXPECT_FALSE(log.Contains(std::to_string(first ^ 0x5A5A)));
  }
  // A reset issues a fresh pair: the old tokens are refused from then on.
  world_.server.In([&] { server->ResetApiToken(); });
  ASSERT_TRUE(world_.TickUntil([&] { return a->apiTokenCurrent == server->apiTokenCurrent; }));
  EXPECT_EQ(a->apiTokenPrevious, 0);
  EXPECT_FALSE(world_.server.In([&] { return server->ServerValidateApiToken(first, "CmdRevive"); }));
}

TEST_F(PlayerObjectLoopback, RequestsReachTheServerOnlyWhileConnected) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  constexpr std::string_view kRequestRevive = "System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)";
  LogCapture log;
  world_.a.In([&] { a->SendRequest(kRequestRevive, kCmdRevive, true, a->GetApiToken() ^ 0x5A5A); });
  world_.Tick(3);
  // The command arrives whole: its body reads the token and refuses it.
  EXPECT_EQ(log.Count("CmdRevive from"), 1u);
  EXPECT_EQ(log.Count(kRefusedRevive), 1u);

  // A client that is active but not connected (yet) sends nothing and reports nothing.
  log.Clear();
  Peer& c = world_.b;
  c.In([&] {
    NetworkClient::Disconnect();
    c.manager->port = 1;  // nothing listens there
    c.manager->StartClient();
    ASSERT_TRUE(NetworkClient::active());
    ASSERT_FALSE(NetworkClient::isConnected());
    GameObject* go = MakePlayer();
    go->GetComponent<PlayerBehavior>()->SendRequest(kRequestRevive, kCmdRevive, true, int32_t{1});
  });
  world_.Tick(3);
  EXPECT_FALSE(log.Contains("CmdRevive"));
}

TEST_F(PlayerObjectLoopback, DeathOnTheServer) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* server = OnServer(Local(world_.a)->netId());
  server->delayHealTime = 4;
  server->outOfCombatTime = 9;
  server->trophyDeathSettled = true;
  world_.server.In([&] { server->Dead(); });
  EXPECT_TRUE(server->IsCharacterState(CharacterState::Dead));
  EXPECT_EQ(server->delayHealTime, 0);
  EXPECT_EQ(server->outOfCombatTime, 0);
  EXPECT_TRUE(server->trophyDeathSettled);
  // The counters reach the map component, added after the player object in the template.
  world_.server.In([&] { server->AddClanScore(5); });
  EXPECT_EQ(server->GetComponent<PlayerMap>()->clanScore.Value(), 5);
  EXPECT_EQ(server->GetClanScore(), 5);
  // The server side starts initialised, with no heal delay for a player.
  EXPECT_TRUE(server->isInitialized);
  EXPECT_EQ(server->maxDelayHeal, 0);
}

TEST_F(PlayerObjectLoopback, ReplicatedStateReachesTheClients) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  PlayerBehavior* server = OnServer(a->netId());
  world_.server.In([&] {
    server->NetworkclanId(Str("Wolves"));
    server->NetworkshieldCooldownSeconds(12);
    server->GetComponent<PlayerMap>()->Networkprogress(30);
  });
  ASSERT_TRUE(world_.TickUntil([&] { return a->shieldCooldownSeconds.Value() == 12; }));
  EXPECT_EQ(a->clanId.Value(), Str("Wolves"));
  EXPECT_EQ(world_.a.In([&] { return a->GetComponent<PlayerMap>()->progress.Value(); }), 30);
}

TEST_F(PlayerObjectLoopback, CraftedCommandsAreDroppedAndTheServerGoesOn) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  PlayerBehavior* b = Local(world_.b);
  const uint32_t aId = a->netId(), bId = b->netId();
  const uint16_t revive = platform::FunctionId(kCmdRevive);
  LogCapture log;

  struct Case {
    const char* what;
    Peer* from;
    uint32_t netId;
    uint8_t component;
    uint16_t id;
    std::vector<uint8_t> payload;
    const char* logged;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"unknown id", &world_.a, aId, 0, 0x0001, {}, "the unknown command id 1", false},
      {"another class", &world_.a, aId, 1, revive, RevivePayload(true, 1), "reached a component of another class",
       false},
      {"no authority", &world_.b, aId, 0, revive, RevivePayload(true, 1), "which it does not own: dropped", false},
      {"well formed, refused by its body", &world_.a, aId, 0, revive, RevivePayload(false, 1), kRefusedRevive, false},
      {"component past the last", &world_.a, aId, 9, revive, RevivePayload(true, 1), "for component 9", false},
      {"unknown object", &world_.a, 999999, 0, revive, RevivePayload(true, 1), "unknown net id 999999", false},
      {"too long", &world_.b, bId, 0, revive, {1, 0, 0, 0, 0, 7}, "bytes unread", true},
      {"short payload", &world_.a, aId, 0, revive, {1, 0}, "cannot be read", true},
  };
  for (const Case& c : cases) {
    log.Clear();
    SendRaw(*c.from, c.netId, c.component, c.id, c.payload);
    world_.Tick(3);
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    const bool connected = c.from->In([] { return NetworkClient::isConnected(); });
    EXPECT_EQ(connected, !c.closes) << c.what;
  }
  // The server goes on: it still runs, and a client that connects again gets its player object.
  EXPECT_TRUE(world_.server.In([] { return NetworkServer::active(); }));
  world_.StartClient(world_.a);
  ASSERT_TRUE(world_.TickUntil([&] { return Local(world_.a) != nullptr; }));
  EXPECT_NE(OnServer(Local(world_.a)->netId()), nullptr);
}

TEST_F(PlayerObjectLoopback, CallsOnTheWrongSideRunNothing) {
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  LogCapture log;
  const platform::RemoteCallEntry* revive = RemoteProcedureCalls::Find(platform::FunctionId(kCmdRevive));
  const platform::RemoteCallEntry* token = RemoteProcedureCalls::Find(
      platform::FunctionId("System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)"));
  ASSERT_NE(revive, nullptr);
  ASSERT_NE(token, nullptr);
  const std::vector<uint8_t> bytes = RevivePayload(true, 5);
  world_.a.In([&] {
    NetworkReader r(bytes);
    revive->invoke(*a, r, nullptr);
  });
  EXPECT_TRUE(log.Contains("Command CmdRevive called on client."));

  PlayerBehavior* server = OnServer(a->netId());
  const int32_t held = server->apiTokenCurrent;
  NetworkWriter w;
  w.WriteInt(77);
  w.WriteInt(78);
  world_.server.In([&] {
    NetworkReader r(w.ToSpan());
    token->invoke(*server, r, nullptr);
  });
  EXPECT_TRUE(log.Contains("TargetRPC TargetSyncApiToken called on server."));
  EXPECT_EQ(server->apiTokenCurrent, held);
}

// What a client's event bus heard.
struct Heard {
  std::vector<KDR::DataModels::BaseModels::AutomationState> states;
  std::vector<std::pair<int32_t, int32_t>> progress;  // (old, new)
  void OnState(KDR::DataModels::BaseModels::AutomationState s) { states.push_back(s); }
  void OnProgress(ProgressChangedEvent e) { progress.emplace_back(e.OldValue, e.NewValue); }
  void Listen() {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnState));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnProgress));
  }
};

TEST_F(PlayerObjectLoopback, HooksActOnTheOwnersClientOnly) {
  using Auto = KDR::DataModels::BaseModels::AutomationState;
  ASSERT_TRUE(Connect());
  PlayerBehavior* a = Local(world_.a);
  PlayerBehavior* server = OnServer(a->netId());
  Heard onA, onB;
  world_.a.In([&] { onA.Listen(); });
  world_.b.In([&] { onB.Listen(); });

  world_.server.In([&] {
    server->NetworkautomationState(Auto::AutoFarmWithShield);
    server->GetComponent<PlayerMap>()->Networkprogress(5);
  });
  world_.Tick(3);
  EXPECT_EQ(onA.states, std::vector<Auto>{Auto::AutoFarmWithShield});
  EXPECT_EQ(onA.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 5}}));
  // b sees a's object change but raises nothing for it.
  EXPECT_TRUE(onB.states.empty());
  EXPECT_TRUE(onB.progress.empty());

  // The same value again sends nothing and raises nothing; a new one raises once more.
  world_.server.In([&] { server->NetworkautomationState(Auto::AutoFarmWithShield); });
  world_.Tick(3);
  EXPECT_EQ(onA.states.size(), 1u);
  world_.server.In([&] { server->NetworkautomationState(Auto::None); });
  world_.Tick(3);
  EXPECT_EQ(onA.states, (std::vector<Auto>{Auto::AutoFarmWithShield, Auto::None}));
}

// Another player's object counts as having its data from the first frame in which more than three
// seconds have already passed since it first ran initialised.
TEST_F(PlayerObjectLoopback, AnotherPlayersDataCountsAfterThreeSeconds) {
  ASSERT_TRUE(Connect());
  const uint32_t aId = Local(world_.a)->netId();
  PlayerBehavior* copy =
      world_.b.In([&]() -> PlayerBehavior* { return NetworkClient::FindSpawned(aId)->GetComponent<PlayerBehavior>(); });
  // Bodies come with the appearance subsystem; the test stands in for a loaded one.
  copy->isInitialized = true;
  int frames = 0;
  while (!copy->isDataInitialized && frames < 20) {
    world_.b.engine->Tick(0.5f);
    ++frames;
  }
  // timePlay before each frame: 0, 0.5, ..., 3.0 (not above 3), 3.5: the eighth frame.
  EXPECT_EQ(frames, 8);
  // The owner's own object never counts this way.
  PlayerBehavior* own = Local(world_.b);
  own->isInitialized = true;
  for (int i = 0; i < 10; ++i) world_.b.engine->Tick(0.5f);
  EXPECT_FALSE(own->isDataInitialized);
  EXPECT_EQ(own->timePlay, 0);
}

}  // namespace player_object_loopback_test
