/*
 * Checks how a cell position becomes a map tile. One group rolls against seven slot weights, where
 * the zone chooses the variant of the picked kind. The next asks for the border, gate or floor of
 * a village square by land name and offset, and the ring group has LandTileRules find a cell's
 * ring and then decide its edge or interior tile. The last group works from BM::MapConfig, with
 * fixed frames and number bands. Many rules answer twice, with a bool and through the out
 * parameter type, and two tests run a second generator from the same seed to fix how much
 * randomness a rule uses.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "world/generation/LandTileRules.h"
#include "world/generation/MapTypeHelper.h"
#include "world/tests/WorldTestSupport.h"

namespace tile_rules_test {

using namespace world_test;
using MT = BM::MapType;
using Zone = BM::RuntimeZoneType;

// A roll lands in the first slot whose running sum exceeds it. Roll W, the total of the weights,
// is a legal input and gives None, the same answer as the first slot.
TEST(WeightedPick, RollWalksTheWeightsUpToTheLastSlot) {
  struct Case {
    BM::ZoneTileWeight weight;
    Zone zone;
    int32_t r;
    MT expected;
  };
  // The running sum is 10 after the first slot and 15 from the tree slot on, so rolls 0 to 9 give
  // None, 10 to 14 give the tree and 15 is past the end. The zero weights in between add nothing
  // and can't be hit.
  const BM::ZoneTileWeight treeMix = Weights(10, 0, 0, 0, 5, 0, 0);
  // Six zero weights must be passed over without being chosen, so that roll 0 already reaches the
  // seventh slot. The zone then decides the floor: White has its own, Undead uses the plain one.
  const BM::ZoneTileWeight floorOnly = Weights(0, 0, 0, 0, 0, 0, 3);
  const Case cases[] = {
      {Weights(0, 1, 0, 0, 0, 0, 0), Zone::Grass, 0, MT::Wheat},
      {Weights(0, 1, 0, 0, 0, 0, 0), Zone::Grass, 1, MT::None},  // r == W: past the last sum
      {treeMix, Zone::Village, 0, MT::None},
      {treeMix, Zone::Village, 9, MT::None},
      {treeMix, Zone::Village, 10, MT::Village_Tree},
      {treeMix, Zone::Village, 14, MT::Village_Tree},
      {treeMix, Zone::Village, 15, MT::None},
      {floorOnly, Zone::White, 2, MT::White_Village_Floor},  // the last slot
      {floorOnly, Zone::White, 3, MT::None},
      {floorOnly, Zone::Undead, 0, MT::Village_Floor},
  };
  for (const Case& c : cases) EXPECT_EQ(MapTypeHelper::TileByRoll(c.weight, c.zone, c.r), c.expected) << c.r;
}

// Sea shares the Grass row, Undead keeps the plain village floor, and Village differs from Grass
// just in its tree and flower. A new zone needs its own row here.
TEST(WeightedPick, EachRingNamesItsOwnKinds) {
  // One weight set per slot; the row lists the kind of each slot in that ring.
  const std::pair<Zone, std::array<MT, 7>> rings[] = {
      {Zone::Grass, {MT::None, MT::Wheat, MT::Grass, MT::Rock, MT::Tree, MT::Flower, MT::Village_Floor}},
      {Zone::Sea, {MT::None, MT::Wheat, MT::Grass, MT::Rock, MT::Tree, MT::Flower, MT::Village_Floor}},
      {Zone::Undead,
       {MT::None, MT::Undead_Wheat, MT::Undead_Grass, MT::Undead_Rock, MT::Undead_Tree, MT::Undead_Flower,
        MT::Village_Floor}},
      {Zone::White,
       {MT::None, MT::White_Wheat, MT::White_Grass, MT::White_Rock, MT::White_Tree, MT::White_Flower,
        MT::White_Village_Floor}},
      {Zone::Village,
       {MT::None, MT::Wheat, MT::Grass, MT::Rock, MT::Village_Tree, MT::Village_Flower, MT::Village_Floor}},
  };
  for (const auto& [zone, kinds] : rings) {
    for (int slot = 0; slot < 7; ++slot) {
      int w[7] = {0, 0, 0, 0, 0, 0, 0};
      // With a single weight of 1, roll 0 must fall into this slot, so a mixed-up kind fails under
      // its own slot number.
      w[slot] = 1;
      EXPECT_EQ(MapTypeHelper::TileByRoll(Weights(w[0], w[1], w[2], w[3], w[4], w[5], w[6]), zone, 0),
                kinds[static_cast<std::size_t>(slot)])
          << static_cast<int>(zone) << " slot " << slot;
    }
  }
}

TEST(WeightedPick, DrawsOnceAndNothingForEmptyWeights) {
  // Both generators start from seed 5 and must stay in step. The copy makes just the draws that
  // the rule is expected to make.
  platform::RandomGenerator random(5), copy(5);
  EXPECT_EQ(MapTypeHelper::GetRandomTileByWeight_Fast(Weights(0, 0, 0, 0, 0, 0, 0), Zone::Grass, random), MT::None);
  EXPECT_EQ(random.NextUInt(), copy.NextUInt());  // no draw: later cells are not shifted

  const BM::ZoneTileWeight mix = Weights(3, 4, 5, 6, 7, 8, 9);
  const MT picked = MapTypeHelper::GetRandomTileByWeight_Fast(mix, Zone::Undead, random);
  // The weights add up to 42 and the bound is 43, so r can equal W and fall past the last slot to
  // None. The bound is part of the rule: with another one, the same seed would give other tiles.
  EXPECT_EQ(picked, MapTypeHelper::TileByRoll(mix, Zone::Undead, copy.Range(0, 43)));
  // Equal next values show that the pick used up exactly as much of the sequence as one Range
  // call.
  EXPECT_EQ(random.NextUInt(), copy.NextUInt());
}

// Along a side of the large square, offsets up to 1 from the middle are open floor, offset 2 is a
// gate, and 3 or more is border until the corner. For example, 5,2 is a gate and 5,3 is the right
// border. Negative offsets behave the same way.
TEST(VillageSquare, MainVillageOfCentreLand) {
  // At radius 1 a corner also has offset 1, which would be open floor along a side, so this square
  // shows that the corner takes precedence.
  BM::ZoneConfig small = Ring(1, 1);
  BM::ZoneConfig large = Ring(5, 5);
  struct Case {
    const BM::ZoneConfig* zone;
    int x, y;
    MT expected;
  };
  const Case cases[] = {
      {&small, 1, 1, MT::Main_Village_Border_UR},  {&small, 1, 0, MT::Village_Floor},
      {&small, 0, 1, MT::Village_Floor},           {&small, -1, -1, MT::Main_Village_Border_DL},
      {&small, 1, -1, MT::Main_Village_Border_DR}, {&small, -1, 1, MT::Main_Village_Border_UL},
      {&large, 5, 2, MT::Main_Village_Gate},       {&large, 5, 3, MT::Main_Village_Border_R},
      {&large, -5, -2, MT::Main_Village_Gate},     {&large, -5, 4, MT::Main_Village_Border_L},
      {&large, 2, 5, MT::Main_Village_Gate},       {&large, 3, 5, MT::Main_Village_Border_U},
      {&large, -1, -5, MT::Village_Floor},         {&large, -3, -5, MT::Main_Village_Border_D},
  };
  for (const Case& c : cases) {
    // No row expects Rock, so a rule that returned without writing type would fail the check.
    MT type = MT::Rock;
    EXPECT_TRUE(MapTypeHelper::IsMainVillage("CenterLand", c.x, c.y, *c.zone, type));
    EXPECT_EQ(type, c.expected) << c.x << "," << c.y;
    // The other village rule refuses the same cell because of the land name, and its refusal
    // overwrites type with None. The main village result therefore has to be checked before this
    // call.
    EXPECT_FALSE(MapTypeHelper::IsNormalVillage("CenterLand", c.x, c.y, *c.zone, type));
    EXPECT_EQ(type, MT::None);
  }
  MT type = MT::Rock;
  EXPECT_TRUE(MapTypeHelper::IsMainVillage("CenterLand", 0, 0, small, type));  // interior: empty weights
  EXPECT_EQ(type, MT::None);
}

// Offsets split into floor, gate and border as they do for the main village, but the gate and
// border kinds are the Village_ ones. The floor kind is shared by both.
TEST(VillageSquare, NormalVillageOfOtherLands) {
  const BM::ZoneConfig zone = Ring(5, 5);
  const std::tuple<int, int, MT> cases[] = {
      {5, 2, MT::Village_Gate},        {5, 3, MT::Village_Border_R},   {-5, 5, MT::Village_Border_UL},
      {3, -5, MT::Village_Border_D},   {5, 5, MT::Village_Border_UR},  {5, -5, MT::Village_Border_DR},
      {-5, -5, MT::Village_Border_DL}, {-5, 0, MT::Village_Floor},     {0, 5, MT::Village_Floor},
      {-4, 5, MT::Village_Border_U},   {-5, -3, MT::Village_Border_L},
  };
  for (const auto& [x, y, expected] : cases) {
    MT type = MT::Rock;
    EXPECT_TRUE(MapTypeHelper::IsNormalVillage("BeginnerLand", x, y, zone, type));
    EXPECT_EQ(type, expected) << x << "," << y;
    EXPECT_FALSE(MapTypeHelper::IsMainVillage("BeginnerLand", x, y, zone, type));
  }
  MT type = MT::Rock;
  EXPECT_FALSE(MapTypeHelper::IsNormalVillage("BeginnerLand", 6, 0, zone, type));  // outside the square
  EXPECT_EQ(type, MT::None);
  // A plain inclusive bounds test would still accept cell 0,0 at radius 0, so a square with a zero
  // side has to be refused explicitly.
  EXPECT_FALSE(MapTypeHelper::IsNormalVillage("BeginnerLand", 0, 0, Ring(0, 5), type));  // a zero side
}

// Rings of the grass, undead and white rules: the outer edge of each ring, by what lies beyond.
TEST(RingBorders, EdgeTilesDependOnWhatLiesBeyond) {
  // An edge tile is chosen by the ring outside it. A grass edge is Grass_Border before sea but
  // Undead before undead or white, and an undead edge is UD_Border before sea but White before
  // white.
  struct Case {
    const char* what;
    int undead, white;  // ring sizes beyond a grass ring reaching 10
    Zone ring;
    Vector2Int q;
    MT expected;
  };
  // Grass ends at 10; undead (when present) at 10 + undead; white after that.
  const Case cases[] = {
      {"grass, sea beyond", 0, 0, Zone::Grass, {-10, 0}, MT::Grass_Border_L},
      {"grass, sea beyond", 0, 0, Zone::Grass, {10, 3}, MT::Grass_Border_R},
      {"grass, sea beyond", 0, 0, Zone::Grass, {0, 10}, MT::Grass_Border_U},
      {"grass, sea beyond", 0, 0, Zone::Grass, {2, -10}, MT::Grass_Border_D},
      {"grass, sea beyond", 0, 0, Zone::Grass, {-10, 10}, MT::Grass_Border_UL},
      {"grass, sea beyond", 0, 0, Zone::Grass, {10, 10}, MT::Grass_Border_UR},
      {"grass, sea beyond", 0, 0, Zone::Grass, {-10, -10}, MT::Grass_Border_DL},
      {"grass, sea beyond", 0, 0, Zone::Grass, {10, -10}, MT::Grass_Border_DR},
      {"grass, undead beyond", 4, 0, Zone::Grass, {-10, 0}, MT::Undead_L},
      {"grass, undead beyond", 4, 0, Zone::Grass, {10, -10}, MT::Undead_DR},
      {"grass, only white beyond", 0, 4, Zone::Grass, {0, 10}, MT::Undead_U},
      {"undead, sea beyond", 4, 0, Zone::Undead, {14, 0}, MT::UD_Border_R0},
      {"undead, sea beyond", 4, 0, Zone::Undead, {0, -14}, MT::UD_Border_D1},
      {"undead, sea beyond", 4, 0, Zone::Undead, {-14, 14}, MT::UD_Border_UL},
      {"undead, white beyond", 4, 3, Zone::Undead, {0, 14}, MT::White_U},
      {"undead, white beyond", 4, 3, Zone::Undead, {14, -14}, MT::White_DR},
      {"white", 4, 3, Zone::White, {-17, 0}, MT::Border_L},
      {"white", 4, 3, Zone::White, {17, 17}, MT::Border_UR},
      {"white", 4, 3, Zone::White, {-17, -17}, MT::Border_DL},
      {"white", 4, 3, Zone::White, {5, -17}, MT::Border_D},
      {"sea", 4, 3, Zone::Sea, {20, 20}, MT::Sea},
  };
  platform::RandomGenerator random(1);
  for (const Case& c : cases) {
    // Ring sizes add up outwards. With undead 4 and white 3, the village reaches 2, grass 2 + 8 =
    // 10, undead 14, white 17 and sea 22, so 14,0 is an undead edge and 20,20 lies in the sea.
    const LandConfig config(Land("GrassLand", {0, 0}, 2, 8, c.undead, c.white, 5));
    const LandTileRules rules(config);
    EXPECT_EQ(rules.RingOf(c.q), c.ring) << c.what;
    // The rows are edge cells or open sea, whose expected tile is fixed, so sharing one generator
    // between the rows does not affect them.
    EXPECT_EQ(rules.Decide(c.ring, c.q, random), c.expected) << c.what << " at " << c.q.x << "," << c.q.y;
  }
}

// The cells sit one step inside their ring's edge, at 9 of 10, 13 of 14 and 16 of 17, so the
// border rule must not claim them. The tree kind found then tells which ring's weights and variant
// were used.
TEST(RingBorders, InteriorCellsTakeTheRingsWeightedPick) {
  BM::LandConfigStruct data = Land("GrassLand", {0, 0}, 2, 8, 4, 3, 5);
  data.grassArea.TileWeight = Weights(0, 0, 0, 0, 1, 0, 0);
  data.undeadArea.TileWeight = Weights(0, 0, 0, 0, 1, 0, 0);
  data.whiteArea.TileWeight = Weights(0, 0, 0, 0, 1, 0, 0);
  const LandTileRules rules{LandConfig(data)};
  platform::RandomGenerator random(1);
  // W = 1: r 0 picks the tree, r 1 nothing; either way one of the two.
  const MT grass = rules.DecideGrassTile({9, 0}, random), undead = rules.DecideUndeadTile({0, 13}, random),
           white = rules.DecideWhiteTile({-16, 2}, random);
  EXPECT_TRUE(grass == MT::Tree || grass == MT::None);
  EXPECT_TRUE(undead == MT::Undead_Tree || undead == MT::None);
  EXPECT_TRUE(white == MT::White_Tree || white == MT::None);
}

// The squares reach 2 for the village, 5 for grass, undead and white alike, and 6 for sea. Cell
// 5,5 lies in three equal squares, and the innermost one, grass, must win.
TEST(RingOf, InnermostSquareWinsAndZeroSidedSquaresHoldNothing) {
  const LandConfig rings(Land("L", {0, 0}, 2, 3, 0, 0, 1));
  const LandTileRules rules(rings);
  EXPECT_EQ(rules.RingOf({0, 0}), Zone::Village);
  EXPECT_EQ(rules.RingOf({2, -2}), Zone::Village);
  EXPECT_EQ(rules.RingOf({3, 0}), Zone::Grass);
  EXPECT_EQ(rules.RingOf({5, 5}), Zone::Grass);  // undead and white add nothing: same square
  EXPECT_EQ(rules.RingOf({6, 0}), Zone::Sea);
  EXPECT_EQ(rules.RingOf({7, 0}), Zone::None);  // outside the land

  BM::LandConfigStruct flat = Land("L", {0, 0}, 0, 3, 0, 0, 0);
  // One zero side is enough to empty the village, even though the other side is 5.
  flat.mainVillageArea.SizeRadius = {0, 5};
  const LandTileRules noVillage{LandConfig(flat)};
  EXPECT_EQ(noVillage.RingOf({0, 0}), Zone::Grass);  // not even the centre is village
}

// Frame rules return true for the whole line at their distance and name the tile by the other
// coordinate. Where that coordinate runs beyond the corner, as at 440,441 or 151,152, the answer
// is still true but the tile is Sea or None.
TEST(MapConfigRules, FramesSquaresAndThresholds) {
  BM::MapConfig c;  // 900 x 900, sea padding 10: frame at 440; village 30: square 15; undead 150
  MT type = MT::Rock;
  struct FrameCase {
    // The exact pointer type also selects the overload that takes a MapConfig where a rule name
    // has several.
    bool (*rule)(int32_t, int32_t, const BM::MapConfig&, int32_t, MT&);
    int x, y;
    bool on;
    MT expected;
  };
  const FrameCase frames[] = {
      {&MapTypeHelper::IsSeaBorder, 440, 440, true, MT::Border_UR},
      {&MapTypeHelper::IsSeaBorder, 440, -440, true, MT::Border_DR},
      {&MapTypeHelper::IsSeaBorder, 440, 0, true, MT::Border_R},
      {&MapTypeHelper::IsSeaBorder, 440, 441, true, MT::Sea},
      {&MapTypeHelper::IsSeaBorder, -440, 7, true, MT::Border_L},
      {&MapTypeHelper::IsSeaBorder, 3, 440, true, MT::Border_U},
      {&MapTypeHelper::IsSeaBorder, 3, -440, true, MT::Border_D},
      {&MapTypeHelper::IsSeaBorder, 3, 4, false, MT::None},
      {&MapTypeHelper::IsGrassBorder, -440, -440, true, MT::Grass_Border_DL},
      {&MapTypeHelper::IsGrassBorder, 0, 440, true, MT::Grass_Border_U},
      {&MapTypeHelper::IsUndeathBorder, -440, 440, true, MT::UD_Border_UL},
      {&MapTypeHelper::IsUndeathBorder, 0, -440, true, MT::UD_Border_D1},
      {&MapTypeHelper::IsUndeathBorder, 440, 1, true, MT::UD_Border_R0},
      {&MapTypeHelper::IsUndeathZone, 151, 151, true, MT::Undead_UR},
      {&MapTypeHelper::IsUndeathZone, -151, 0, true, MT::Undead_L},
      {&MapTypeHelper::IsUndeathZone, 151, 152, true, MT::None},
      {&MapTypeHelper::IsUndeathZone, 0, -151, true, MT::Undead_D},
      {&MapTypeHelper::IsUndeathZone, 150, 150, false, MT::None},
  };
  for (const FrameCase& f : frames) {
    EXPECT_EQ(f.rule(f.x, f.y, c, 0, type), f.on) << f.x << "," << f.y;
    EXPECT_EQ(type, f.expected) << f.x << "," << f.y;
  }
  // The frame at 440 belongs to the border rule, and sea starts one cell further out.
  EXPECT_TRUE(MapTypeHelper::IsSea(441, 0, c, 0));
  EXPECT_FALSE(MapTypeHelper::IsSea(440, -440, c, 0));

  EXPECT_TRUE(MapTypeHelper::IsMainVillage(15, 2, c, 0, type));
  EXPECT_EQ(type, MT::Main_Village_Gate);
  // Inside the square the number argument picks the element: 100 falls in the tree band that still
  // holds at 199 in the table below.
  EXPECT_TRUE(MapTypeHelper::IsMainVillage(0, 0, c, 100, type));
  EXPECT_EQ(type, MT::Village_Tree);
  EXPECT_FALSE(MapTypeHelper::IsMainVillage(16, 0, c, 0, type));

  // A band ends just before its threshold: 2999 is still a flower and 3000 is nothing, 9299 is
  // grass and 9300 is wheat.
  const std::pair<int, MT> elements[] = {{199, MT::Village_Tree}, {1499, MT::Village_Floor}, {2999, MT::Village_Flower},
                                         {3000, MT::None},        {8500, MT::Grass},         {9299, MT::Grass},
                                         {9300, MT::Wheat},       {9800, MT::Rock}};
  for (const auto& [n, expected] : elements) EXPECT_EQ(MapTypeHelper::GetMapTypeMainVillageElement(n, c), expected);
  // Bands differ from the main village ones: 8900 is wheat here, while there grass lasts until
  // 9299.
  const std::pair<int, MT> others[] = {{1, MT::FireCraft}, {2, MT::Tree},     {300, MT::Flower}, {1000, MT::None},
                                       {7500, MT::Grass},  {8900, MT::Wheat}, {9600, MT::Rock}};
  for (const auto& [n, expected] : others) EXPECT_EQ(MapTypeHelper::GetMapTypeOther(n, c), expected);

  // The D helpers yield the U border and the U helpers the D border, so go by the returned kind
  // when calling them.
  EXPECT_EQ(MapTypeHelper::GetMapTypeMainVillageD(3), MT::Main_Village_Border_U);
  EXPECT_EQ(MapTypeHelper::GetMaptypeMainVillageU(-3), MT::Main_Village_Border_D);
  EXPECT_EQ(MapTypeHelper::GetMaptypeMainVillageU(2), MT::Main_Village_Gate);
  // The L and R helpers also take the village size, because they own the corners: half of 30 is
  // 15, which makes 15 and -15 the corner offsets.
  EXPECT_EQ(MapTypeHelper::GetMapTypeMainVillageL(15, 30), MT::Main_Village_Border_UL);
  EXPECT_EQ(MapTypeHelper::GetMapTypeMainVillageR(-15, 30), MT::Main_Village_Border_DR);
  EXPECT_EQ(MapTypeHelper::GetMapTypeMainVillageR(1, 30), MT::Village_Floor);
  EXPECT_EQ(MapTypeHelper::GetMapTypeNormalVillageL(-2, 30), MT::Village_Gate);
  EXPECT_EQ(MapTypeHelper::GetMapTypeNormalVillageL(7, 30), MT::Village_Border_L);
  EXPECT_EQ(MapTypeHelper::GetMapTypeNormalVillageD(9), MT::Village_Border_U);
  EXPECT_EQ(MapTypeHelper::GetMaptypeNormalVillageU(9), MT::Village_Border_D);
}

// The rule draws from the current engine's generator, so the test needs an engine in scope and
// sets that generator's seed before each call.
TEST(MapConfigRules, UndeadLandDrawsOutsideItsCoreOnly) {
  platform::Engine engine({.name = "undead", .manualClock = true});
  platform::EngineScope scope(engine);
  BM::MapConfig c;
  MT type = MT::Rock;
  engine.random().InitState(3);
  EXPECT_FALSE(MapTypeHelper::IsUndeathLand(150, -150, c, 0, type));
  EXPECT_EQ(type, MT::None);
  EXPECT_EQ(engine.random().NextUInt(), platform::RandomGenerator(3).NextUInt());  // nothing drawn

  // The comparison above used up a number, so the state is set again before the next call.
  engine.random().InitState(3);
  platform::RandomGenerator expected(3);
  EXPECT_TRUE(MapTypeHelper::IsUndeathLand(151, 0, c, 0, type));
  const int32_t r = expected.Range(0, 10000);
  // The first matching limit wins, so a draw of 7600 gives grass and one of 9600 or more gives
  // rock.
  const MT want = r < 500    ? MT::Undead_Tree
                  : r < 1000 ? MT::Undead_Flower
                  : r < 7500 ? MT::None
                  : r < 8900 ? MT::Undead_Grass
                  : r < 9600 ? MT::Undead_Wheat
                             : MT::Undead_Rock;
  EXPECT_EQ(type, want);
}

}  // namespace tile_rules_test
