// The area attacks: the shock wave's waves at their delays around the point fixed at the trigger,
// the damage formulas and the summon's cap, the gold a kill takes and reports, the arena rule, and
// the hit that starts a player's ad cooldown.
#include <gtest/gtest.h>

#include "AbilityTestWorld.h"
#include "mobs/AreaAttackAbilities.h"
#include "mobs/SpawnMobAbility.h"
#include "platform/replication/NetworkTime.h"

namespace area_attack_test {

using namespace mobtest;
using namespace KDR::Ability;

class AreaAttacks : public AbilityWorld {
 protected:
  ShockWaveAbility* Wave(MobBehavior& mob) {
    auto* wave = Give<ShockWaveAbility>(mob);
    wave->radius = {2, 2, 2};
    // Each delay counts from the wave before it, so the strikes fall at 1, 1.5 and 2 seconds; the
    // sum of 2 is also the idle time the first test expects.
    wave->wavesDelay = {1, 0.5f, 0.5f};
    return wave;
  }
};

TEST_F(AreaAttacks, WavesStrikeAtTheirDelaysAroundThePointFixedAtTheTrigger) {
  MobBehavior* mob = Boss();
  ShockWaveAbility* wave = Wave(*mob);
  Spy* player = Target("alice", {1, 0}, 1000, 100);
  ASSERT_TRUE(wave->Trigger());
  EXPECT_FLOAT_EQ(mob->idleTime1, 2) << "it stands still for the whole attack";
  // The waves keep to the point of the trigger, not to where the mob goes.
  mob->transform().SetPosition({8, 0, 0});
  struct Step {
    float at;
    float health;
  };
  // Each wave takes 450, the same as Damage(400, 5, 1000). The second wave still takes 450 from a
  // player left with 550, so the health share follows the maximum, not what remains. The third
  // finds 100 left and health stops at 0.
  float now = 0;
  for (const Step& step : {Step{0.95f, 1000}, Step{1.05f, 550}, Step{1.45f, 550}, Step{1.55f, 100}, Step{2.05f, 0}}) {
    // Step times are absolute while Seconds advances by a difference. The samples lie 0.05 s on
    // either side of a strike.
    Seconds(step.at - now);
    now = step.at;
    EXPECT_EQ(player->GetHealth(), step.health) << "at " << step.at << " s";
  }
  EXPECT_EQ(player->GetGold(), 90);
  EXPECT_EQ(player->messages, std::vector<std::string>{"Looted 10g "});
}

TEST_F(AreaAttacks, TheDamageFormulasAndTheSummonsCap) {
  EXPECT_EQ(AreaAttackRules::Damage(400, 5, 1000), 450);
  EXPECT_EQ(AreaAttackRules::Damage(400, 10, 199), 410) << "whole hundreds of health only";
  MobBehavior* summon = Boss();
  auto* shot = Give<SummonShotAoeAbility>(*summon);
  MobBehavior* giant = Boss({50, 0});
  Spy* player = Target("alice", {3, 0}, 100000);
  // Both targets have a thousand hundreds of health: the mob gets 400 + 1 * 1000 = 1400, while the
  // player would get 400 + 10 * 1000 = 10400 and meets the cap.
  EXPECT_EQ(shot->CappedDamage(*giant), 1400) << "a mob counts one per cent";
  EXPECT_EQ(shot->CappedDamage(*player), 3000) << "a player's 10400 is capped";
}

TEST_F(AreaAttacks, AKillKeepsItsShareOfGoldAndReportsWhatWasTaken) {
  struct Case {
    const char* name;
    int32_t gold;
    float goldOnKill;
    int32_t kept;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"nine tenths", 100, 0.9f, 90, {"Looted 10g "}},
      {"all kept", 100, 1.0f, 100, {"Looted 0g "}},
      {"truncated", 7, 0.5f, 3, {"Looted 4g "}},
      {"a share above one takes nothing and gives nothing", 50, 1.5f, 50, {"Looted 0g "}},
      {"no gold, no message", 0, 0.9f, 0, {}},
  };
  // What is kept is cut to a whole number and the rest is reported: 7 at a half keeps 3 of 3.5 and
  // reports 4. A holder who loses nothing is still told of 0g; only a player without gold hears
  // nothing.
  for (const Case& c : cases) {
    Spy* player = Target(std::string("p") + c.name, {100, 100}, 100, c.gold);
    AreaAttackRules::TakeGoldOnKill(*player, c.goldOnKill);
    EXPECT_EQ(player->GetGold(), c.kept) << c.name;
    EXPECT_EQ(player->messages, c.told) << c.name;
  }
}

TEST_F(AreaAttacks, TheAimedShotSkipsTheGoldStepAtAShareOfOne) {
  MobBehavior* mob = Boss();
  auto* shot = Give<ShotAoeAbility>(*mob);
  shot->radius = 2;
  shot->goldOnKill = 1;
  Spy* player = Target("alice", {1, 0}, 100, 100);
  shot->StrikeCircle(*mob, {1, 0});
  EXPECT_EQ(player->GetHealth(), 0);
  EXPECT_EQ(player->GetGold(), 100);
  // TakeGoldOnKill at a share of 1 would report 0g, so an empty list shows that it was not called
  // at all.
  EXPECT_TRUE(player->messages.empty());
}

