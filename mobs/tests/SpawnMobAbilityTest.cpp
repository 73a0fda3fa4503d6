// The spawning ability: the distance-based delays, the spread of random spawn points, and mobs taken
// from the pool and spawned after their delay, or not at all when the owner dies meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "AbilityTestWorld.h"
#include "mobs/SpawnMobAbility.h"

namespace spawn_mob_ability_test {

using namespace mobtest;
using namespace KDR::Ability;

// The tests build a boss that owns a SpawnMobAbility, set the ability's public fields directly,
// then either call its helpers or trigger it and let the manual clock run.
class SpawnMobs : public AbilityWorld {};

TEST_F(SpawnMobs, TheDelayGrowsWithTheDistanceWithinHalfASecondAndThree) {
  struct Case {
    float distance, speedDelay, delay;
  };
  SpawnMobAbility& ability = *Give<SpawnMobAbility>(*Boss());
  // Distances 0 and 1 share the floor of 0.5. Distance 10 gives 1.5 at factor 1 and 3 at factor 4,
  // the ceiling.
  for (const Case c :
       {Case{1, 1, 0.5f}, Case{0, 1, 0.5f}, Case{10, 1, 1.5f}, Case{4, 1, 1}, Case{10, 4, 3}, Case{1, 0.1f, 0.5f}}) {
    ability.speedDelay = c.speedDelay;
    EXPECT_FLOAT_EQ(ability.DelayByDistance(c.distance), c.delay) << c.distance << " x " << c.speedDelay;
  }
}

TEST_F(SpawnMobs, RandomPointsReachOneUnitFurtherUpThanDown) {
  SpawnMobAbility& ability = *Give<SpawnMobAbility>(*Boss());
  ability.positionRange = 3;
  // x and y of the 400 draws feed one pair of extremes, so the bounds are checked for both axes
  // together.
  float low = 0, high = 0;
  for (int i = 0; i < 400; ++i) {
    const Vector3 p = ability.DrawSpawnPoint({0, 0, 0});
    low = std::min({low, p.x, p.y});
    high = std::max({high, p.x, p.y});
    EXPECT_EQ(p.z, 0);
  }
  EXPECT_GE(low, -3);
  EXPECT_LE(high, 4);
  EXPECT_GT(high, 3.5f) << "the upper bound is one unit wider";
  // With a specific position the range of 3 plays no part: the point is exactly centre plus
  // offset, 5 + 1 and 5 + 2.
  ability.useSpecificPosition = true;
  ability.offsetCenter = {1, 2, 0};
  EXPECT_EQ(ability.DrawSpawnPoint({5, 5, 0}), (Vector3{6, 7, 0}));
}

TEST_F(SpawnMobs, EachMobAppearsAfterItsDelayAndNoneOnceTheOwnerDied) {
  NetworkPoolManager* pools = Pools({{kSlime, Still()}});
  ASSERT_NE(pools, nullptr);
  for (const bool ownerDies : {false, true}) {
    MobBehavior* boss = Boss();
    boss->NetworkclanId(Str("wolves"));
    auto* spawn = Give<SpawnMobAbility>(*boss);
    spawn->cardId = kSlime;
    spawn->number = 1;
    spawn->delay = 0.5f;
    spawn->useSpecificPosition = true;
    spawn->offsetCenter = {2, 0, 0};
    spawn->overrideClanId = true;
    spawn->idleTimeOnStart = 4;
    // Counted anew in each pass, after the boss exists, so that only the spawned mob can change
    // the difference.
    const std::size_t before = manager->LiveCount();
    ASSERT_TRUE(spawn->Trigger());
    Seconds(0.4f);
    EXPECT_EQ(manager->LiveCount(), before) << "still waiting";
    if (ownerDies) boss->GetComponent<CharacterHealth>()->value = 0;
    // This brings the wait to 0.6 s, past the delay of 0.5 s.
    Seconds(0.2f);
    if (ownerDies) {
      EXPECT_EQ(manager->LiveCount(), before) << "a waiting spawn dies with its owner";
      continue;
    }
    ASSERT_EQ(manager->LiveCount(), before + 1);
    for (const platform::Ref<MobBehavior>& found : manager->FreeMobs()) {
      MobBehavior* slime = found.get();
      if (!slime || slime->mobId != kSlime) continue;
      // The hold of 4 s has run for only about 0.1 s by now, hence a bound just below it.
      EXPECT_GT(slime->idleTime1, 3.5f) << "its idle hold on start";
      EXPECT_EQ(slime->Position2D(), (Vector2{2, 0}));
      EXPECT_EQ(slime->clanId.Value(), Str("wolves"));
      EXPECT_FALSE(slime->isSummonMob);
    }
    boss->gameObject().SetActive(false);
  }
  EXPECT_FALSE(Give<SpawnMobAbility>(*Boss())->Trigger()) << "card 0 is no mob card";
}

}  // namespace spawn_mob_ability_test
