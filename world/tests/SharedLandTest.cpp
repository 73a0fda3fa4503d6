/*
 * Checks that worlds reading the same configuration for the same season hold one generated land
 * between them, while their changes, areas and village records stay separate. MakeSide generates a
 * land inside a short-lived engine of its own and returns a Side, which outlives that engine. The
 * tests then compare Sides: equal tile addresses mean one shared land, equal hashes mean equal
 * content. A land made through UnsharedConfig is the reference for what plain generation gives.
 * The shared land lives only as long as something holds it, so a test must keep its first Side
 * while it makes the next.
 */
#include <gtest/gtest.h>

#include <thread>

#include "world/generation/GeneratedLand.h"
#include "world/generation/WorldHash.h"
#include "world/tests/WorldTestSupport.h"

namespace shared_land_test {

using namespace world_test;
using AreaType = BM::RuntimeAreaType;

// A land with rings of every mix, an orc village, white villages placed by a shuffle, a fire craft
// and patches with generated ids.
BM::LandConfigStruct Fixture() {
  // The ring widths 6 + 20 + 15 + 10 + 5 add up to 56, so the land reaches 56 cells from its
  // centre. The test of the last holder counts on this for its corner cell.
  BM::LandConfigStruct land = Land("CenterLand", {100, -50}, 6, 20, 15, 10, 5);
  land.mainVillageArea.TileWeight = Weights(50, 0, 0, 0, 5, 5, 10);
  land.grassArea.TileWeight = Weights(100, 20, 20, 10, 10, 10, 0);
  land.undeadArea.TileWeight = Weights(100, 15, 15, 15, 20, 5, 0);
  land.whiteArea.TileWeight = Weights(100, 10, 10, 10, 25, 5, 2);

  auto orc = SingleRule("orc-1", {0, 33}, {3, 3}, SpawnAction::ORC_VILLAGE);
  orc.useLocalLocation = true;
  orc.type = AreaType::OrcVillage;
  // Asks for three villages at least 12 apart inside the strip. Their places come from random
  // draws, which makes the generator's state after generation worth comparing.
  auto white = MultipleRule("white", RectShape_New({0, -46}, {90, 8}), {2, 2}, 3);
  white.useLocalLocation = true;
  white.multiple_minDistanceFromSame = 12;
  white.spawnAction = SpawnAction::WHITE_VILLAGE;
  white.type = AreaType::WhiteVillage;
  // This place is in world coordinates, unlike the other three rules: {110, -40} is 10 cells right
  // of and above the land's centre.
  auto fire = SingleRule("fire", {110, -40}, {1, 1}, SpawnAction::FIRE_CRAFT);
  fire.type = AreaType::FireCraft;
  auto clearing = MultipleRule("clearing", RectShape_New({0, 20}, {60, 10}), {1.5f, 1.5f}, 4);
  clearing.useLocalLocation = true;
  // These four patches are the only areas here with generated ids, so they are the ones whose ids
  // differ between two worlds.
  clearing.autoGenerateId = true;
  clearing.spawnAction = SpawnAction::CLEAR_TILES;
  land.areaConfigs = {orc, white, fire, clearing};
  return land;
}

// The same configuration read without its record: such a land is generated every time.
class UnsharedConfig final : public ILandConfig {
 public:
  // Each getter forwards to inner_, so generation sees the same values as with a LandConfig, and
  // any difference in the result comes from sharing alone.
  explicit UnsharedConfig(BM::LandConfigStruct data) : inner_(std::move(data)) {}
  const platform::Str& LandName() const override { return inner_.LandName(); }
  int32_t ZoneSize() const override { return inner_.ZoneSize(); }
  const ZoneConfig& ZoneMainVillage() const override { return inner_.ZoneMainVillage(); }
  const ZoneConfig& ZoneGrass() const override { return inner_.ZoneGrass(); }
  const ZoneConfig& ZoneUndead() const override { return inner_.ZoneUndead(); }
  const ZoneConfig& ZoneSnow() const override { return inner_.ZoneSnow(); }
  const ZoneConfig& ZoneSea() const override { return inner_.ZoneSea(); }
  const platform::List<LandAreaConfigStruct>& AreaConfigs() const override { return inner_.AreaConfigs(); }
  bool UsingCollision() const override { return inner_.UsingCollision(); }

