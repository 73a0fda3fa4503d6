// The local player as the client's managers and windows read it (ILocalPlayer): on a real client
// each answer follows the player's own state as the server changes it or as the client holds it,
// where the player stands in the world, and the session's VIP bonuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerLoopback.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/testing/DataFolderTest.h"
#include "session/ClientManager.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace local_player_port_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CombatZoneType;
using BM::RuntimeAreaType;
using BM::RuntimeZoneType;
using platform::Str;
using platform::Vector2;

// Areas of the client's centre land, all in its grass ring.
const Vector2 kPvp{10, 0}, kFreeForAll{-10, 0}, kProtected{0, 10}, kSafe{0, -10};

// Adds to the client's world the lands and combat areas that the position tests need, and offers
// helpers to move the client's player and to change the server's. State must be read inside
// world_.a.In, so that the client's world is the current one.
class LocalPlayerPort : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    PlayerLoopback::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // setup would go on with a client that may not exist.
    if (HasFatalFailure()) return;
    world_.a.In([&] {
      WorldManager* world = WorldManager::Instance();
      // These lands lie 400 or 800 from the origin, clear of the centre land. MazeLand has no kind
      // of its own in the port's answer and serves as the example of another land.
      for (auto [name, centre] :
           {std::pair{"SurvivalLand", platform::Vector2Int{0, 400}},
            std::pair{"ShipLand", platform::Vector2Int{0, -400}}, std::pair{"MazeLand", platform::Vector2Int{800, 0}}})
        world->GenerateNewLand(world_test::Land(name, centre, 4, 8, 8, 8, 4), centre, true, 1);
      RuntimeLandData* centre = world->GetLandData(std::string_view("CenterLand"));
      // Leaves only this lambda on failure, which is enough because the areas are its last step.
      ASSERT_NE(centre, nullptr);
      Area(*centre, kPvp, RuntimeAreaType::General, CombatZoneType::PVP);
      Area(*centre, kFreeForAll, RuntimeAreaType::ArenaFreeForAll, CombatZoneType::PVPArena);
      Area(*centre, kProtected, RuntimeAreaType::General, CombatZoneType::PVPWithProtection);
      Area(*centre, kSafe, RuntimeAreaType::Arena, CombatZoneType::Safe);
    });
  }
  // Only the place, area type and combat zone differ between the areas; the remaining arguments
  // are fixed so that the tests can blame a different answer on those.
  static void Area(RuntimeLandData& land, Vector2 at, RuntimeAreaType type, CombatZoneType zone) {
    land.CreateAreaController(true, "", type, 0, true, true, 0, at, {2, 2}, 0, zone, false, false, false);
  }
  ILocalPlayer& Port() { return client_->LocalPlayer(); }
  // Moves the client's own object and lets it look up where it stands, as it does after a move.
  void StandAt(Vector2 at) {
    world_.a.In([&] {
      // Emptying the land name makes the update find the land afresh from the position instead of
      // trusting the last one.
      client_->landId = Str::Null();
      client_->transform().SetPosition({at.x, at.y, 0});
      Port().UpdateLandData(false);
    });
  }
  // Writes on the server's object, then lets the change reach the client.
  template <class F>
  void OnServer(F write) {
    // The write runs in the server's scope and the ticks after it carry the change across, so a
    // test may read the client as soon as this returns.
    world_.server.In([&] { write(*server_); });
    world_.Tick(5);
  }
};

