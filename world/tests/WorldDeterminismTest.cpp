/*
 * Generates two configured lands and compares their hashes across repeated builds, seasons, server
 * and client mode, and thread counts. CentreLand and UndeadLand supply the configurations, and
 * WorldOf generates both with season 7 and folds them into one hash. An engine and its scope are
 * set up before generation, because lands are built in the running context. One test checks that
 * the centre configuration really yields its villages, craft and clearings, so that the hashes
 * cover them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "world/generation/WorldHash.h"
#include "world/tests/WorldTestSupport.h"

namespace world_determinism_test {

using namespace world_test;
using AreaType = BM::RuntimeAreaType;

// The centre land with all five rings and their mixes, an orc village (Single), white villages
// (Multiple), a fire craft and cleared patches whose ids are generated.
BM::LandConfigStruct CentreLand() {
  // The ring widths add up outwards: 6, 20, 15, 10 and 5 put the borders at 6, 26, 41, 51 and 56
  // cells from the centre.
  BM::LandConfigStruct land = Land("CenterLand", {100, -50}, 6, 20, 15, 10, 5);
  land.mainVillageArea.TileWeight = Weights(50, 0, 0, 0, 5, 5, 10);
  land.grassArea.TileWeight = Weights(100, 20, 20, 10, 10, 10, 0);
  land.undeadArea.TileWeight = Weights(100, 15, 15, 15, 20, 5, 0);
  land.whiteArea.TileWeight = Weights(100, 10, 10, 10, 25, 5, 2);
  land.mainVillageArea.CombatZoneType = BM::CombatZoneType::Safe;
  land.grassArea.CombatZoneType = BM::CombatZoneType::PVE;
  land.undeadArea.CombatZoneType = BM::CombatZoneType::PVPWithProtection;
  land.undeadArea.OnEnterAssignTeamType = BM::AssignTeamType::Clan;
  land.whiteArea.CombatZoneType = BM::CombatZoneType::PVP;
  land.whiteArea.GoldLostRate = 0.25f;

  // Written relative to the centre: 33 cells out falls in the undead ring, which runs from 26 to
  // 41. The fire rule further down does not set useLocalLocation and gives world cells instead, 10
  // away from the centre {100, -50} on both axes.
  auto orc = SingleRule("orc-1", {0, 33}, {3, 3}, SpawnAction::ORC_VILLAGE);
  orc.useLocalLocation = true;
  orc.type = AreaType::OrcVillage;
  orc.priority = 1;

  auto white = MultipleRule("white", RectShape_New({0, -46}, {90, 8}), {2, 2}, 3);
  white.useLocalLocation = true;
  white.multiple_minDistanceFromSame = 12;
  white.minDistanceFromOther = 2;
  white.spawnAction = SpawnAction::WHITE_VILLAGE;
  white.type = AreaType::WhiteVillage;
  white.priority = 1;

  auto fire = SingleRule("fire", {110, -40}, {1, 1}, SpawnAction::FIRE_CRAFT);
  fire.isCircle = true;
  fire.passable = false;
  fire.type = AreaType::FireCraft;
  fire.priority = 2;

  auto clearing = MultipleRule("clearing", RectShape_New({0, 20}, {60, 10}), {1.5f, 1.5f}, 4);
  clearing.useLocalLocation = true;
  clearing.autoGenerateId = true;
  clearing.multiple_invalidSpawnArea = RectShape_New({0, 20}, {6, 6});
  clearing.multiple_minDistanceFromSame = 3;
  clearing.spawnAction = SpawnAction::CLEAR_TILES;
  clearing.type = AreaType::General;

  // Order matters to the tests: the clearing rule is at index 3, counted from zero, and the id
  // warning is checked for "area rule 3 (clearing)".
  land.areaConfigs = {orc, white, fire, clearing};
  return land;
}

BM::LandConfigStruct UndeadLand() {
  BM::LandConfigStruct land = Land("UndeadLand", {400, 0}, 4, 6, 12, 0, 3);
  land.grassArea.TileWeight = Weights(60, 10, 10, 10, 10, 10, 0);
  land.undeadArea.TileWeight = Weights(60, 30, 30, 30, 10, 10, 0);
  land.areaConfigs = {SingleRule("patch", {405, 5}, {2, 2}, SpawnAction::CLEAR_TILES)};
  return land;
}

// The two lands of the world, in order.
uint64_t WorldOf(bool isClient, unsigned threads, std::shared_ptr<RuntimeLandData>* keepCentre = nullptr) {
  auto centre = Generate(CentreLand(), 7, isClient, threads);
  auto undead = Generate(UndeadLand(), 7, isClient, threads);
  if (keepCentre) *keepCentre = centre;
  // The raw pointers borrow from the two shared_ptrs above, which stay alive until the hash is
  // returned.
  const RuntimeLandData* lands[] = {centre.get(), undead.get()};
  return WorldHash::OfWorld(lands);
}

// The value every platform and build must give; a change here means clients and servers built
// before and after it disagree about the world.
constexpr uint64_t kPinnedWorldHash = 0xf0bdea9aefe15bb4ull;

TEST(WorldDeterminism, TheConfiguredWorldHasItsPinnedHash) {
  platform::Engine engine({.name = "server", .manualClock = true});
  platform::EngineScope scope(engine);
  const uint64_t hash = WorldOf(false, 0);
  EXPECT_EQ(WorldHash::ToText(hash), WorldHash::ToText(kPinnedWorldHash));
}

TEST(WorldDeterminism, SameLandWhateverWasGeneratedBefore) {
  platform::Engine engine({.name = "server", .manualClock = true});
  platform::EngineScope scope(engine);
  const uint64_t first = WorldHash::OfLand(*Generate(CentreLand(), 7));
  // The result is dropped; this call and the draw below are there to disturb state that generation
  // might share between lands. If a land drew from the engine's random stream, the next hash would
  // be expected to differ.
  Generate(UndeadLand(), 3);
  engine.random().NextUInt();  // whatever else has drawn meanwhile
  EXPECT_EQ(WorldHash::OfLand(*Generate(CentreLand(), 7)), first);
  EXPECT_NE(WorldHash::OfLand(*Generate(CentreLand(), 8)), first);  // another season, another land
}

TEST(WorldDeterminism, ServerAndClientAndAnyThreadCountAgree) {
  uint64_t server = 0;
  {
    // The block closes the server's engine before a client engine is made. Its locals are
    // destroyed in reverse order, so the binding goes before the view it points at.
    platform::Engine engine({.name = "server", .manualClock = true});
    platform::EngineScope scope(engine);
    RecordingWorldView spawner;
    platform::ServiceBinding<IWorldView> binding(&spawner);
    server = WorldOf(false, 1);
    EXPECT_FALSE(spawner.calls.empty());
  }
  for (unsigned threads : {1u, 2u, 0u}) {
    platform::Engine engine({.name = "client", .manualClock = true});
    platform::EngineScope scope(engine);
    RecordingWorldView mapView;
    platform::ServiceBinding<IWorldView> binding(&mapView);
    EXPECT_EQ(WorldOf(true, threads), server) << threads << " threads";
  }
}

TEST(WorldDeterminism, FixtureExercisesEveryKindOfArea) {
  platform::Engine engine({.name = "server", .manualClock = true});
  platform::EngineScope scope(engine);
  std::shared_ptr<RuntimeLandData> centre;
  WorldOf(false, 0, &centre);
  // operator[] gives 0 for an id that was not found, so a missing area fails as a wrong count.
  std::map<std::string, int> byId;
  int generated = 0;
  for (const auto& area : centre->RuntimeAreas()) {
    if (area->IdGenerated())
      ++generated;
    else
      ++byId[area->Id().str()];
  }
  EXPECT_EQ(byId["orc-1"], 1);
  EXPECT_EQ(byId["white"], 3);
  EXPECT_EQ(byId["fire"], 1);
  // Matches the spawn amount 4 of the clearing rule, the one rule here with autoGenerateId.
  EXPECT_EQ(generated, 4);
  EXPECT_EQ(centre->OrcVillageData().size(), 1u);
  EXPECT_EQ(centre->WhiteVillageData().size(), 3u);
  EXPECT_FALSE(centre->OrcVillageBreakableTiles().empty());
}

TEST(WorldDeterminism, GeneratedIdsDifferButDoNotChangeTheHashAndAreWarnedAbout) {
  platform::Engine engine({.name = "server", .manualClock = true});
  platform::EngineScope scope(engine);
  platform::LogCapture log;
  auto a = Generate(CentreLand(), 7);
  auto b = Generate(CentreLand(), 7);
  // One warning for each of the two Generate calls, although one build makes four such ids.
  EXPECT_EQ(log.Count("generates its area ids"), 2u);
  EXPECT_TRUE(log.Contains("area rule 3 (clearing)"));
  const auto& areasA = a->RuntimeAreas();
  const auto& areasB = b->RuntimeAreas();
  // Has to stop the test on a mismatch, as the loop indexes both lists with one counter.
  ASSERT_EQ(areasA.size(), areasB.size());
  for (std::size_t i = 0; i < areasA.size(); ++i) {
    if (!areasA[i]->IdGenerated()) continue;
    EXPECT_EQ(areasA[i]->Id().size(), 36u);
    EXPECT_NE(areasA[i]->Id(), areasB[i]->Id());
  }
  EXPECT_EQ(WorldHash::OfLand(*a), WorldHash::OfLand(*b));
}

// The steps build on one another: a hash is compared with the one taken just before it, so a
// change must show by itself and not through an earlier one.
TEST(WorldHash, ChangesWithATileAnAreaOrAVillage) {
  platform::Engine engine({.name = "server", .manualClock = true});
  platform::EngineScope scope(engine);
  auto land = Generate(UndeadLand(), 7);
  const uint64_t base = WorldHash::OfLand(*land);
  land->SetMapType({400, 0}, BM::MapType::Rock);
  const uint64_t tile = WorldHash::OfLand(*land);
  EXPECT_NE(tile, base);
  land->RuntimeAreas().back()->SetPriority(99);
  const uint64_t area = WorldHash::OfLand(*land);
  EXPECT_NE(area, tile);
  land->AddOrcVillageBreakbaleTile({401, 1});
  EXPECT_NE(WorldHash::OfLand(*land), area);
  EXPECT_EQ(WorldHash::ToText(0x0123456789abcdefull), "0123456789abcdef");
}

}  // namespace world_determinism_test