 private:
  LandConfig inner_;
};

// One side's land, what it asked of its world view, and the generator's next draws after it.
struct Side {
  // Tests reset this pointer to let go of the land. The other fields are copies and stay readable
  // afterwards.
  std::shared_ptr<RuntimeLandData> land;
  std::vector<std::string> viewCalls;
  std::vector<uint32_t> nextDraws;
  // Taken right after generation, so a test can later show that a land was not changed by
  // comparing a fresh hash with it.
  uint64_t hash = 0;
};

// Generates one land the way a server or client would and records the traces it leaves. The
// engine, its scope and the view binding must be in place before generation, because generation
// reports to the bound view and draws from this engine. All three end with the call, so the view's
// calls are copied out.
Side MakeSide(bool isClient, bool shared, int32_t season = 7, BM::LandConfigStruct config = Fixture()) {
  platform::Engine engine({.name = isClient ? "client" : "server", .manualClock = true});
  platform::EngineScope scope(engine);
  RecordingWorldView view;
  platform::ServiceBinding<IWorldView> binding(&view);
  Side side;
  std::shared_ptr<const ILandConfig> read;
  if (shared)
    read = std::make_shared<LandConfig>(config);
  else
    read = std::make_shared<UnsharedConfig>(config);
  side.land = std::make_shared<RuntimeLandData>(read, config.landCenter, 10);
  EXPECT_TRUE(side.land->GenerateLandInternal(isClient, season));
  side.viewCalls = view.calls;
  // Drawn straight after generation. A world that takes a ready land but leaves the generator in
  // another state would show different numbers here.
  for (int i = 0; i < 4; ++i) side.nextDraws.push_back(engine.random().NextUInt());
  side.hash = WorldHash::OfLand(*side.land);
  return side;
}

// The address of the tile array serves as the identity of the generated land. It says nothing
// about content, which is what the hash is for.
const BM::MapData* SharedTiles(const Side& side) { return side.land->GeneratedTiles().data(); }

TEST(SharedLand, AWorldTakingTheLandEndsAsIfItHadGeneratedItItself) {
  for (bool isClient : {false, true}) {
    SCOPED_TRACE(isClient ? "client" : "server");
    // Held through the whole round, so the next shared side finds this land still alive and takes
    // it.
    const Side first = MakeSide(isClient, true);
    const Side taker = MakeSide(isClient, true);
    const Side alone = MakeSide(isClient, false);
    EXPECT_EQ(SharedTiles(taker), SharedTiles(first)) << "one land for both";
    // The unshared land has tiles of its own, so the equal hashes below compare two separate
    // generations and not one array with itself.
    EXPECT_NE(SharedTiles(alone), SharedTiles(first));
    EXPECT_EQ(taker.hash, alone.hash);
    EXPECT_EQ(first.hash, alone.hash);
    EXPECT_EQ(taker.nextDraws, alone.nextDraws) << "the shared generator is left where generation leaves it";
    EXPECT_EQ(taker.viewCalls, alone.viewCalls) << "each world shows or spawns its areas' objects";
    EXPECT_FALSE(taker.viewCalls.empty());
    EXPECT_EQ(taker.land->OrcVillageData().size(), 1u);
    EXPECT_EQ(taker.land->WhiteVillageData().size(), 3u);
    EXPECT_NE(taker.land->GetOrcVillagesData().front(), first.land->GetOrcVillagesData().front())
        << "each world's village records are its own";
  }
}

// A server and a client take the same land here. Their areas come in the same order at the same
// places, but each is a separate object that points back to its own land.
TEST(SharedLand, EachWorldHasAreasOfItsOwn) {
  const Side first = MakeSide(false, true);
  const Side taker = MakeSide(true, true);
  const auto& a = first.land->RuntimeAreas();
  const auto& b = taker.land->RuntimeAreas();
  ASSERT_EQ(a.size(), b.size());
  int generated = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(b[i]->LandData(), taker.land.get());
    EXPECT_EQ(a[i]->Position(), b[i]->Position());
    if (!b[i]->IdGenerated()) {
      EXPECT_EQ(a[i]->Id(), b[i]->Id());
      continue;
    }
    ++generated;
    EXPECT_EQ(b[i]->Id().size(), 36u);
    EXPECT_NE(a[i]->Id(), b[i]->Id()) << "a generated id is this side's own";
  }
  // One rule with a count of 4 produced all the generated ids. The orc, white and fire areas keep
  // ids that both sides agree on.
  EXPECT_EQ(generated, 4);
  // Switching off an area in one world must leave its twin in the other active.
  b.back()->SetActive(false);
  EXPECT_TRUE(a.back()->Active());
}

