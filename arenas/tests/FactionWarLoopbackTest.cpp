// The faction war's battle HUD on a real server and client over the loopback transport: the
// player's registration reply opens the HUD, its team header is filled from the client's proxy,
// and a kill on the server moves the header's score to the server's own figure.
#include <gtest/gtest.h>

#include <string>

#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/tests/ConnectedPlayers.h"
#include "arenas/tests/EventTestSupport.h"
#include "arenas/ui/FactionWarHUDView.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "hud/main/TeamBattleUI.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/manager/ViewRegistry.h"

namespace faction_war_loopback_test {

using namespace login_test;
using BM::ArenaPhase;
using platform::DateTimeKind;

// Plays one faction war from login to the first kill, with a server and two clients ticked
// together in one process. Server and clients each have their own logic world, so code that
// touches their objects runs through OnServer, OnClient or LogicWorld::In, and what one side does
// reaches the other only as the world ticks. The constructor builds the arena before a client
// connects; the test then logs two players in, gives the first a HUD, registers both and waits for
// the battle. The arena pointer belongs to the server's world, the HUD and header pointers to the
// first client's.
constexpr int32_t kFactionWar = 5;

class FactionWarLoopback : public ::testing::Test {
 protected:
  // The season starts on 1 March and the event runs on its days 2 to 10, so the clock's 5 March
  // falls inside it. The instant is fixed in UTC and then turned into local time, which keeps it
  // the same on a machine in another zone.
  FactionWarLoopback() {
    world.clock() = DateTime(2024, 3, 5, 9, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      world.hub->serverConfig->startSeasonDate = "2024-03-01T00:00:00.000Z";
      event_test::AddSeasonDaysEvent(BM::GameEventId::NewArena, 2, 10)->arenaId = kFactionWar;
      auto config = event_test::AddRedBlueArena(kFactionWar);
      // One kill brings 10 points in this test, so a win score of 30 keeps the battle from being
      // won by the single kill. The HUD is later expected to show the same 30.
      config->winScore = 30;
      // The event data and then the arenas are created after the records above are in place,
      // because they are built from them.
      platform::GameObject::Create("EventManager")->AddComponent<EventManager>()->CreateEventData();
      auto* arenas = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
      arenas->PreInstantiateAllNewArenas();
      // A failed assertion leaves this lambda only; a constructor cannot hold a fatal assertion
      // directly.
      ASSERT_TRUE(arenas->TryGetArena(kFactionWar, arena));
    });
  }

