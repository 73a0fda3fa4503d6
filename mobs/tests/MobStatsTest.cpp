// A mob's numbers: the combat values with their caps and scaling, a summon's overrides that keep
// their value at any level, the summon stat its summoner must keep, and the zone multipliers that
// now hold over every recomputation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "MobTestWorld.h"
#include "data/records/GameEvent.h"

namespace mob_stats_test {

using namespace mobtest;
using BM::StatType;

// Makes mobs from cards built on the spot, lets the spawn compute their stats, and compares the
// resulting fields with numbers worked out in the test. A card has to be in the catalog before
// Spawn, which looks it up by id. Whatever shapes the stats, such as a running event, is set
// before the spawn or followed by OnUpdateStats. The rows of a table share one world, so they use
// fresh card ids or destroy their mob at the end.
class MobStats : public MobWorld {
 protected:
  // A mob of a new card with these stats (on top of health 100).
  MobBehavior* WithStats(int32_t id, std::initializer_list<std::pair<StatType, float>> stats, Vector2 at = {0, 0}) {
    auto card = MobCard(id, "Probe " + std::to_string(id), 100, 0, 0);
    // MobCard has already put in health, damage and speed; if they stayed, a listed Speed would be
    // on the card twice.
    card->stats.clear();
    for (auto [type, value] : stats) {
      auto stat = std::make_shared<BM::Stat>();
      stat->statType = type;
      stat->value = value;
      card->stats.push_back(stat);
    }
    cards->Add(card);
    return Spawn(id, at, Still());
  }
  // The first cell along x, from the origin, of that zone.
  std::optional<Vector2> Cell(BM::RuntimeZoneType zone) {
    // Searches just the row y = 0, from x = 0 to 39. A zone that lies elsewhere gives nullopt, so
    // callers check the result before they dereference it.
    for (int x = 0; x < 40; ++x)
      if (world->GetLandZone({x, 0}) == zone) return Vector2{static_cast<float>(x), 0};
    return std::nullopt;
  }
};

TEST_F(MobStats, CombatValuesWithTheirCapsAndScaling) {
  // The cap comes before the power: a critical of 1000 is cut to 450 and then raised to 0.7, about
  // 72, where an uncut 1000 would give about 126.
  const float scaledCap = std::pow(450.0f, 0.7f);
  struct Case {
    StatType stat;
    float value;
    float MobBehavior::*field;
    float expected;
  } cases[] = {
      {StatType::Critical, 1000, &MobBehavior::critical, scaledCap},
      {StatType::Critical, 100, &MobBehavior::critical, std::pow(100.0f, 0.7f)},
      {StatType::Critical, -5, &MobBehavior::critical, 0},
      {StatType::Defense, 450, &MobBehavior::defense, scaledCap},
      {StatType::Dodge, 2000, &MobBehavior::dodge, scaledCap},
      {StatType::Accuracy, 900, &MobBehavior::accuracy, std::pow(600.0f, 0.7f)},
      {StatType::Counterattack, 800, &MobBehavior::counterAttack, 450 * 0.125f},
      {StatType::FreezeStat, 700, &MobBehavior::freezeStat, 30},
      {StatType::FireStat, 300, &MobBehavior::fireStat, 30},
      {StatType::Multitarget, 900, &MobBehavior::multitarget, 100},
      {StatType::Wind, 70, &MobBehavior::windStat, 10},
      {StatType::Invincible, 800, &MobBehavior::invincibleStat, 600},
      {StatType::HitSpeed, 1, &MobBehavior::hitSpeed, 1.5f},
      {StatType::Speed, -3, &MobBehavior::speed, 0},
  };
  int32_t id = 2000;
  for (const Case& c : cases) {
    MobBehavior* mob = WithStats(id++, {{c.stat, c.value}});
    EXPECT_FLOAT_EQ(mob->*c.field, c.expected) << KDR::EnumName(c.stat) << " " << c.value;
    // No row lists a range, so the mob shows the same 0.75 whichever stat it was given.
    EXPECT_FLOAT_EQ(mob->range, 0.75f);
  }
}

TEST_F(MobStats, AFrozenMobStandsAndAttacksHalfAsOften) {
  MobBehavior* mob = WithStats(2100, {{StatType::Speed, 4}, {StatType::HitSpeed, 1}, {StatType::FreezeDoT, 5}});
  EXPECT_FLOAT_EQ(mob->speed, 0);
  // The table above shows a hit speed of 1 coming out as 1.5; the freeze doubles that to 3.
  EXPECT_FLOAT_EQ(mob->hitSpeed, 3);
}

TEST_F(MobStats, ASummonsOverrideKeepsItsValueWhileTheRestGrowsWithTheLevel) {
  MobBehavior* mob = Spawn(kSlime, {0, 0}, Still());
  // The level changes after the spawn has computed the stats, so nothing grows until OnUpdateStats
  // runs below.
  mob->level = 3;
  const BM::StatValue damage = [] {
    BM::StatValue v;
    v.statType = StatType::Damage;
    v.value = 50;
    v.statValueType = BM::StatValueType::Max;  // stored as Add whatever it was
    return v;
  }();
  mob->SetSummonStatOverrides(std::span(&damage, 1));
  ASSERT_EQ(mob->summonStatOverrides.size(), 1u);
  EXPECT_EQ(mob->summonStatOverrides[0].statValueType, BM::StatValueType::Add);
  mob->OnUpdateStats();
  // Neither the card's own 8 nor the level is added in: growth by 1.1 cubed would have made 66.55
  // of the 50.
  EXPECT_FLOAT_EQ(mob->statData->GetStat(StatType::Damage)->value, 50);
  EXPECT_FLOAT_EQ(mob->statData->GetStat(StatType::Health)->value, 120 * std::pow(1.1f, 3.0f));
  EXPECT_FLOAT_EQ(mob->speed, 2 * std::pow(1.1f, 3.0f));

  // A pooled mob's next life starts without them.
  mob->gameObject().SetActive(false);
  mob->gameObject().SetActive(true);
  EXPECT_TRUE(mob->summonStatOverrides.empty());
}

TEST_F(MobStats, TheStrongSummonsNeedTheirSummonersSummonStat) {
  cards->Add(MobCard(MobBehavior::kWeakSummonMobId, "Weak Summon", 100, 1, 1));
  cards->Add(MobCard(MobBehavior::kStrongSummonMobId, "Strong Summon", 100, 1, 1));
  struct Case {
    int32_t mobId;
    float summonStat;
    bool lives;
  } cases[] = {{MobBehavior::kWeakSummonMobId, 600, false},
               {MobBehavior::kWeakSummonMobId, 601, true},
               {MobBehavior::kStrongSummonMobId, 1200, false},
               {MobBehavior::kStrongSummonMobId, 1201, true},
               {kSlime, 0, true}};
  PlayerBehavior* summoner = Player("summoner", {1, 0});
  for (const Case& c : cases) {
    // The comparison is strict: the weak summon dies at 600 and lives at 601. The slime's row
    // shows that a summon of another card lives even at 0.
    summoner->summonStat = c.summonStat;
    MobBehavior* summon = Spawn(c.mobId, {2, 0}, Still());
    summon->isSummonMob = true;
    summon->summonerName = Str("summoner");
    summon->ServerTick(kDt);
    EXPECT_EQ(summon->characterState != CharacterState::Dead, c.lives) << c.mobId << " at " << c.summonStat;
    platform::DestroyImmediate(&summon->gameObject());
  }
}

TEST_F(MobStats, ZoneMultipliersHoldAcrossRecomputations) {
  const std::optional<Vector2> undead = Cell(BM::RuntimeZoneType::Undead);
  const std::optional<Vector2> white = Cell(BM::RuntimeZoneType::White);
  const std::optional<Vector2> grass = Cell(BM::RuntimeZoneType::Grass);
  ASSERT_TRUE(undead && white && grass);
  struct Case {
    const char* name;
    int32_t mobId;
    Vector2 at;
    bool x3Diamond;
    // In the undead and white rows the event multiplies both numbers by 10. The werewolf's own
    // factor touches speed alone, 3 in white and 2 in undead, and the two combine: 2 x 2 x 10 =
    // 40.
    float health, speed;
  } cases[] = {
      {"x3 diamond in an undead zone", kSlime, *undead, true, 1200, 20},
      {"x3 diamond in a white zone", kSlime, *white, true, 1200, 20},
      {"x3 diamond elsewhere", kSlime, *grass, true, 120, 2},
      {"no event", kSlime, *undead, false, 120, 2},
      {"the werewolf in a white zone", kWolf, *white, false, 600, 6},
      {"the werewolf in an undead zone", kWolf, *undead, false, 600, 4},
      {"the werewolf in an undead zone during the event", kWolf, *undead, true, 6000, 40},
  };
  for (const Case& c : cases) {
    if (c.x3Diamond)
      hub.runningEvents.insert(BM::GameEventId::x3Diamond);
    else
      hub.runningEvents.clear();
    MobBehavior* mob = Spawn(c.mobId, c.at, Still());
    // The first pass checks the spawn's own result, the second a recomputation. A multiplier
    // applied to its own output would turn 1200 into 12000.
    for (int recomputation = 0; recomputation < 2; ++recomputation) {
      EXPECT_FLOAT_EQ(mob->statData->GetStat(StatType::Health)->value, c.health) << c.name << " " << recomputation;
      EXPECT_FLOAT_EQ(mob->speed, c.speed) << c.name << " " << recomputation;
      mob->OnUpdateStats();
    }
    EXPECT_EQ(mob->GetHealth(), c.health) << c.name << ": the start-up health follows";
    platform::DestroyImmediate(&mob->gameObject());
  }
}

}  // namespace mob_stats_test