// Every attack spares a closed arena and strikes in none or in the open one.
TEST_F(AreaAttacks, ClosedArenasAreNeverHit) {
  MobBehavior* mob = Boss();
  ShockWaveAbility* wave = Wave(*mob);
  auto* shot = Give<ShotAoeAbility>(*mob);
  shot->radius = 2;
  for (const int32_t arena : {-1, 3, 5}) {
    // Health is high enough to outlive the wave, so the area shot that follows still has a living
    // target. Adding 1 keeps a minus sign out of the user name.
    Spy* player = Target("a" + std::to_string(arena + 1), {1, 0}, 100000);
    player->SetArenaId(arena);
    // With arena 3 the mob stays at -1, so the two ids differ; with -1 and 5 both share one id and
    // the hits land.
    mob->SetArenaId(arena == 3 ? -1 : arena);
    wave->StrikeWave({0, 0}, 2);
    const float afterWave = player->GetHealth();
    shot->StrikeCircle(*mob, {1, 0});
    const bool hit = arena != 3;
    EXPECT_EQ(afterWave < 100000, hit) << "shock wave, arena " << arena;
    EXPECT_EQ(player->GetHealth() < afterWave, hit) << "area shot, arena " << arena;
    // Taken out of play so that the next case has only its own player in the circle.
    player->gameObject().SetActive(false);
  }
}

TEST_F(AreaAttacks, OnlyLivingPlayersInTheCircleAreStruckByTheWave) {
  MobBehavior* mob = Boss();
  ShockWaveAbility* wave = Wave(*mob);
  Spy* inside = Target("in", {1.5f, 0}, 1000);
  Spy* outside = Target("out", {4, 0}, 1000);
  Spy* watching = Target("ad", {0, 1}, 1000);
  watching->NetworkisWatchingAd(true);
  MobBehavior* other = Boss({-1, 0});
  // On this layer the attack's search can find the boss, so it is spared for not being a player
  // rather than for being missed.
  other->GetComponent<platform::CircleCollider2D>()->layer = Ability::kMobLayer;
  wave->StrikeWave({0, 0}, 2);
  EXPECT_EQ(inside->GetHealth(), 550);
  EXPECT_EQ(outside->GetHealth(), 1000);
  EXPECT_EQ(watching->GetHealth(), 1000) << "a player watching an ad is spared";
  EXPECT_EQ(other->GetHealth(), other->GetMaxHealth()) << "the wave strikes players only";
}

TEST_F(AreaAttacks, AHitByASummonWithASummonerStartsTheAdCooldown) {
  MobBehavior* mob = Boss();
  ShockWaveAbility* wave = Wave(*mob);
  // The player must outlive three strikes, so that each check of the cooldown is made on a living
  // target.
  Spy* player = Target("alice", {1, 0}, 100000);
  Seconds(40);
  wave->StrikeWave({0, 0}, 2);
  EXPECT_FALSE(player->IsInWatchAdHitCooldown()) << "a wild mob's hit";
  PlayerBehavior* summoner = Target("bob", {-6, 0});
  mob->isSummonMob = true;
  mob->summoner = platform::Ref<CharacterBehavior>(summoner);
  mob->summonerName = Str("");
  wave->StrikeWave({0, 0}, 2);
  EXPECT_FALSE(player->IsInWatchAdHitCooldown()) << "a summon without a summoner name";
  mob->summonerName = Str("bob");
  wave->StrikeWave({0, 0}, 2);
  EXPECT_TRUE(player->IsInWatchAdHitCooldown());
  // No time is stepped between the strike and this read, so the recorded time must equal the clock
  // exactly.
  EXPECT_DOUBLE_EQ(player->lastHitTimeForAd.Value(), platform::NetworkTime::time());
}

}  // namespace area_attack_test

namespace area_attack_test {

// A mob kind's row names an ability by its class.
TEST_F(AreaAttacks, AKindRowNamesTheAbilityByItsClass) {
  MobKind kind = Still();
  for (const char* type : {"ShockWaveAbility", "SpawnMobAbility"}) {
    auto row = std::make_shared<KDR::Mobs::MobAbilityRow>();
    row->type = type;
    kind.abilities.push_back(row);
  }
  MobBehavior* mob = Spawn(kBoss, {0, 0}, kind);
  auto* wave = mob->FindAbility<ShockWaveAbility>();
  // Asserted rather than expected, because the next lines dereference it.
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->basicDamage, 400) << "with its defaults";
  // Nothing in this test calls Init, so the owner can only have been set while the mob was
  // spawned.
  EXPECT_EQ(wave->owner.get(), mob);
  EXPECT_NE(mob->FindAbility<SpawnMobAbility>(), nullptr);
}

}  // namespace area_attack_test
