// A mob's life on the server: its life time, death, revival where it fell or its return to the
// pool, the summon that dies with its summoner, and the one tick a server frame gives each mob.
#include <gtest/gtest.h>

#include <functional>

#include "MobTestWorld.h"
#include "characters/CharacterBody.h"

namespace mob_life_test {

using namespace mobtest;

// Mobs are spawned directly or through the manager's pools, then killed, aged or cut off from
// their summoner, and the tests check their state, their place in the pool and the manager's live
// count. ServerTick steps one mob by hand where the exact number of steps matters, while Tick and
// Seconds run whole server frames. A life time of zero serves as a probe in several tests: a mob
// whose step really runs is dead after two steps.
class MobLife : public MobWorld {};

TEST_F(MobLife, AZeroLifeTimeEndsAtTheSecondStep) {
  MobKind kind = Still();
  kind.isLiveTime = true;
  kind.maxLiveTimeConfig = 0;
  MobBehavior* mob = Spawn(kSlime, {0, 0}, kind);
  // The time lived is still 0 here, which is not past a limit of 0. At the next step it has lived
  // one frame, and the limit is passed.
  mob->ServerTick(kDt);
  EXPECT_NE(mob->characterState, CharacterState::Dead) << "it has lived no time at its first step";
  mob->ServerTick(kDt);
  EXPECT_EQ(mob->characterState, CharacterState::Dead);
  EXPECT_EQ(mob->GetHealth(), 0);
}

TEST_F(MobLife, ARevivingMobStandsUpAfter180SecondsAnotherGoesBackToThePoolAfterOne) {
  MobKind reviving = Still();
  reviving.canRevive = true;
  // Both kinds come from Still(), and just the slime is allowed to revive, so that flag accounts
  // for their different ends.
  NetworkPoolManager* pools = Pools({{kSlime, reviving}, {kWolf, Still()}});
  NetworkPools* wolfPool = pools->Find("Werewolf");
  platform::Ref<MobBehavior> slime = manager->SpawnMonster("Field Slime", {0, 0}, 0);
  platform::Ref<MobBehavior> wolf = manager->SpawnMonster("Werewolf", {5, 5}, 0);
  ASSERT_TRUE(slime && wolf);
  EXPECT_EQ(manager->LiveCount(), 2u);
  EXPECT_EQ(wolfPool->FreeCount(), 0u);
  slime->SetHealth(0);
  wolf->SetHealth(0);
  // Setting health to 0 is not the whole death; this frame turns both mobs to Dead and starts
  // their waits.
  Tick();
  EXPECT_EQ(slime->characterState, CharacterState::Dead);
  EXPECT_EQ(wolf->characterState, CharacterState::Dead);

  Seconds(0.9f);
  EXPECT_TRUE(wolf->gameObject().activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(wolf->gameObject().activeSelf()) << "back in its pool after a second";
  EXPECT_EQ(wolfPool->FreeCount(), 1u);
  EXPECT_FALSE(wolf->netIdentity()->spawned());
  EXPECT_EQ(manager->LiveCount(), 1u);

  // With the 1.1 seconds already passed this reaches about 179, just short of the 180. The two
  // seconds after it cross the line.
  Seconds(178);
  EXPECT_EQ(slime->characterState, CharacterState::Dead) << "dead in place until its revive time";
  Seconds(2);
  EXPECT_NE(slime->characterState, CharacterState::Dead);
  EXPECT_EQ(slime->GetHealth(), 120) << "revived at its Health stat";
  // The count is cleared on revival, so a later death waits its full time again.
  EXPECT_FLOAT_EQ(slime->deadTime, 0);
  EXPECT_TRUE(slime->gameObject().activeSelf());
}

TEST_F(MobLife, AClansMobWithoutAVillageGoesBackToThePoolThoughItCouldRevive) {
  auto clan = [](const char* villageId) {
    auto data = std::make_shared<BM::ClanData>();
    data->villageId = Str(villageId);
    return data;
  };
  hub.clans["Homeless"] = clan("");
  hub.clans["Settled"] = clan("village-1");
  // This clan is built like Homeless, so its mobs are spared because of its key and not because of
  // a village.
  hub.clans[std::string(GameConst::ROYALFORCE_CLAN_KEY)] = clan("");
  // A clan id and whether its mob leaves for the pool. Just the known clan without a village does
  // so; a mob whose clan the hub does not know stays where it fell.
  struct Case {
    const char* clanId;
    bool backInPool;
  } cases[] = {
      {"", false},        {"Royal Force", false},
      {"Settled", false}, {"Unknown", false},  // the hub holds no data for it
      {"Homeless", true},
  };
  MobKind reviving = Still();
  reviving.canRevive = true;
  Pools({{kSlime, reviving}});
  for (const Case& c : cases) {
    const platform::Ref<MobBehavior> mob = manager->SpawnMonster("Field Slime", {0, 0}, 0);
    ASSERT_TRUE(mob) << c.clanId;
    mob->clanId = Str(c.clanId);
    mob->SetHealth(0);
    // Past the one-second return but far from the 180-second revival, so every mob is still Dead
    // and the spawned flag tells the two outcomes apart.
    Seconds(1.5f);
    EXPECT_EQ(mob->characterState, CharacterState::Dead) << c.clanId;
    EXPECT_EQ(!mob->netIdentity()->spawned(), c.backInPool) << c.clanId;
    EXPECT_EQ(manager->LiveCount(), c.backInPool ? 0u : 1u) << c.clanId;
    // A mob that stayed in place is returned by hand, so the live count starts from zero for the
    // next case.
    if (!c.backInPool) mob->ReturnToNetworkPool();
  }
}

TEST_F(MobLife, ASummonDiesWithinAStepOfItsSummonerLeavingDyingOrChangingLand) {
  // Each case names one way to lose a summoner and carries it out between two steps of the summon.
  struct Case {
    const char* name;
    std::function<void(MobWorld&, PlayerBehavior&)> change;
  } cases[] = {
      {"the summoner left",
       [](MobWorld& w, PlayerBehavior& p) {
         // The name is read from the player before the player is destroyed, and the hub lets go of
         // it first so that it keeps no entry for a destroyed object.
         w.hub.players.erase(p.userName.Value());
         platform::DestroyImmediate(&p.gameObject());
       }},
      {"the summoner died",
       [](MobWorld&, PlayerBehavior& p) {
         p.SetHealth(0);
         p.SetCharacterState(CharacterState::Dead);
       }},
      {"the summoner changed land",
       [](MobWorld&, PlayerBehavior& p) {
         p.transform().SetPosition({kFar.x, kFar.y, 0});
         // Refreshes the land at once after the move, since the summon's very next step must see
         // the change.
         p.UpdateLandData(true);
       }},
  };
  for (const Case& c : cases) {
    PlayerBehavior* summoner = Player("summoner", {1, 0});
    MobBehavior* summon = Spawn(kSlime, {2, 0}, Still());
    summon->isSummonMob = true;
    summon->summonerName = Str("summoner");
    // This first step finds the summoner by name and must leave the summon alive, so the death
    // after the change is due to the change.
    summon->ServerTick(kDt);
    ASSERT_NE(summon->characterState, CharacterState::Dead) << c.name;
    EXPECT_EQ(summon->summoner.get(), summoner) << "looked up by name among the online players";
    c.change(*this, *summoner);
    summon->ServerTick(kDt);
    EXPECT_EQ(summon->characterState, CharacterState::Dead) << c.name;
    platform::DestroyImmediate(&summon->gameObject());
    // In the first case the summoner is already gone. The hub's entry tells whether it still
    // exists, which keeps it from being destroyed twice.
    if (summoner && hub.players.count("summoner")) {
      hub.players.erase("summoner");
      platform::DestroyImmediate(&summoner->gameObject());
    }
  }
}

TEST_F(MobLife, AStepWithItsBodyHiddenOnlyKeepsTheBodyOnTheMob) {
  MobKind kind = Still();
  kind.isLiveTime = true;
  kind.maxLiveTimeConfig = 0;
  GameObject* go = MobTemplates::Build(*cards->GetCard(kSlime), kind);
  // The body is attached before the object is activated and spawned, so the mob can find it as its
  // own; MobBody() confirms this below.
  auto* body = GameObject::Create("Body", go)->AddComponent<CharacterBody>();
  body->isShowBody = false;
  // Moved 3 units off the mob, so finding it back at the mob's position proves that the step ran
  // that far.
  body->transform().SetLocalPosition({3, 0, 0});
  go->transform().SetPosition({1, 1, 0});
  go->SetActive(true);
  ASSERT_TRUE(platform::NetworkServer::Spawn(go));
  MobBehavior* mob = go->GetComponent<MobBehavior>();
  ASSERT_EQ(mob->MobBody(), body);
  Tick(10);
  EXPECT_EQ(body->Position(), mob->transform().position());
  EXPECT_FLOAT_EQ(mob->liveTime, 0) << "nothing else of the step ran";
  EXPECT_NE(mob->characterState, CharacterState::Dead);
  body->isShowBody = true;
  // Two steps, because the first sees a life of 0 and the second ends it.
  Tick(2);
  EXPECT_EQ(mob->characterState, CharacterState::Dead) << "its zero life time runs out once the body shows";
}

TEST_F(MobLife, AMobWithoutACardIsNeverSimulated) {
  MobKind kind = Still();
  kind.isLiveTime = true;
  kind.maxLiveTimeConfig = 0;
  GameObject* go = MobTemplates::Build(*cards->GetCard(kSlime), kind);
  go->SetActive(true);
  MobBehavior* mob = go->GetComponent<MobBehavior>();
  // Changed before the spawn, so the mob finds no card and stays uninitialised.
  mob->mobId = 4242;  // no such card
  ASSERT_TRUE(platform::NetworkServer::Spawn(go));
  EXPECT_FALSE(mob->isInitialized);
  Tick(10);
  EXPECT_FLOAT_EQ(mob->liveTime, 0);
  EXPECT_NE(mob->characterState, CharacterState::Dead) << "its zero life time never ran out";
}

TEST_F(MobLife, TheServerTicksEachMobOncePerFrame) {
  MobKind kind = Still();
  kind.isLiveTime = true;
  kind.maxLiveTimeConfig = 100;
  MobBehavior* mob = Spawn(kSlime, {0, 0}, kind);
  // Sixty frames add up to one second of life. A second tick per frame would show 2, and the limit
  // of 100 is far enough away not to interfere.
  Tick(60);
  EXPECT_NEAR(mob->liveTime, 1.0f, 1e-3f) << "the manager's tick alone, not the mob's own frame as well";
}

}  // namespace mob_life_test
