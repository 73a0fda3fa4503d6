/*
 * Checks what a land answers about itself: cell bounds, clamping, blocked paths, area lookups,
 * chunk origins, villages and tile repair. A test builds its own land while the fixture's engine
 * scope is open, places areas with Add where it needs them, and compares answers worked out by
 * hand from the layout. The order in which areas are created matters throughout, because it
 * decides the order of pushes and settles ties in priority. The last test has no hand-made answers
 * and compares the land's indexed queries with simple loops over its areas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/engine/Debug.h"
#include "world/tests/WorldTestSupport.h"

namespace land_queries_test {

using namespace world_test;
using AreaType = BM::RuntimeAreaType;
using Combat = BM::CombatZoneType;

class LandQueries : public ::testing::Test {
 protected:
  LandQueries() : scope_(engine_) {}

  // R = 100 and S = 10 on both axes, centre (0, 0).
  std::shared_ptr<RuntimeLandData> Land100() { return MakeLand(Land("Hundred", {0, 0}, 10, 30, 30, 20, 10)); }

  // The defaults give an active, impassable, rectangular area of priority 0 with an empty id, so a
  // test spells out just what it varies. For a rectangle, half reaches from the centre to each
  // side: {2, 2} at the origin spans -2 to 2.
  static std::shared_ptr<RuntimeAreaController> Add(RuntimeLandData& land, Vector2 at, Vector2 half,
                                                    bool circle = false, bool passable = false, int32_t priority = 0,
                                                    std::string id = "", AreaType type = AreaType::General,
                                                    bool active = true) {
    return land.CreateAreaController(false, id, type, priority, passable, active, 0, at, half, 0, Combat::Safe, false,
                                     circle, false);
  }

  // Declared before scope_, which takes a reference to it: members are torn down in reverse, so
  // the scope closes while the engine still exists.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
};

TEST_F(LandQueries, ContainsIsInclusiveAndZoneTypeOutsideHasNoValue) {
  // Five widths of 1 give a radius of 5 around (5, -5): x runs from 0 to 10 and y from -10 to 0.
  // Both corners belong to the land, and 11 or -11 is one cell too far.
  auto land = Generate(Land("Small", {5, -5}, 1, 1, 1, 1, 1), 1);
  EXPECT_TRUE(land->Contains({10, -10}));
  EXPECT_TRUE(land->Contains({0, 0}));
  EXPECT_FALSE(land->Contains({11, -5}));
  EXPECT_FALSE(land->Contains({5, -11}));
  EXPECT_FALSE(land->GetZoneType({11, -5}).has_value());
  EXPECT_EQ(land->GetZoneType({10, -10}), BM::RuntimeZoneType::Sea);
}

// Before generation the configuration's radius says it, after it the grid: both give the same cells
// on every side of the edge, on both axes.
TEST_F(LandQueries, ContainsAgreesWithTheConfiguredRadiusBeforeAndAfterGeneration) {
  const BM::LandConfigStruct config = Land("Uneven", {7, -3}, 1, 2, 1, 3, 1);
  auto land = MakeLand(config);
  const Vector2Int r = land->LandRadius();
  ASSERT_GT(r.x, 0);
  const auto plain = [&](Vector2Int cell) { return std::abs(cell.x - 7) <= r.x && std::abs(cell.y + 3) <= r.y; };
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    // Rows run two cells past both edges, while columns sample just the centre and the cells
    // around each edge.
    for (int32_t dy = -r.y - 2; dy <= r.y + 2; ++dy)
      for (int32_t dx : {-r.x - 2, -r.x - 1, -r.x, 0, r.x, r.x + 1, r.x + 2}) {
        const Vector2Int cell{7 + dx, -3 + dy};
        EXPECT_EQ(land->Contains(cell), plain(cell)) << cell.x << "," << cell.y;
      }
  };
  check("before");
  ASSERT_TRUE(land->GenerateLandInternal(false, 1));
  EXPECT_EQ(land->LandRadius(), r);
  check("after");
}

TEST_F(LandQueries, LandClampKeepsOffTheSeaWithAHalfCellOnXOnly) {
  auto land = Land100();
  struct Case {
    Vector2 in, out;
  };
  // The limit is 100 - 10 = 90 on y and half a cell less, 89.5, on x. Each axis is clamped by
  // itself, so a NaN in x leaves the 5 in y alone.
  const Case cases[] = {
      {{200, 200}, {89.5f, 90}},
      {{-200, -200}, {-89.5f, -90}},
      {{12.25f, -3}, {12.25f, -3}},
      {{NAN, 5}, {0, 5}},  // not a number: to the centre, where later checks see it
  };
  for (const Case& c : cases) EXPECT_EQ(land->GetClampLandPosition(c.in), c.out) << c.in.x << "," << c.in.y;
}

TEST_F(LandQueries, FullClampPushesOutOfActiveImpassableAreasInListOrder) {
  auto land = Land100();
  Add(*land, {0, 0}, {2, 2});                 // pushes (0.5, 0) right to (2, 0)
  Add(*land, {3, 0}, {1.5f, 1.5f});           // then (2, 0) left to (1.5, 0), back inside the first
  Add(*land, {0, 0}, {50, 50}, false, true);  // passable: no push
  Add(*land, {0, 0}, {60, 60}, false, false, 0, "", AreaType::General, false);  // inactive: no push
  EXPECT_EQ(land->ClampLandPosition({0.5f, 0}), Vector2(1.5f, 0));
  EXPECT_EQ(land->ClampLandPosition({500, 0}), Vector2(89.5f, 0));  // land clamp first, nothing there

  AreaIgnore ignore;
  // The two filters work in opposite senses: an area still pushes where the predicate returns
  // true, whereas a type listed in types is skipped. The predicate therefore leaves the first
  // push, ending at 2, and listing General stops both pushes, leaving 0.5.
  ignore.predicate = [](const RuntimeAreaController& a) { return a.Position().x != 3; };  // refuses the second
  EXPECT_EQ(land->GetClampMapPositionWithFilter({0.5f, 0}, ignore), Vector2(2, 0));
  AreaIgnore byType;
  byType.types = {AreaType::General};
  EXPECT_EQ(land->GetClampMapPositionWithFilter({0.5f, 0}, byType), Vector2(0.5f, 0));
}

TEST_F(LandQueries, BlockingSeesOnlyActiveImpassableAreas) {
  auto land = Land100();
  // Of the three areas only this one is both active and impassable. The path from 5 to 15 crosses
  // its span of 9 to 11, and (11, 1) is its corner, so edges count as inside.
  Add(*land, {10, 0}, {1, 1});
  Add(*land, {-10, 0}, {1, 1}, false, true);
  Add(*land, {0, 10}, {1, 1}, true, false, 0, "", AreaType::General, false);
  EXPECT_TRUE(land->IsPathBlocked({5, 0}, {15, 0}));
  EXPECT_FALSE(land->IsPathBlocked({-5, 0}, {-15, 0}));
  EXPECT_FALSE(land->IsPathBlocked({0, 5}, {0, 15}));
  EXPECT_TRUE(land->IsInsideImpassableArea({11, 1}));
  EXPECT_FALSE(land->IsInsideImpassableArea({-10, 0}));
  EXPECT_FALSE(land->IsInsideImpassableArea({0, 10}));
}

TEST_F(LandQueries, AreaLookupsByPositionAndId) {
  auto land = Land100();
  auto first = Add(*land, {0, 0}, {5, 5}, false, true, 1, "a");
  auto second = Add(*land, {1, 0}, {5, 5}, false, true, 1, "b");
  // Its priority of 9 would win the lookup at (0, 0) if inactive areas took part.
  auto hidden = Add(*land, {0, 0}, {5, 5}, false, true, 9, "c", AreaType::General, false);
  EXPECT_EQ(land->GetAreaController(Vector2(0, 0)), first.get());  // equal priority: created first
  EXPECT_EQ(land->GetAreaController("c"), hidden.get());           // by id, inactive ones too
  EXPECT_EQ(land->GetAreaController(Vector2(50, 50)), nullptr);
  EXPECT_EQ(land->GetAreaController("none"), nullptr);
  // Area b spans -4 to 6 on x, so 20 comes back to 6; an unknown id leaves the point as given.
  EXPECT_EQ(land->ClampInsidePosition("b", {20, 0}), Vector2(6, 0));
  EXPECT_EQ(land->ClampInsidePosition("none", {20, 0}), Vector2(20, 0));
}

TEST_F(LandQueries, RemoveByIdTakesTheFirstOrAll) {
  auto land = Land100();
  // Three areas share one id at x = 0, 1 and 2. Removing one takes the earliest, so the list then
  // starts at x = 1.
  for (int i = 0; i < 3; ++i) Add(*land, {static_cast<float>(i), 0}, {1, 1}, false, true, 0, "twin");
  EXPECT_TRUE(land->RemoveAreaController("twin", false));
  ASSERT_EQ(land->RuntimeAreas().size(), 2u);
  EXPECT_EQ(land->RuntimeAreas()[0]->Position().x, 1);
  EXPECT_TRUE(land->RemoveAreaController("twin", true));
  EXPECT_TRUE(land->RuntimeAreas().empty());
  EXPECT_FALSE(land->RemoveAreaController("twin", true));
  EXPECT_FALSE(land->RemoveAreaController("twin", false));
}

TEST_F(LandQueries, AnAreaThatOutlivesItsLandNoLongerReachesIt) {
  // These pointers keep the areas alive after the inner block has ended the land's life. The link
  // back must be cleared in both cases: on removal, while the land still exists, and on the land's
  // destruction.
  std::shared_ptr<RuntimeAreaController> removed, kept;
  {
    auto land = Land100();
    removed = Add(*land, {0, 0}, {1, 1});
    kept = Add(*land, {5, 5}, {1, 1});
    EXPECT_TRUE(land->RemoveAreaController(removed.get()));
    EXPECT_EQ(removed->LandData(), nullptr);
    EXPECT_EQ(kept->LandData(), land.get());
  }
  EXPECT_EQ(kept->LandData(), nullptr);
  kept->SetPosition({9, 9});  // would write into the freed land
  EXPECT_EQ(kept->Position(), Vector2(9, 9));
}

TEST_F(LandQueries, AreaListFilters) {
  auto land = Land100();
  // Creation order is z, j, a, far, off, with priorities 3, 1, 3, 0, 0. The area far spans 35 to
  // 45 on x, so a filter on the point (1, 1) drops it.
  Add(*land, {0, 0}, {5, 5}, false, true, 3, "z", AreaType::Zone);
  Add(*land, {0, 0}, {5, 5}, false, true, 1, "j", AreaType::Jail);
  Add(*land, {0, 0}, {5, 5}, false, true, 3, "a", AreaType::Arena);
  Add(*land, {40, 0}, {5, 5}, false, true, 0, "far", AreaType::Jail);
  Add(*land, {0, 0}, {5, 5}, false, true, 0, "off", AreaType::Jail, false);
  const auto ids = [](const RuntimeLandData::AreaList& list) {
    std::string out;
    for (const auto& a : list) out += a->Id().str() + " ";
    return out;
  };
  struct Case {
    const char* name;
    AreaFilter filter;
    std::string expected;
  };
  // Starts from a default filter and changes only the fields under test. For types, unset and
  // empty differ: an unset list accepts every type, an empty one none.
  const auto with = [](auto set) {
    AreaFilter f;
    set(f);
    return f;
  };
  // Unsorted results keep creation order. Sorting goes by rising priority, so j (1) comes first,
  // and z stays ahead of a because both have 3.
  const std::vector<Case> cases = {
      {"none given", {}, "z j a far "},
      {"inactive included", with([](AreaFilter& f) { f.inactiveIncluded = true; }), "z j a far off "},
      {"types", with([](AreaFilter& f) { f.types = std::vector{AreaType::Jail}; }), "j far "},
      {"empty list keeps none", with([](AreaFilter& f) { f.types = std::vector<AreaType>{}; }), ""},
      {"position", with([](AreaFilter& f) { f.position = Vector2(1, 1); }), "z j a "},
      {"ids", with([](AreaFilter& f) {
         f.ids = std::vector<std::string>{"a", "far"};
       }),
       "a far "},
      {"sorted, stable", with([](AreaFilter& f) { f.position = Vector2(1, 1), f.sorted = true; }), "j z a "},
      {"predicate",
       with([](AreaFilter& f) { f.predicate = [](const RuntimeAreaController& a) { return a.Priority() == 3; }; }),
       "z a "},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(land->GetAreaControllers(c.filter)), c.expected) << c.name;
}

TEST_F(LandQueries, ChunkOriginsUseFloorDivision) {
  auto land = MakeLand(Land("Chunks", {0, 0}, 1, 1, 1, 1, 1), 10);
  // -1 / 10 rounds down to -1, which gives the origin -10; truncating would give 0 and merge the
  // chunks on both sides of the axis.
  EXPECT_EQ(land->MapBehaviorOrigin({-1, 5}), Vector2Int(-10, 0));
  EXPECT_EQ(land->MapBehaviorOrigin({19, 20}), Vector2Int(10, 20));
  EXPECT_EQ(land->MapBehaviorOrigin({-10, -11}), Vector2Int(-10, -20));
  EXPECT_EQ(land->GetMapBehavior({3, 3}), nullptr);  // nothing registered
}

TEST_F(LandQueries, ChunkSizeBelowOneFallsBackToTheDefaultWithAWarning) {
  // Must exist before the land is made, since the warning is logged while MakeLand runs.
  platform::LogCapture log;
  auto land = MakeLand(Land("NoChunks", {0, 0}, 1, 1, 1, 1, 1), 0);
  EXPECT_EQ(land->MapBehaviorSize(), RuntimeLandData::kDefaultMapBehaviorSize);
  EXPECT_TRUE(log.Contains("chunk size 0"));
  // With a side s, cell -1 lies in the chunk that starts at -s, so this result also pins the
  // default side to 10.
  EXPECT_EQ(land->MapBehaviorOrigin({-1, 5}), Vector2Int(-10, 0));
}

TEST_F(LandQueries, VillagesKeepRegistrationOrderWhenReplaced) {
  auto land = Land100();
  const auto village = [](const char* id) {
    auto v = std::make_shared<BM::VillageData>();
    v->id = id;
    return v;
  };
  // Registering at a taken position swaps the data but keeps its place, so the third call changes
  // entry 0 and adds none. White villages are stored apart, which is why the same cells are
  // unknown to their lookups.
  land->AddOrcVillage({5, 5}, village("first"));
  land->AddOrcVillage({-5, -5}, village("second"));
  land->AddOrcVillage({5, 5}, village("replaced"));
  const auto list = land->GetOrcVillagesData();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->id, "replaced");
  EXPECT_EQ(list[1]->id, "second");
  EXPECT_TRUE(land->IsOrcVillageExist({-5, -5}));
  EXPECT_FALSE(land->IsWhiteVillageExist({-5, -5}));
  EXPECT_EQ(land->GetWhiteVillageData({5, 5}), nullptr);
}

TEST_F(LandQueries, RandomPositionStaysInsideTheLandWithoutItsSea) {
  auto land = Land100();
  for (int i = 0; i < 200; ++i) {
    const Vector2 p = land->GetRandomPosition();
    EXPECT_LE(std::fabs(p.x), 90);
    EXPECT_LE(std::fabs(p.y), 90);
    EXPECT_EQ(p.x, std::floor(p.x));
  }
}

TEST_F(LandQueries, RepairRestoresOldestDestroyedTilesUpToTheLimit) {
  auto land = Generate(Land("Repair", {0, 0}, 2, 2, 0, 0, 0), 4);
  BM::MapData* tile = land->EditMapData({1, 1});
  ASSERT_NE(tile, nullptr);
  tile->SetMapType(BM::MapType::Rock);
  tile->health = 0;
  // Only (1, 1) really lost its health; for the other two the report alone puts them in the queue.
  land->DamagedTileController().OnDamagedTile({1, 1}, 0);
  land->DamagedTileController().OnDamagedTile({2, 2}, 0);
  land->DamagedTileController().OnDamagedTile({3, 3}, 0);
  EXPECT_EQ(land->DestroyedMapNumber(), 3);
  EXPECT_EQ(land->RestoreDestroyedTiles(2), (std::vector<Vector2Int>{{1, 1}, {2, 2}}));
  EXPECT_EQ(tile->health, 300);
  EXPECT_EQ(land->DestroyedMapNumber(), 1);
  // One tile is still waiting here, so the empty answer comes from the limit of 0.
  EXPECT_TRUE(land->RestoreDestroyedTiles(0).empty());
}

// The bucket index only narrows what the exact tests see: every answer must be the plain scan's,
// including after areas move and are removed.
TEST_F(LandQueries, IndexedQueriesAnswerAsAPlainScan) {
  auto land = MakeLand(Land("Random", {0, 0}, 10, 30, 30, 20, 10));
  // A fixed seed, so that a failing layout can be met again. The points reach 120, past the land's
  // radius of 100, so positions outside it are tried too.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-120, 120), size(0.1f, 12), offset(-2, 2);
  for (int i = 0; i < 300; ++i) {
    auto a = Add(*land, {at(rng), at(rng)}, {size(rng), size(rng)}, rng() % 2 == 0, rng() % 4 == 0,
                 static_cast<int32_t>(rng() % 5), "", AreaType::General, rng() % 8 != 0);
    a->SetClampOutsideOffset({offset(rng), offset(rng)});
  }
  // It is entry 300 of the list, a multiple of 3, so the first move pass below resizes it too;
  // only the first round queries it at this size.
  Add(*land, {0, 0}, {500, 500}, false, true);  // larger than any bucket
  const auto plainInside = [&](Vector2 p) {
    for (const auto& a : land->RuntimeAreas())
      if (a->Active() && !a->Passable() && a->IsInside(p, {0, 0})) return true;
    return false;
  };
  const auto plainBlocked = [&](Vector2 a, Vector2 b) {
    for (const auto& area : land->RuntimeAreas())
      if (area->Active() && !area->Passable() && area->IsPathBlocked(a, b)) return true;
    return false;
  };
  // Order counts, for each push starts where the previous one left the point. An index that found
  // the right areas in another order would give other answers.
  const auto plainClamp = [&](Vector2 p) {
    p = land->GetClampLandPosition(p);
    for (const auto& area : land->RuntimeAreas())
      if (area->Active() && !area->Passable()) p = area->ClampOutside(p);
    return p;
  };
  // The strict comparison keeps the earliest area on equal priority. Passable areas take part
  // here, unlike in the scans above.
  const auto plainTop = [&](Vector2 p) {
    RuntimeAreaController* best = nullptr;
    for (const auto& a : land->RuntimeAreas())
      if (a->Active() && a->IsInside(p, {0, 0}) && (!best || a->Priority() > best->Priority())) best = a.get();
    return best;
  };
  std::uniform_real_distribution<float> step(-30, 30);
  for (int round = 0; round < 3; ++round) {
    for (int q = 0; q < 2000; ++q) {
      const Vector2 p(at(rng), at(rng)), b(p.x + step(rng), p.y + step(rng));
      // Equality is exact, floats included: the index may narrow the candidates but must not
      // change the arithmetic.
      ASSERT_EQ(land->IsInsideImpassableArea(p), plainInside(p));
      ASSERT_EQ(land->IsPathBlocked(p, b), plainBlocked(p, b));
      ASSERT_EQ(land->ClampLandPosition(p), plainClamp(p));
      ASSERT_EQ(land->GetAreaController(p), plainTop(p));
    }
    // Areas move, grow and go; the index must follow.
    for (std::size_t i = 0; i < land->RuntimeAreas().size(); i += 3)
      land->RuntimeAreas()[i]->SetPosition({at(rng), at(rng)}).SetRadius({size(rng), size(rng)});
    // Later entries shift down by one, so apart from entry 0 the next round moves other areas than
    // this one.
    land->RemoveAreaController(land->RuntimeAreas()[1].get());
  }
}

}  // namespace land_queries_test