// The HUD's requests through the port leave the client as their own commands, and the server reads
// each whole (whatever body serves it in this process).
TEST_F(LocalPlayerPort, TheHudsRequestsReachTheServerAsTheirCommands) {
  struct Case {
    const char* command;
    std::function<void(ILocalPlayer&, int32_t)> request;
  };
  // The second parameter is the request token. It is passed at a different place in each
  // signature, which is why every row has its own lambda.
  const Case cases[] = {
      {"CmdUseItem", [](ILocalPlayer& p, int32_t t) { p.RequestUseItem("potion-1", t, ""); }},
      {"CmdUseSkill", [](ILocalPlayer& p, int32_t t) { p.RequestUseSkill(t); }},
      {"CmdEndProtection", [](ILocalPlayer& p, int32_t t) { p.RequestEndProtection(t); }},
      {"CmdSwitchEquipmentSet", [](ILocalPlayer& p, int32_t t) { p.RequestSwitchEquipmentSet("S1", t); }},
      {"CmdRevive", [](ILocalPlayer& p, int32_t t) { p.RequestRevive(true, t); }},
      {"CmdReviveFarWithQM", [](ILocalPlayer& p, int32_t t) { p.RequestReviveFarWithQM(t, "1234"); }},
      {"CmdAddLimitReviveClan", [](ILocalPlayer& p, int32_t t) { p.RequestAddLimitReviveClan(t, ""); }},
      {"CmdGetTimeReviveClan", [](ILocalPlayer& p, int32_t t) { p.RequestGetTimeReviveClan(t); }},
      {"CmdUseExpandCamera", [](ILocalPlayer& p, int32_t t) { p.RequestUseExpandCamera(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    platform::LogCapture log;
    // Earlier sends may already be counted, so the check compares with this number and expects
    // exactly one more, not two.
    const std::size_t before = SentCommands(c.command);
    // The token is asked for anew for each request rather than kept from the first one.
    world_.a.In([&] { c.request(Port(), client_->GetApiToken()); });
    world_.Tick(3);
    EXPECT_EQ(SentCommands(c.command), before + 1);
    EXPECT_FALSE(log.Contains("unread")) << "the payload is the command's own";
    EXPECT_FALSE(log.Contains("cannot be read")) << "the connection stays";
  }
}

TEST_F(LocalPlayerPort, TheReplicatedStateReachesThePort) {
  struct Round {
    const char* team;
    int32_t arena;
    float protection;
    int32_t pets, hits, merges;
  };
  // Every value differs between the first two rounds, and the last goes back to empty and zero. An
  // answer that is stuck at an older value, or a change to zero that is not sent, therefore shows
  // up.
  const Round rounds[] = {
      {"red", 3, 12.5f, 4, 120, 7},
      {"blue", 0, 0.0f, 9, 4001, 11},
      {"", -1, 0.0f, 0, 0, 0},
  };
  for (const Round& r : rounds) {
    OnServer([&](PlayerBehavior& p) {
      p.NetworkteamId(Str(r.team));
      p.NetworkarenaId(r.arena);
      p.NetworkprotectionTime(r.protection);
      PlayerMap* map = p.GetPlayerMap();
      map->NetworksyncClanPurchasePet(r.pets);
      // These two counters are assigned directly, unlike the fields above that go through a
      // setter, yet they have to reach the client in the same way.
      map->syncTodayHitMapNumber = r.hits;
      map->syncMergeNumber = r.merges;
    });
    world_.a.In([&] {
      ILocalPlayer& port = Port();
      EXPECT_EQ(port.GetTeamId(), r.team);
      EXPECT_EQ(port.arenaId(), r.arena) << r.team;
      EXPECT_FLOAT_EQ(port.protectionTime(), r.protection) << r.team;
      EXPECT_EQ(port.clanPurchasePet(), r.pets) << r.team;
      EXPECT_EQ(port.todayHitMapNumber(), r.hits) << r.team;
      EXPECT_EQ(port.mergeNumber(), r.merges) << r.team;
    });
  }
}

TEST_F(LocalPlayerPort, TheClientsOwnStateReachesThePort) {
  world_.a.In([&] {
    ILocalPlayer& port = Port();
    platform::GameObject& go = client_->gameObject();
    auto* autoPlay = go.AddComponent<chartest::FakeAuto>();
    auto* inventory = go.AddComponent<chartest::FakeInventory>();
    auto* worn = go.AddComponent<chartest::FakeEquipments>();

    // The HUD's death controls set and clear the flag the client update raises on a death.
    EXPECT_FALSE(port.isDead());
    client_->isDead = true;
    EXPECT_TRUE(port.isDead());
    port.SetIsDead(false);
    EXPECT_FALSE(client_->isDead);

    client_->ClientSetCharacterState(CharacterState::OpenChest);
    // The port gives the state as a plain number, so the expected 4 is written out: reordering the
    // enum would break its readers and this line.
    EXPECT_EQ(port.characterState(), 4);
    client_->ClientSetCharacterState(CharacterState::Idle);
    EXPECT_EQ(port.characterState(), static_cast<int32_t>(CharacterState::Idle));

    EXPECT_FALSE(port.IsAutoMode());
    autoPlay->autoFarm = true;
    EXPECT_TRUE(port.IsAutoMode());

    EXPECT_EQ(port.GetSummonViking(), "");
    inventory->summonItem = "viking-horn";
    EXPECT_EQ(port.GetSummonViking(), "viking-horn");

    client_->timePlay = 42.5f;
    // 42.5 has an exact binary form, so widening the float to double loses nothing and the strict
    // comparison holds.
    EXPECT_DOUBLE_EQ(port.playTime(), 42.5);

    // The craft score the currency notice carries lands in the map counter the quests read.
    port.SetCraftNumber(37);
    EXPECT_EQ(client_->GetPlayerMap()->craftNumber.Value(), 37);
    // Read back through the currency lookup as well, to show that both ways lead to the same
    // counter.
    EXPECT_EQ(port.GetClientCurrencyValue(BM::CurrencyID::CraftScore), 37);

    // The stats are rebuilt from what the player wears.
    worn->items = {chartest::ItemWithStats(BM::EquipmentType::Weapons, {{BM::StatType::Heal, 12}})};
    // Changing the worn items does not update the stats by itself in this test; the explicit call
    // does. A single weapon with 12 heal gives a total of 12.
    port.RecomputeStats();
    EXPECT_FLOAT_EQ(client_->heal, 12);

    // Without a session there are no VIP bonuses: the free revives are the base five.
    EXPECT_EQ(port.ClientGetMaxReviveClan(), 5);
    EXPECT_FLOAT_EQ(port.GetTotalAutomationTileValue(), 0);
  });
}

// The server's safe-quit state, as its reply hands it to the owner's client.
TEST_F(LocalPlayerPort, TheSafeQuitCountdownReachesThePort) {
  OnServer([](PlayerBehavior& p) { p.TargetApplyServerSafeQuitState(true, 4.5f); });
  world_.a.In([&] {
    EXPECT_TRUE(Port().isQuiting());
    EXPECT_FLOAT_EQ(Port().timeQuit(), client_->timeQuit);
    // Only a lower bound is checked against the sent 4.5, while the line above ties the port to
    // the client's own value.
    EXPECT_GE(Port().timeQuit(), 4.5f);
  });
  // Cancelling must also bring the time back to 0, not just drop the flag.
  OnServer([](PlayerBehavior& p) { p.TargetApplyServerSafeQuitState(false, 0); });
  world_.a.In([&] {
    EXPECT_FALSE(Port().isQuiting());
    EXPECT_FLOAT_EQ(Port().timeQuit(), 0);
  });
}

TEST_F(LocalPlayerPort, WhereThePlayerStandsReachesThePort) {
  struct Case {
    const char* name;
    Vector2 at;
    LandKind land;
    // Empty when the position lies in no land. Likewise an empty area means the player stands on
    // none.
    std::optional<RuntimeZoneType> zone;
    std::optional<RuntimeAreaType> area;
    // Kept apart because standing in a PVP area and being allowed to attack are separate answers.
    // They agree in every row here; the next test is where they part.
    bool pvp, attack;
  };
  // The protected row expects an attack to be allowed because no protection time has been set on
  // this player. The zone comes from the place within a land, so each land's centre is a village
  // and the areas at distance 10 are on grass.
  const Case cases[] = {
      {"centre village", {0, 0}, LandKind::Center, RuntimeZoneType::Village, std::nullopt, false, false},
      {"pvp area", kPvp, LandKind::Center, RuntimeZoneType::Grass, RuntimeAreaType::General, true, true},
      {"free-for-all", kFreeForAll, LandKind::Center, RuntimeZoneType::Grass, RuntimeAreaType::ArenaFreeForAll, true,
       true},
      {"protected pvp, no protection left", kProtected, LandKind::Center, RuntimeZoneType::Grass,
       RuntimeAreaType::General, true, true},
      {"safe arena", kSafe, LandKind::Center, RuntimeZoneType::Grass, RuntimeAreaType::Arena, false, false},
      {"war land", {400, 0}, LandKind::War, RuntimeZoneType::Village, std::nullopt, false, false},
      {"undead land", {-400, 0}, LandKind::Undead, RuntimeZoneType::Village, std::nullopt, false, false},
      {"survival land", {0, 400}, LandKind::Survival, RuntimeZoneType::Village, std::nullopt, false, false},
      {"ship land", {0, -400}, LandKind::Ship, RuntimeZoneType::Village, std::nullopt, false, false},
      {"another land", {800, 0}, LandKind::Other, RuntimeZoneType::Village, std::nullopt, false, false},
      {"outside every land", {2000, 2000}, LandKind::Other, std::nullopt, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    StandAt(c.at);
    world_.a.In([&] {
      const ILocalPlayer& port = Port();
      EXPECT_EQ(port.land(), c.land) << c.name;
      EXPECT_EQ(port.zoneType(), c.zone) << c.name;
      // Comparing an empty optional with a value gives false, so the row outside every land needs
      // no special treatment here or in the area checks.
      EXPECT_EQ(port.IsInVillageZone(), c.zone == RuntimeZoneType::Village) << c.name;
      EXPECT_EQ(port.IsInUndeadLand(), c.land == LandKind::Undead) << c.name;
      EXPECT_EQ(port.IsInShipLand(), c.land == LandKind::Ship) << c.name;
      for (RuntimeAreaType type : {RuntimeAreaType::General, RuntimeAreaType::ArenaFreeForAll, RuntimeAreaType::Arena})
        EXPECT_EQ(port.IsStandingOn(type), c.area == type) << c.name;
      EXPECT_EQ(port.IsStandingOnFreeForAll(), c.area == RuntimeAreaType::ArenaFreeForAll) << c.name;
      EXPECT_EQ(port.IsStandingOnPVP(), c.pvp) << c.name;
      EXPECT_EQ(port.CanAttackPlayer(), c.attack) << c.name;
    });
  }
}

TEST_F(LocalPlayerPort, MayAttackPlayersFollowsProtectionHealthAndTheShield) {
  StandAt(kProtected);
  // Protection is set on the server and has to replicate before the client's answer changes, so
  // this also covers the path from one to the other.
  OnServer([](PlayerBehavior& p) { p.NetworkprotectionTime(30); });
  EXPECT_FALSE(world_.a.In([&] { return Port().CanAttackPlayer(); })) << "new-player protection left";
  OnServer([](PlayerBehavior& p) { p.NetworkprotectionTime(0); });
  EXPECT_TRUE(world_.a.In([&] { return Port().CanAttackPlayer(); }));

  StandAt(kPvp);
  world_.a.In([&] {
    auto* autoPlay = client_->gameObject().AddComponent<chartest::FakeAuto>();
    // Each obstacle is raised and lifted in turn, and the final check expects true again. This
    // proves that the shield and the health refused on their own and not because of the place.
    autoPlay->shield = true;
    EXPECT_FALSE(Port().CanAttackPlayer()) << "the auto shield is up";
    autoPlay->shield = false;
    auto* health = client_->GetComponent<chartest::FakeHealth>();
    health->value = 0;
    EXPECT_FALSE(Port().CanAttackPlayer()) << "dead";
    health->value = 100;
    EXPECT_TRUE(Port().CanAttackPlayer());
  });
}

// The session's VIP bonuses: the automation-tile maximum and the free clan-village revives.
class LocalPlayerPortSession : public platform::testing::DataFolderTest {
 protected:
  LocalPlayerPortSession() {
    // Set before the ClientManager is added, so the variable is already there when that component
    // comes to life.
    env().SetVariable("ENCRYPTION_PASSWORD", "local-player-port-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    player = chartest::MakePlayer()->GetComponent<PlayerBehavior>();
  }
  static std::shared_ptr<BM::PlayerVipStat> Bonus(BM::VipBonusType type, float value) {
    return std::make_shared<BM::PlayerVipStat>(type, 1, value);
  }
  // Plain pointers to components that belong to their game objects; the fixture does not delete
  // them.
  ClientManager* session = nullptr;
  PlayerBehavior* player = nullptr;
};

TEST_F(LocalPlayerPortSession, TheVipBonusesComeFromTheSession) {
  ILocalPlayer& port = player->LocalPlayer();
  EXPECT_FLOAT_EQ(port.GetTotalAutomationTileValue(), 0);
  EXPECT_EQ(port.ClientGetMaxReviveClan(), 5);
  // The two tile bonuses add up to 2 + 3 = 5 and the gold rate is left out of that sum. The revive
  // bonus goes on top of the base: 5 + 2 = 7.
  session->SetPlayerVipStats({Bonus(BM::VipBonusType::AutomationTile, 2), Bonus(BM::VipBonusType::AutomationTile2, 3),
                              Bonus(BM::VipBonusType::GoldRate, 0.5f), Bonus(BM::VipBonusType::LimitReviveClan, 2)});
  EXPECT_FLOAT_EQ(port.GetTotalAutomationTileValue(), 5);
  EXPECT_EQ(port.ClientGetMaxReviveClan(), 7);
}

}  // namespace local_player_port_test
