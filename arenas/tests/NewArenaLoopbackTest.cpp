// A real server and two clients over the loopback transport: the faction war opens on its event
// window, refused registrations (a bad token, a cost index outside the price list, a balance too
// small, the locked window) change nothing, two players register and pay and both clients' proxies
// list them, the battle starts and cannot be left, a kill through the server's kill handling
// scores on every client, and the end result reaches both players and the match history.
#include <gtest/gtest.h>

#include <string>

#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/tests/ConnectedPlayers.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "server/tests/LoginTestWorld.h"

namespace new_arena_loopback_test {

using namespace login_test;
using BM::ArenaPhase;
using platform::DateTimeKind;

constexpr int32_t kFactionWar = 5;

class NewArenaLoopback : public ::testing::Test {
 protected:
  NewArenaLoopback() {
    world.clock() = DateTime(2024, 3, 5, 9, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      world.hub->serverConfig->startSeasonDate = "2024-03-01T00:00:00.000Z";
      // The faction war's event: all of days 2 to 10 of the season.
      event_test::AddSeasonDaysEvent(BM::GameEventId::NewArena, 2, 10)->arenaId = kFactionWar;

      config = event_test::AddRedBlueArena(kFactionWar);
      config->entryCost.isActive = true;
      config->entryCost.cost = platform::List<std::shared_ptr<BM::CurrencyData>>{};
      config->entryCost.cost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold));
      config->scorePerKillPlayer_Member = 4;
      config->winScore = 10;
      config->enableMatchHistory = true;
      // The battle would end at the next look for its fighters, should the server not find them
      // among its connections.
      config->endBattleIfAllOffline = true;

      events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
      events->CreateEventData();
      arenas = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
      arenas->PreInstantiateAllNewArenas();
      ASSERT_TRUE(arenas->TryGetArena(kFactionWar, arena));
    });
  }

  Client& LogIn(const std::string& user) {
    Client& c = world.AddClient("device-" + user);
    LogicWorld::In(*c.context, [&] { c.network->spawnPrefabs = {NewArena::Template(), NewArenaProxy::Template()}; });
    world.Login(c, user, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    EXPECT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(user + "_s1") != nullptr; });
    }));
    // The login test world leaves this to the test: the hub tells the player of its balances.
    LogicWorld::In(*world.server, [&] { world.hub->RegisterPlayerBehavior(user + "_s1", ServerPlayer(user + "_s1")); });
    return c;
  }
  int64_t Gold(const std::string& name) {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(name)->gold; });
  }
  // The server's player object of that user.
  static PlayerBehavior* ServerPlayer(const std::string& name) { return arena_test::ConnectedPlayer(name); }
  // Through the hub, so the player's own balance follows.
  void SetGold(const std::string& name, int32_t gold) {
    LogicWorld::In(*world.server, [&] {
      PlayerBehavior* player = ServerPlayer(name);
      ASSERT_TRUE(player) << name;
      player->AddCost(BM::CurrencyData(gold - world.hub->GetCharacterData(name)->gold, BM::CurrencyID::Gold));
    });
    world.Tick(2);
  }
  void Send(Client& c, int32_t tokenShift, int32_t costIndex) {
    LogicWorld::In(*c.context, [&] {
      ILocalPlayer* local = ClientManagerPorts::LocalCharacter();
      ASSERT_TRUE(local);
      local->RequestRegisterNewArena(c.session->GetApiToken() + tokenShift, kFactionWar, costIndex, -1);
    });
  }
  std::size_t NoticesShown(Client& c) {
    return LogicWorld::In(*c.context, [&] {
      return c.notices->toasts.size() + c.notices->notices.size() + c.notices->richToasts.size();
    });
  }
  // The server refuses with that reason (its log names the code) and the client shows the reply.
  bool Refused(Client& c, int32_t tokenShift, int32_t costIndex, const std::string& reason) {
    const std::size_t logged = log.Count(reason), shown = NoticesShown(c);
    Send(c, tokenShift, costIndex);
    return world.TickUntil([&] { return log.Count(reason) > logged && NoticesShown(c) > shown; }, 300);
  }
  bool Registered(Client& c, int32_t costIndex) {
    const std::size_t members = Members();
    Send(c, 0, costIndex);
    return world.TickUntil([&] { return Members() == members + 1; }, 300);
  }
  // What a client's primary proxy of the faction war shows.
  template <class F>
  auto Shown(Client& c, F read) {
    return LogicWorld::In(*c.context, [&] {
      NewArenaProxy* proxy = nullptr;
      NewArenaManager_Client::TryGetProxy(kFactionWar, proxy);
      return read(proxy);
    });
  }
  std::size_t Members() {
    return LogicWorld::In(*world.server, [&] {
      std::size_t count = 0;
      for (const auto& team : arena->Teams()) count += team->members.size();
      return count;
    });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  std::shared_ptr<BM::NewArenaConfig> config;
  EventManager* events = nullptr;
  NewArenaManager_Server* arenas = nullptr;
  NewArena* arena = nullptr;
};