TEST(SharedLand, AChangeStaysInTheWorldThatMadeIt) {
  const Side first = MakeSide(false, true);
  const Side taker = MakeSide(true, true);
  RuntimeLandData& a = *first.land;
  RuntimeLandData& b = *taker.land;
  // A tile with health to lose.
  Vector2Int cell;
  bool found = false;
  // The health has to be above 5 so that setting it to 3 is a real change.
  for (std::size_t i = 0; i < a.TileCount() && !found; ++i)
    if (a.TileAt(i).health > 5) {
      cell = a.TileAt(i).pos;
      found = true;
    }
  ASSERT_TRUE(found);
  const int32_t full = a.GetMapData(cell)->health;
  // The shared record, kept by address to show later that the first world still reads it
  // untouched.
  const BM::MapData* generated = a.GetMapData(cell);

  // Writing the value the tile already has succeeds, yet must not create a separate record.
  EXPECT_TRUE(b.SetTileHealth(cell, full));
  EXPECT_EQ(b.ChangedTileCount(), 0u) << "health as it is: no record of its own";
  EXPECT_TRUE(b.SetTileHealth(cell, 3));
  EXPECT_EQ(b.GetMapData(cell)->health, 3);
  EXPECT_EQ(a.GetMapData(cell)->health, full);
  EXPECT_EQ(a.GetMapData(cell), generated);
  EXPECT_EQ(generated->health, full);
  EXPECT_EQ(b.ChangedTileCount(), 1u);
  EXPECT_EQ(a.ChangedTileCount(), 0u);

  // The change to 3 already gave the tile its own record. The reset and the new kind are written
  // into that same record, so a pointer obtained here keeps showing the tile's current state.
  BM::MapData* own = b.EditMapData(cell);
  EXPECT_EQ(b.GetMapData(cell), own);
  EXPECT_TRUE(b.ResetTileHealth(cell));
  EXPECT_EQ(own->health, full) << "the changed record stays the tile's";
  EXPECT_TRUE(b.SetMapType(cell, BM::MapType::Rock));
  EXPECT_EQ(own->mapType, BM::MapType::Rock);
  EXPECT_EQ(a.GetMapData(cell)->mapType, generated->mapType);
  // A cell outside the land gives null or false from reads, writes and edits alike.
  EXPECT_EQ(b.GetMapData({-10000, 0}), nullptr);
  EXPECT_FALSE(b.SetTileHealth({-10000, 0}, 1));
  EXPECT_EQ(b.EditMapData({-10000, 0}), nullptr);

  // Health is back to full by now, so the tile's kind is what still sets the two lands apart.
  EXPECT_NE(WorldHash::OfLand(b), WorldHash::OfLand(a));
  EXPECT_EQ(WorldHash::OfLand(a), first.hash);

  // The land's centre. The orc village lies 33 cells away, so this cell is not among its breakable
  // tiles until it is added.
  const Vector2Int outside{100, -50};
  ASSERT_FALSE(b.IsOrcVillageBreakableTile(outside));
  b.AddOrcVillageBreakbaleTile(outside);
  EXPECT_TRUE(b.IsOrcVillageBreakableTile(outside));
  EXPECT_FALSE(a.IsOrcVillageBreakableTile(outside));
  EXPECT_EQ(b.OrcVillageBreakableTiles().size(), a.OrcVillageBreakableTiles().size() + 1);
}

