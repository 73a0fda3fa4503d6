/*
 * Generates lands from small configurations and checks which runtime areas come out, in what order
 * and with which fields. Each test builds rules, passes them with a seed to the generator and
 * looks the areas up by id. Placement draws from the engine's random generator, so equal seeds
 * make two lands comparable, and several tests rely on that instead of fixed positions. The
 * fixture's engine has to be current while a land is generated.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "world/tests/WorldTestSupport.h"

namespace area_generation_test {

using namespace world_test;
using MT = BM::MapType;

// Holds the engine and its scope; the scope is declared last, so it ends before the engine it
// refers to is destroyed.
class AreaGeneration : public ::testing::Test {
 protected:
  AreaGeneration() : scope_(engine_) {}

  // A grass land of radius 20 around (0, 0) with no weights, so only placement draws.
  static BM::LandConfigStruct Plain(std::vector<BM::LandAreaConfigStruct> rules) {
    // The grass ring takes the whole radius of 20 and the other rings have width 0, yet all five
    // zone areas are still made ahead of the rule's own.
    BM::LandConfigStruct land = Land("GrassLand", {0, 0}, 0, 20, 0, 0, 0);
    land.areaConfigs = std::move(rules);
    return land;
  }
  static std::vector<const RuntimeAreaController*> WithId(const RuntimeLandData& land, const std::string& id) {
    std::vector<const RuntimeAreaController*> out;
    for (const auto& a : land.RuntimeAreas())
      if (a->Id() == id) out.push_back(a.get());
    return out;
  }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
};

TEST_F(AreaGeneration, ZoneAreasComeFirstInRingOrder) {
  // The five numbers are ring widths, not radii. Added up from the centre they give 2, 5, 9, 14
  // and 20, the radii expected below.
  BM::LandConfigStruct config = Land("L", {7, -3}, 2, 3, 4, 5, 6);
  config.grassArea.GoldLostRate = 0.5f;
  config.grassArea.EquipmentLostAmount = 2;
  config.grassArea.CombatZoneType = BM::CombatZoneType::PVP;
  config.grassArea.OnEnterAssignTeamType = BM::AssignTeamType::Clan;
  // Set to values other than None on purpose: the checks on the last area show that the sea
  // ignores its configured team types.
  config.seaArea.OnEnterAssignTeamType = BM::AssignTeamType::Random;
  config.seaArea.OnExitAssignTeamType = BM::AssignTeamType::Reset;
  auto land = Generate(config, 1);
  const auto& areas = land->RuntimeAreas();
  ASSERT_EQ(areas.size(), 5u);
  const std::tuple<const char*, float, int> expected[] = {{"MAIN_VILLAGE_AREA", 2, -1},
                                                          {"GRASS_AREA", 5, -2},
                                                          {"UNDEAD_AREA", 9, -3},
                                                          {"WHITE_AREA", 14, -4},
                                                          {"SEA_AREA", 20, -5}};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& [id, radius, priority] = expected[i];
    EXPECT_EQ(areas[i]->Id(), id);
    EXPECT_EQ(areas[i]->Radius(), Vector2(radius, radius));
    EXPECT_EQ(areas[i]->Priority(), priority);
    EXPECT_EQ(areas[i]->Position(), Vector2(7, -3));
    EXPECT_EQ(areas[i]->Type(), BM::RuntimeAreaType::Zone);
    EXPECT_TRUE(areas[i]->Passable());
    EXPECT_TRUE(areas[i]->Active());
    EXPECT_FALSE(areas[i]->IsCircle());
  }
  EXPECT_EQ(areas[1]->GoldLostRate(), 0.5f);
  EXPECT_EQ(areas[1]->EquipmentLostAmount(), 2);
  EXPECT_EQ(areas[1]->GetCombatZoneType(), BM::CombatZoneType::PVP);
  EXPECT_EQ(areas[1]->OnEnterAssignTeamType(), BM::AssignTeamType::Clan);
  EXPECT_EQ(areas[4]->OnEnterAssignTeamType(), BM::AssignTeamType::None);  // the sea assigns no team
  EXPECT_EQ(areas[4]->OnExitAssignTeamType(), BM::AssignTeamType::None);
  // The innermost ring outranks the outer ones.
  EXPECT_EQ(land->GetAreaController({7, -3})->Id(), "MAIN_VILLAGE_AREA");
  // A point 12 from the centre lies beyond the undead radius of 9 and inside the white radius of
  // 14. The sea area holds it too, but priority -4 beats -5.
  EXPECT_EQ(land->GetAreaController({7 + 12, -3})->Id(), "WHITE_AREA");
}

TEST_F(AreaGeneration, SingleAreasMustLieWithinTheLand) {
  // The limit is inclusive and taken per axis: 18 + 2 = 20 is accepted, although the corner at
  // (20, 2) lies about 20.1 from the centre.
  auto touching = SingleRule("touching", {18, 0}, {2, 2});      // reaches x = 20: the land's edge
  auto sticking = SingleRule("sticking", {18, 5}, {2.25f, 2});  // reaches 20.25
  auto local = SingleRule("local", {-3, 4}, {1, 1});
  // The land is centred on the origin, so local and world coordinates coincide and the area is
  // expected at the configured position.
  local.useLocalLocation = true;
  auto land = Generate(Plain({touching, sticking, local}), 1);
  EXPECT_EQ(WithId(*land, "touching").size(), 1u);
  EXPECT_TRUE(WithId(*land, "sticking").empty());
  ASSERT_EQ(WithId(*land, "local").size(), 1u);
  EXPECT_EQ(WithId(*land, "local")[0]->Position(), Vector2(-3, 4));
}

TEST_F(AreaGeneration, ConfiguredFieldsReachTheArea) {
  auto rule = SingleRule("full", {2, 3}, {1.5f, 2.5f}, SpawnAction::CLEAR_TILES);
  rule.clampOutsideOffset = {0.25f, 0};
  rule.clampInsideOffset = {0, 0.5f};
  rule.isCircle = true;
  rule.goldLostRate = 0.75f;
  rule.equipmentLostAmount = 4;
  rule.combatZoneType = BM::CombatZoneType::PVPArena;
  rule.onEnterAssignTeamType = BM::AssignTeamType::Random;
  rule.onExitAssignTeamType = BM::AssignTeamType::Reset;
  rule.type = BM::RuntimeAreaType::Arena;
  rule.priority = 8;
  rule.passable = false;
  // The configuration says inactive while the area reports Active, so the flag arrives inverted.
  rule.inactive = true;
  rule.ignoreAuto = true;
  auto land = Generate(Plain({rule}), 1);
  // Five zone areas come first and the rule's area is appended, which is why back() is the one to
  // inspect.
  ASSERT_EQ(land->RuntimeAreas().size(), 6u);
  const RuntimeAreaController& a = *land->RuntimeAreas().back();
  EXPECT_EQ(a.Id(), "full");
  EXPECT_EQ(a.Position(), Vector2(2, 3));
  EXPECT_EQ(a.Radius(), Vector2(1.5f, 2.5f));
  EXPECT_EQ(a.ClampOutsideOffset(), Vector2(0.25f, 0));
  EXPECT_EQ(a.ClampInsideOffset(), Vector2(0, 0.5f));
  EXPECT_TRUE(a.IsCircle());
  EXPECT_EQ(a.GoldLostRate(), 0.75f);
  EXPECT_EQ(a.EquipmentLostAmount(), 4);
  EXPECT_EQ(a.GetCombatZoneType(), BM::CombatZoneType::PVPArena);
  EXPECT_EQ(a.OnEnterAssignTeamType(), BM::AssignTeamType::Random);
  EXPECT_EQ(a.OnExitAssignTeamType(), BM::AssignTeamType::Reset);
  EXPECT_EQ(a.Type(), BM::RuntimeAreaType::Arena);
  EXPECT_EQ(a.Priority(), 8);
  EXPECT_FALSE(a.Passable());
  EXPECT_FALSE(a.Active());
  EXPECT_TRUE(a.IgnoreAuto());
  EXPECT_FALSE(a.LostTrophy());
  EXPECT_EQ(a.GetSpawnAction(), SpawnAction::CLEAR_TILES);
}

TEST_F(AreaGeneration, MultiplePlacesUpToItsAmount) {
  // Radius 0.5: one candidate per cell of the valid rectangle's lower row.
  struct Case {
    float width;
    uint16_t amount;
    std::size_t placed;
  };
  // In turn: more room than the amount, so the amount caps it at 3; a width of 2 with only two
  // candidates for an amount of 3; and an amount of 0, which places nothing despite the room.
  const Case cases[] = {{10, 3, 3}, {2, 3, 2}, {10, 0, 0}};
  for (const Case& c : cases) {
    auto rule = MultipleRule("m", RectShape_New({0, 0.5f}, {c.width, 1}), {0.5f, 0.5f}, c.amount);
    auto land = Generate(Plain({rule}), 1);
    const auto placed = WithId(*land, "m");
    EXPECT_EQ(placed.size(), c.placed) << c.width;
    // The rectangle is centred on y 0.5 with height 1, so its lower edge, and with it the row of
    // candidates, is at y 0.
    for (const auto* a : placed) EXPECT_EQ(a->Position().y, 0.0f);
  }
}

TEST_F(AreaGeneration, TouchingAreasOfOneRuleButNoOverlap) {
  // Candidates one cell apart with a full size of 2 overlap their neighbours; a rule never
  // displaces its own areas, so the placed ones are disjoint.
  auto rule = MultipleRule("m", RectShape_New({0, 0}, {20, 2}), {1, 1}, 50);
  rule.multiple_replaceable = true;
  auto land = Generate(Plain({rule}), 1);
  const auto placed = WithId(*land, "m");
  // An amount of 50 can't be reached, so placement goes on until no candidate is left. One area
  // blocks its own candidate and one on each side, so a row of 15 or more yields at least five in
  // whatever order they are drawn.
  ASSERT_GE(placed.size(), 5u);
  for (const auto* a : placed)
    for (const auto* b : placed)
      if (a != b) {
        // Radii are half sizes, hence the doubling. Centres 2 apart only share an edge, and that
        // must not count as an overlap.
        EXPECT_FALSE(RectShape_New(a->Position(), a->Radius() * 2.0f)
                         .Overlaps(RectShape_New(b->Position(), b->Radius() * 2.0f)));
      }
}

TEST_F(AreaGeneration, NarrowValidAreaGivesNoCandidateAndDrawsNothing) {
  // The area is 2 wide and the rectangle 1.5, so it can't fit, however tall the rectangle is.
  auto rule = MultipleRule("m", RectShape_New({0, 0}, {1.5f, 10}), {1, 1}, 3);
  auto land = Generate(Plain({rule}), 1);
  EXPECT_TRUE(WithId(*land, "m").empty());
  // The next number equals the first one of a fresh generator with the same seed. A single draw
  // during generation would have shifted the sequence.
  EXPECT_EQ(engine_.random().NextUInt(), platform::RandomGenerator(1).NextUInt());
}

TEST_F(AreaGeneration, ReplaceableAreasGiveWayOnlyWithoutDistances) {
  struct Case {
    uint8_t singleDistance, multipleDistance;
    bool singleKept;
  };
  // The two areas overlap around (0, 0), so only one can stay. The single one gives way when both
  // distances are 0; a distance on either rule is enough to keep it and to leave the other
  // unplaced.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
  for (const Case& c : cases) {
    auto single = SingleRule("single", {0, 0}, {1.5f, 1.5f}, SpawnAction::CLEAR_TILES);
    single.multiple_replaceable = true;
    single.minDistanceFromOther = c.singleDistance;
    auto multiple = MultipleRule("m", RectShape_New({0, 0}, {2, 2}), {1, 1}, 1);  // one candidate at (0, 0)
    multiple.minDistanceFromOther = c.multipleDistance;
    BM::LandConfigStruct both = Plain({single, multiple});
    // Tile weights are needed here: on a land without tiles, clearing would leave no trace to
    // compare.
    both.grassArea.TileWeight = Weights(1, 0, 0, 50, 0, 0, 0);
    BM::LandConfigStruct alone = both;
    alone.areaConfigs = {multiple};
    auto land = Generate(both, 1);
    // The same seed and tile weights without the single rule show what the tiles look like when
    // nothing has been cleared.
    auto reference = Generate(alone, 1);
    EXPECT_EQ(WithId(*land, "single").size(), c.singleKept ? 1u : 0u);
    EXPECT_EQ(WithId(*land, "m").size(), c.singleKept ? 0u : 1u);
    // A displaced area is never made, so its clearing never happens.
    bool sameTiles = true;
    for (std::size_t i = 0; i < land->TileCount(); ++i)
      sameTiles = sameTiles && land->TileAt(i).mapType == reference->TileAt(i).mapType;
    EXPECT_EQ(sameTiles, !c.singleKept);
    if (c.singleKept) {
      // The clearing area's left edge is at x -1.5, and the tile at x -2 is expected to be cleared
      // as well.
      EXPECT_EQ(land->GetMapData({-2, 1})->mapType, MT::None);
    }
  }
}

TEST_F(AreaGeneration, HugeValidAreasGiveTheCandidatesOfTheLandOnly) {
  auto wide = MultipleRule("m", RectShape_New({0, 0}, {2e6f, 2e6f}), {1, 1}, 6);
  wide.multiple_minDistanceFromSame = 2;
  auto fitted = wide;
  // 42 spans -21 to 21, just past the land's radius of 20, so no candidate inside the land is cut
  // off.
  fitted.multiple_validSpawnArea = RectShape_New({0, 0}, {42, 42});  // integer corners, as the wide one's
  auto a = Generate(Plain({wide}), 4);
  auto b = Generate(Plain({fitted}), 4);
  const auto placedA = WithId(*a, "m"), placedB = WithId(*b, "m");
  ASSERT_EQ(placedA.size(), 6u);
  ASSERT_EQ(placedA.size(), placedB.size());
  // Compared index by index: equal positions in equal order mean that the candidates outside the
  // land took no part in the draw.
  for (std::size_t i = 0; i < placedA.size(); ++i) EXPECT_EQ(placedA[i]->Position(), placedB[i]->Position());

  // Past 2^24 a float step changes nothing; such a rule ends instead of running forever.
  auto endless = MultipleRule("endless", RectShape_New({0, 0}, {1e30f, 1e30f}), {1, 1}, 3);
  auto land = Generate(Plain({endless}), 4);
  EXPECT_TRUE(WithId(*land, "endless").empty());
}

}  // namespace area_generation_test