TEST_F(NewArenaLoopback, TwoPlayersPayFightAndHearTheResult) {
  Client& ann = LogIn("ann");
  Client& bob = LogIn("bob");
  // The window is open on the server's clock: the arena leaves Closing on its frame.
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*world.server, [&] { return arena->CurrentPhase(); }) == ArenaPhase::Init; }));
  EXPECT_TRUE(LogicWorld::In(*ann.context, [&] {
    NewArena* copy = nullptr;
    return NewArenaManager_Client::TryGetArena(kFactionWar, copy) && copy->WinScore() == 10;
  })) << "the client holds the arena with its configuration";
  SetGold("ann_s1", 150);
  SetGold("bob_s1", 50);

  // Refusals leave the balances and the teams as they were.
  ASSERT_TRUE(Refused(ann, 7919, -1, "refused: the token or the sender is not valid"))
      << "a token that is not the current one";
  ASSERT_TRUE(Refused(ann, 0, 1, "refused: ann_s1: InvalidIndex")) << "the price list has one entry";
  ASSERT_TRUE(Refused(ann, 0, -2, "refused: ann_s1: InvalidIndex"));
  ASSERT_TRUE(Refused(bob, 0, -1, "refused: bob_s1: InsufficientMoney"));
  LogicWorld::In(*world.server, [&] { config->registerLockSecondsBeforeEnd = 1e9f; });
  ASSERT_TRUE(Refused(ann, 0, -1, "refused: ann_s1: RegisterTimeExpired")) << "inside the lock before the arena's end";
  LogicWorld::In(*world.server, [&] { config->registerLockSecondsBeforeEnd = 60; });
  EXPECT_EQ(Gold("ann_s1"), 150);
  EXPECT_EQ(Gold("bob_s1"), 50);
  EXPECT_EQ(Members(), 0u);

  // Both pay the server's own price and join a team each.
  const std::size_t quiet = NoticesShown(ann);
  ASSERT_TRUE(Registered(ann, -1));
  SetGold("bob_s1", 120);
  ASSERT_TRUE(Registered(bob, 0));
  world.Tick(10);
  EXPECT_EQ(NoticesShown(ann), quiet) << "a success shows no error";
  ASSERT_TRUE(Refused(ann, 0, -1, "refused: ann_s1: DataAlreadyExisted")) << "once is enough";
  EXPECT_EQ(Gold("ann_s1"), 50);
  EXPECT_EQ(Gold("bob_s1"), 20);
  EXPECT_EQ(Members(), 2u);
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*ann.context, [&] { return LoginWorld::LocalPlayer(ann)->GetArenaId(); }) == kFactionWar;
  })) << "the player's own arena id follows";
  ASSERT_TRUE(world.TickUntil([&] {
    return Shown(bob, [](NewArenaProxy* p) { return p && p->GetMembers().size() == 2; });
  })) << "both members reach the other client's proxy";
  EXPECT_EQ(Shown(bob, [](NewArenaProxy* p) { return *p->TryGetMemberTeam(std::string("ann_s1")); }), "Red");
  EXPECT_EQ(Shown(bob, [](NewArenaProxy* p) { return p->GetTeamState("Blue"); }), BM::TeamState::InQueue);

  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*world.server, [&] { return arena->CurrentPhase(); }) == ArenaPhase::Battle; },
      10 * 60));
  // No leaving a battle this arena does not allow to be left.
  const std::size_t shown = NoticesShown(bob);
  LogicWorld::In(*bob.context, [&] {
    ClientManagerPorts::LocalCharacter()->RequestUnregisterNewArena(bob.session->GetApiToken(), kFactionWar);
  });
  EXPECT_TRUE(
      world.TickUntil([&] { return log.Contains("refused: bob_s1: InvalidState") && NoticesShown(bob) > shown; }, 300));
  EXPECT_EQ(Members(), 2u);

  // Ann kills Bob through the server's kill handling: her team reaches the win score.
  LogicWorld::In(*world.server, [&] {
    PlayerBehavior* killer = ServerPlayer("ann_s1");
    PlayerBehavior* victim = ServerPlayer("bob_s1");
    ASSERT_TRUE(killer && victim);
    killer->HandleKillTarget(killer, victim);
    const auto red = arena->FindTeam("Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->score, 10);
    EXPECT_EQ(arena->FindPlayerRuntimeByUsername("ann_s1")->score, 4);
  });
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return log.Count("[NewArena] arena 5 result: dialog 368") == 1 &&
               log.Count("[NewArena] arena 5 result: dialog 369") == 1;
      },
      300))
      << "the winner and the loser each hear their result";
  LogicWorld::In(*world.server, [&] {
    const auto history = arenas->Statistic_GetMatchHistoryByPlayer("bob_s1");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0]->hasWinner);
    EXPECT_EQ(history[0]->highestScoreTeamId.str(), "Red");
  });
}

}  // namespace new_arena_loopback_test