// What a reader kept of a tile holds while the land's tile stamp is the one it read: every change
// of a tile takes a new stamp, one that leaves the tile as it is takes none, and no two lands share
// one.
TEST(SharedLand, EveryChangeOfATileTakesANewStamp) {
  const Side first = MakeSide(false, true);
  const Side taker = MakeSide(false, true);
  RuntimeLandData& a = *first.land;
  RuntimeLandData& b = *taker.land;
  EXPECT_NE(a.TileStamp(), b.TileStamp()) << "one generated land, two worlds";
  Vector2Int cell;
  bool found = false;
  for (std::size_t i = 0; i < b.TileCount() && !found; ++i)
    if (b.TileAt(i).health > 5) {
      cell = b.TileAt(i).pos;
      found = true;
    }
  ASSERT_TRUE(found);
  const int32_t full = b.GetMapData(cell)->health;
  // Runs one change on the second land and checks three things: its stamp moved, it did not land
  // on the first land's stamp, and the first land's stamp stood still.
  const auto changes = [&](const char* what, auto change) {
    SCOPED_TRACE(what);
    const uint64_t before = b.TileStamp();
    const uint64_t other = a.TileStamp();
    change();
    EXPECT_NE(b.TileStamp(), before);
    EXPECT_NE(b.TileStamp(), other);
    EXPECT_EQ(a.TileStamp(), other) << "the other world's land is untouched";
  };
  changes("health", [&] { EXPECT_TRUE(b.SetTileHealth(cell, 3)); });
  // The tile already has its own record at this point, so writing to that record must renew the
  // stamp as well.
  changes("health again", [&] { EXPECT_TRUE(b.SetTileHealth(cell, 2)); });
  changes("reset", [&] { EXPECT_TRUE(b.ResetTileHealth(cell)); });
  changes("kind", [&] {
    // Picks a kind the tile does not have, since setting the present one would not be a change.
    const bool rock = b.GetMapData(cell)->mapType == BM::MapType::Rock;
    EXPECT_TRUE(b.SetMapType(cell, rock ? BM::MapType::Grass : BM::MapType::Rock));
  });
  changes("record", [&] {
    BM::MapData tile = *b.GetMapData(cell);
    tile.health = 1;
    EXPECT_TRUE(b.SetMapData(cell, tile));
  });
  // The write goes through a plain pointer the land cannot watch, so the stamp has to be taken by
  // the EditMapData call itself.
  changes("edit", [&] { b.EditMapData(cell)->health = full; });

  const uint64_t kept = b.TileStamp();
  EXPECT_TRUE(b.SetTileHealth(cell, b.GetMapData(cell)->health));
  EXPECT_FALSE(b.SetTileHealth({-10000, 0}, 1));
  EXPECT_EQ(b.TileStamp(), kept) << "nothing changed";
}

// The temporary Side lives until its comparison is finished, so both lands exist at once and
// different lands cannot share an address. A single point of rock weight or a centre moved by one
// cell is enough to get a new land.
TEST(SharedLand, AnotherSeasonOrConfigurationIsAnotherLand) {
  const Side first = MakeSide(false, true);
  EXPECT_NE(SharedTiles(MakeSide(false, true, 8)), SharedTiles(first));
  BM::LandConfigStruct other = Fixture();
  other.grassArea.TileWeight.rockWeight += 1;
  EXPECT_NE(SharedTiles(MakeSide(false, true, 7, other)), SharedTiles(first));
  BM::LandConfigStruct moved = Fixture();
  moved.landCenter = {101, -50};
  EXPECT_NE(SharedTiles(MakeSide(false, true, 7, moved)), SharedTiles(first));
  EXPECT_EQ(SharedTiles(MakeSide(false, true, 7, Fixture())), SharedTiles(first));
}

TEST(SharedLand, TheLandGoesWithTheLastWorldThatHoldsIt) {
  // Counted against a baseline, so lands held elsewhere in the process do not matter.
  const std::size_t before = GeneratedLandCache::LiveCount();
  Side first = MakeSide(false, true);
  Side taker = MakeSide(true, true);
  EXPECT_EQ(GeneratedLandCache::LiveCount(), before + 1);
  first.land.reset();
  EXPECT_EQ(GeneratedLandCache::LiveCount(), before + 1) << "still held by the other world";
  // The returned pointer owns a share of the whole generated land, not just of one tile, so it
  // stays valid after the last world has let go.
  const auto tile = taker.land->SharedMapData(taker.land->TileAt(0).pos);
  taker.land.reset();
  EXPECT_EQ(GeneratedLandCache::LiveCount(), before + 1) << "a shown tile keeps its land";
  // Tile 0 is the low corner, the centre minus the reach of 56: {44, -106}.
  EXPECT_EQ(tile->pos, Vector2Int(100 - 56, -50 - 56));
}

TEST(SharedLand, WorldsOnSeveralThreadsAtOnceGetOneLand) {
  constexpr int kThreads = 4;
  std::vector<Side> sides(kThreads);
  std::vector<std::thread> threads;
  // The vector has its full size before any thread starts, and each thread writes only its own
  // element, so no lock is needed. Even numbers build servers and odd ones clients.
  for (int i = 0; i < kThreads; ++i) threads.emplace_back([&sides, i] { sides[i] = MakeSide(i % 2 == 1, true); });
  for (std::thread& t : threads) t.join();
  const Side alone = MakeSide(false, false);
  for (const Side& side : sides) {
    EXPECT_EQ(SharedTiles(side), SharedTiles(sides[0]));
    EXPECT_EQ(side.hash, alone.hash);
    // Client sides are compared with a server's draws too, so generation must use the generator
    // equally on both.
    EXPECT_EQ(side.nextDraws, alone.nextDraws);
  }
}

}  // namespace shared_land_test