  // Runs f with the server's world current and hands its result back by value.
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  // Returns a reference, so it has to use non-fatal checks: a fatal one needs a function returning
  // void.
  Client& LogIn(const std::string& user) {
    Client& c = world.AddClient("device-" + user);
    // Set before the login, so that the client can already create the arena and proxy objects the
    // server spawns for it.
    LogicWorld::In(*c.context, [&] { c.network->spawnPrefabs = {NewArena::Template(), NewArenaProxy::Template()}; });
    world.Login(c, user, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    // The client may have joined before the server holds the character's data, and the next step
    // hands the hub that character's behaviour.
    EXPECT_TRUE(world.TickUntil(
        [&] { return OnServer([&] { return world.hub->GetCharacterData(user + "_s1") != nullptr; }); }));
    OnServer([&] { world.hub->RegisterPlayerBehavior(user + "_s1", ServerPlayer(user + "_s1")); });
    return c;
  }
  static PlayerBehavior* ServerPlayer(const std::string& name) { return arena_test::ConnectedPlayer(name); }
  // Sends the request through the client's own local player and token. The reply arrives only in
  // later ticks, so a caller has to wait for its effect.
  void Register(Client& c) {
    LogicWorld::In(*c.context, [&] {
      ILocalPlayer* local = ClientManagerPorts::LocalCharacter();
      ASSERT_TRUE(local);
      local->RequestRegisterNewArena(c.session->GetApiToken(), kFactionWar, -1, -1);
    });
  }
  // Reads the server's arena, not the client's proxy, which can lag behind it.
  ArenaPhase Phase() {
    return OnServer([&] { return arena->CurrentPhase(); });
  }
  // The battle HUD in the client's windows, with a two-row team header, as the client's scene has it.
  void AddHud(Client& c) {
    LogicWorld::In(*c.context, [&] {
      UIManager* manager = UIManager::instance();
      ASSERT_TRUE(manager);
      platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Windows");
      auto* rect = platform::UIBuilder::CreateRect("FactionWarHUDView", &canvas->gameObject(),
                                                   platform::RectPlacement::Stretch());
      platform::GameObject& go = rect->gameObject();
      hud = go.AddComponent<FactionWarHUDView>();
      hud->uiElementHost = go.AddComponent<UIElementHost>();
      hud->FadeGroup = go.AddComponent<platform::CanvasGroup>();
      auto* headerGo = platform::GameObject::Create("Header", &go);
      header = headerGo->AddComponent<TeamBattleUI>();
      for (const char* name : {"Red", "Blue"}) {
        auto* rowGo = platform::GameObject::Create(name, headerGo);
        auto* row = rowGo->AddComponent<TeamInfoUI>();
        row->score = platform::GameObject::Create("Score", rowGo)->AddComponent<platform::Text>();
        row->member = platform::GameObject::Create("Member", rowGo)->AddComponent<platform::Text>();
        row->building = platform::GameObject::Create("Building", rowGo)->AddComponent<platform::Text>();
        row->scoreProgress = platform::GameObject::Create("Bar", rowGo)->AddComponent<platform::Image>();
        // The order of the rows matters: Red is row 0 and Blue is row 1 in the checks.
        header->teams.emplace_back(row);
      }
      hud->teamBattleUI = header;
      // Collected once the view and its parts are complete. Initialization then runs as a
      // coroutine, which is what the ticks after this block are for.
      manager->Registry().Collect({platform::Ref<platform::Canvas>(canvas)});
      manager->StartCoroutine(hud->InitializeInternal(manager));
    });
    world.Tick(30);
    // Closed again, so that a HUD found open later was opened by the registration reply.
    LogicWorld::In(*c.context, [&] { hud->Close(); });
  }
  template <class F>
  auto OnClient(Client& c, F f) {
    return LogicWorld::In(*c.context, f);
  }
  std::string RowScore(Client& c, int row) {
    return OnClient(c, [&] { return header->teams[static_cast<std::size_t>(row)]->score->text(); });
  }

  // Looks at the score object's own active flag, which is separate from its text.
  bool ScoreShown(Client& c, int row) {
    return OnClient(c, [&] { return header->teams[static_cast<std::size_t>(row)]->score->gameObject().activeSelf(); });
  }

  LoginWorld world{"loopback"};
  NewArena* arena = nullptr;
  // ann's client's HUD and its header.
  FactionWarHUDView* hud = nullptr;
  TeamBattleUI* header = nullptr;
};

TEST_F(FactionWarLoopback, TheRegistrationOpensTheHudWhoseScoresFollowTheServer) {
  Client& ann = LogIn("ann");
  Client& bob = LogIn("bob");
  AddHud(ann);
  ASSERT_TRUE(world.TickUntil([&] { return Phase() == ArenaPhase::Init; }));
  // The server's phase alone is not enough: the HUD's figures come from the proxy, which has to
  // reach this client first.
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(ann, [] { return FactionWarFigures::Proxy() != nullptr; }); }));
  EXPECT_FALSE(OnClient(ann, [&] { return hud->IsOpen(); }));

  Register(ann);
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(ann, [&] { return hud->IsOpen(); }); }, 300))
      << "the reply opens the battle HUD";
  EXPECT_FALSE(OnClient(ann, [&] { return hud->NotifyShown(); })) << "no countdown while registering";
  EXPECT_EQ(OnClient(ann, [&] { return header->ArenaId(); }), kFactionWar) << "the header follows this arena only";
  EXPECT_EQ(OnClient(ann, [&] { return hud->maxScore; }), 30) << "the win score of the client's configuration";
  Register(bob);

  // This wait gets a longer limit because the phases before the battle have to run out.
  ASSERT_TRUE(world.TickUntil([&] { return Phase() == ArenaPhase::Battle; }, 10 * 60));
  world.Tick(10);
  ASSERT_TRUE(OnClient(ann, [&] { return hud->IsOpen(); })) << "the battle keeps the HUD";
  EXPECT_FALSE(ScoreShown(ann, 0)) << "no score is shown before the battle's first";
  OnServer([&] {
    PlayerBehavior* killer = ServerPlayer("ann_s1");
    PlayerBehavior* victim = ServerPlayer("bob_s1");
    ASSERT_TRUE(killer && victim);
    // The kill is reported straight to the server's behaviours, without a fight. It counts for
    // Red, the killer's team.
    killer->HandleKillTarget(killer, victim);
  });
  const std::string onServer = OnServer([&] { return std::to_string(arena->FindTeam("Red")->score); });
  // Pins the figure itself; without it the header could match a server score that had not moved.
  EXPECT_EQ(onServer, "10");
  ASSERT_TRUE(world.TickUntil([&] { return RowScore(ann, 0) == onServer; }, 300)) << RowScore(ann, 0);
  EXPECT_TRUE(ScoreShown(ann, 0));
  // Blue has not scored, so its text is still the empty one it was created with.
  EXPECT_EQ(RowScore(ann, 1), "") << "the other team's row stays";
  EXPECT_TRUE(OnClient(ann, [&] { return hud->IsOpen(); }));
}

}  // namespace faction_war_loopback_test
