/*
 * Builds small worlds through WorldManager and checks what its lookups, tile updates, land changes
 * and path searches answer. The fixture WorldManagerTest holds the engine, its scope and the
 * manager taken from it; Build sets a configuration and then generates from it. WorldPaths adds a
 * wall and a pond to a built land. World view, session and clan services are bound inside single
 * tests, so elsewhere the manager runs without them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/ports/IClientClanManager.h"
#include "data/testing/NullClientClanManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace world_manager_test {

using namespace world_test;
using AreaType = BM::RuntimeAreaType;

class FakeSession : public SessionStub {
 public:
  std::string token = "good";
  std::vector<std::string> signals;
  bool IsCorrectClientToken(std::string_view t) const override { return t == token; }
  void AddLoadingProgress(std::string_view signal) override { signals.emplace_back(signal); }
};

class WorldManagerTest : public ::testing::Test {
 protected:
  WorldManagerTest() : scope_(engine_) { manager_ = WorldManager::Instance(); }

  // Three lands side by side, each of radius 12 (the sea ring 2 wide), with sea between them.
  static std::shared_ptr<BM::WorldConfig> ThreeLands() {
    // Widths 2, 3, 3, 2 and 2 add up to 12. With centres 40 apart, x from 13 to 27 between the
    // first two belongs to no land, and the tests use {20, 0} as their empty cell.
    return World({Land("BeginnerLand", {0, 0}, 2, 3, 3, 2, 2), Land("UndeadLand", {40, 0}, 2, 3, 3, 2, 2),
                  Land("CenterLand", {0, 40}, 2, 3, 3, 2, 2)});
  }
  void Build(std::shared_ptr<BM::WorldConfig> config, bool isClient = false) {
    manager_->SetDefaultWorldConfig(std::move(config));
    manager_->InitializeMapData(isClient, 3);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& land : manager_->Lands()) out.push_back(land->LandName());
    return out;
  }

  // Declaration order counts: the engine must exist before the scope that enters it, and is
  // destroyed after it. manager_ is filled in the constructor body, when the scope is already
  // open.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  WorldManager* manager_ = nullptr;
};

TEST_F(WorldManagerTest, BuildsEveryConfiguredLandAndAnswersLookups) {
  Build(ThreeLands());
  EXPECT_TRUE(manager_->IsMapInitialized());
  EXPECT_EQ(Names(), (std::vector<std::string>{"BeginnerLand", "UndeadLand", "CenterLand"}));

  RuntimeLandData* undead = manager_->GetLandData("UndeadLand");
  ASSERT_NE(undead, nullptr);
  EXPECT_EQ(manager_->GetLandData(Vector2Int(45, -3)), undead);
  EXPECT_EQ(manager_->GetLandData(Vector2Int(20, 0)), nullptr);  // the sea between lands
  EXPECT_EQ(manager_->GetLandData(""), nullptr);
  EXPECT_EQ(manager_->GetLandType({45, -3}), BM::LandType::UndeadLand);
  // A cell in no land still gets a land type, CenterLand, while GetLandData gives null and
  // GetLandZone an empty optional for it.
  EXPECT_EQ(manager_->GetLandType({20, 0}), BM::LandType::CenterLand);
  EXPECT_TRUE(manager_->UndeadLandExist());
  EXPECT_EQ(manager_->GetLandZone({40, 0}), BM::RuntimeZoneType::Village);
  EXPECT_FALSE(manager_->GetLandZone({20, 0}).has_value());
  ASSERT_NE(manager_->GetMapData(1, 40), nullptr);
  EXPECT_EQ(manager_->GetMapData(1, 40)->id, "1_40");
  EXPECT_EQ(manager_->GetMapData({20, 0}), nullptr);

  RuntimeLandData* found = nullptr;
  EXPECT_TRUE(manager_->TryGetLandData("CenterLand", found, true));
  EXPECT_EQ(found->LandCenter(), Vector2Int(0, 40));
  EXPECT_FALSE(manager_->TryGetLandData("Nowhere", found, false));

  // By position: the land at the position's cell and its zone areas.
  const RuntimeAreaController* area = manager_->GetAreaController(Vector2(40.4f, 0.4f));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Id(), "MAIN_VILLAGE_AREA");
  EXPECT_EQ(manager_->GetAreaControllers(Vector2(40, 0), {}).size(), 5u);
  EXPECT_TRUE(manager_->GetAreaControllers(Vector2(20, 0), {}).empty());
  EXPECT_EQ(manager_->GetAreaControllers("CenterLand", {}).size(), 5u);
  EXPECT_TRUE(manager_->GetAreaControllers("Nowhere", {}).empty());
  EXPECT_TRUE(manager_->GetOrcVillageDatas("Nowhere").empty());
}

TEST_F(WorldManagerTest, DuplicateAndNamelessLandsAreSkippedAndTheRestBuilt) {
  platform::LogCapture log;
  // The second A loses to the first even though its centre differs, which the LandCenter check
  // below proves. B comes after both skipped lands and is still built.
  Build(World({Land("A", {0, 0}, 1, 1, 1, 1, 1), Land("A", {100, 0}, 1, 1, 1, 1, 1), Land("", {200, 0}, 1, 1, 1, 1, 1),
               Land("B", {300, 0}, 1, 1, 1, 1, 1)}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(manager_->GetLandData("A")->LandCenter(), Vector2Int(0, 0));
  EXPECT_TRUE(log.Contains("A second land named A is skipped"));
  EXPECT_TRUE(log.Contains("A land without a name is skipped"));
}

TEST_F(WorldManagerTest, LandsBeyondTheWorldsCellBudgetAreRefused) {
  platform::LogCapture log;
  // Set before Build, as the budget is applied while lands are built. Five has radius 1 + 1 = 2,
  // so 5 x 5 = 25 cells; Next would make 50 and is refused; Tiny has radius 0 and one cell, giving
  // 26 of 30. A refused land uses up none of the budget.
  manager_->SetMaxWorldCells(30);
  Build(World({Land("Five", {0, 0}, 1, 1, 0, 0, 0), Land("Next", {50, 0}, 1, 1, 0, 0, 0),
               Land("Tiny", {90, 0}, 0, 0, 0, 0, 0)}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Five", "Tiny"}));  // 25 cells, then 25 more is too many
  EXPECT_TRUE(log.Contains("Land Next is skipped"));
}

TEST_F(WorldManagerTest, ConfigurationChoiceIsCachedUntilTheNextBuild) {
  platform::LogCapture log;
  auto fallback = World({});
  manager_->SetDefaultWorldConfig(fallback);
  EXPECT_EQ(manager_->CurrentWorldConfig(), fallback);
  // Read twice on purpose: the single log line shows that the choice was made once and then kept.
  EXPECT_EQ(manager_->CurrentWorldConfig(), fallback);
  EXPECT_EQ(log.Count("[WorldManager]: Using default config"), 1u);

  auto received = World({Land("Got", {0, 0}, 1, 1, 1, 1, 1)});
  manager_->OnRequestWorldConfig();
  manager_->ReceiveWorldConfig(received);
  EXPECT_EQ(manager_->CurrentWorldConfig(), fallback);  // a reply counts from the next build on
  manager_->InitializeMapData(false, 1);
  EXPECT_EQ(manager_->CurrentWorldConfig(), received);
  EXPECT_EQ(log.Count("[WorldManager]: Using the dowloaded config"), 1u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Got"}));
}

TEST_F(WorldManagerTest, ChunkSizeBelowOneGivesTheDefault) {
  platform::LogCapture log;
  auto world = ThreeLands();
  // World sets 10, so the value is overwritten afterwards. The default must reach the lands as
  // well as the manager, hence the two size checks.
  world->mapBehaviorSize = 0;
  Build(world);
  EXPECT_EQ(manager_->MapBehaviorSize(), 10);
  EXPECT_EQ(manager_->GetLandData("BeginnerLand")->MapBehaviorSize(), 10);
  EXPECT_TRUE(log.Contains("chunk size 0"));
}

TEST_F(WorldManagerTest, LandsAddedAndRemovedOutsideTheConfiguration) {
  Build(ThreeLands());
  auto extra = manager_->GenerateNewLand(Land("Arena", {100, 100}, 1, 1, 1, 1, 1), {100, 100}, false, 9);
  ASSERT_NE(extra, nullptr);
  // A name already in use returns the existing land; the new centre and radii are ignored.
  EXPECT_EQ(manager_->GenerateNewLand(Land("Arena", {300, 300}, 5, 5, 5, 5, 5), {300, 300}, false, 9), extra);
  EXPECT_EQ(manager_->GetLandData(Vector2Int(100, 100)), extra.get());
  manager_->RemoveLand("Arena", false);
  EXPECT_EQ(manager_->GetLandData("Arena"), nullptr);
  manager_->RemoveLand("Arena", false);  // gone already: nothing
  EXPECT_EQ(manager_->Lands().size(), 3u);
}

TEST_F(WorldManagerTest, ConfigExistsOnlyWithARadiusOnBothAxes) {
  // No build happens here: the answer comes from the configuration. Flat's widths add up to 0 on x
  // and 30 on y, so it does not count as existing.
  BM::LandConfigStruct flat = Land("Flat", {0, 0}, 0, 0, 0, 0, 0);
  flat.grassArea.SizeRadius = {0, 30};
  manager_->SetDefaultWorldConfig(World({flat, Land("Round", {100, 0}, 1, 1, 1, 1, 1)}));
  EXPECT_FALSE(manager_->IsConfigExist("Flat"));
  EXPECT_TRUE(manager_->IsConfigExist("Round"));
  EXPECT_FALSE(manager_->IsConfigExist("Other"));
}

TEST_F(WorldManagerTest, ClientBuildDrawsBackgroundsAndTakesOverReplicatedTiles) {
  RecordingWorldView view;
  platform::ServiceBinding<IWorldView> binding(&view);
  // Filled before Build, because a client build asks the view for changed tiles. {1, 1} takes
  // health 7 and is reloaded once; {20, 0} is passed over.
  view.changes = {{{1, 1}, 7}, {{20, 0}, 9}};  // the second cell lies in no land
  Build(ThreeLands(), true);
  EXPECT_EQ(manager_->GetMapData({1, 1})->health, 7);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "reload 1_1 7"), 1);
  // rfind with position 0 tests for a prefix, so "no background ..." lines would not be counted.
  // Three lands give three.
  EXPECT_EQ(std::count_if(view.calls.begin(), view.calls.end(),
                          [](const std::string& c) { return c.rfind("background ", 0) == 0; }),
            3);

  view.calls.clear();
  manager_->UpdateMapData({20, 0}, 5);  // no tile there: nothing
  EXPECT_TRUE(view.calls.empty());
  // The tile pointer stays usable through the calls below: RemoveMapData resets the tile, here a
  // Rock from 12 to 300, and reloads it instead of deleting it.
  BM::MapData* tile = manager_->GetTileLand({1, 1})->EditMapData({1, 1});
  tile->SetMapType(BM::MapType::Rock);
  manager_->UpdateMapData({1, 1}, 12);
  manager_->RemoveMapData({1, 1});
  EXPECT_EQ(tile->health, 300);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"reload 1_1 12", "reload 1_1 300"}));

  view.calls.clear();
  manager_->InitializeMapData(true, 3);  // the old lands' backgrounds go first
  EXPECT_EQ(view.calls.front(), "no background BeginnerLand");
  EXPECT_EQ(view.calls[3], "clear positions");
}

TEST_F(WorldManagerTest, SecondManagerDestroysItself) {
  EXPECT_EQ(manager_->gameObject().name(), "WorldManager");
  EXPECT_EQ(WorldManager::Instance(), manager_);
  platform::GameObject* other = platform::GameObject::Create("Other");
  other->AddComponent<WorldManager>();
  // The extra object is inactive as soon as the component is added. `other` is not used after the
  // tick, when the object may be gone.
  EXPECT_FALSE(other->activeSelf());
  engine_.Tick(0.02f);
  EXPECT_EQ(WorldManager::Instance(), manager_);
}

TEST_F(WorldManagerTest, InMyBaseComparesWithTheClanBase) {
  class Clans : public NullClientClanManager {
   public:
    std::optional<Vector2Int> BaseCenter() const override { return Vector2Int(3, 4); }
  } clans;
  auto area = RuntimeAreaController::Create();
  area->SetPosition({3, 4});
  EXPECT_FALSE(manager_->InInMyBase(*area));  // no clans running
  platform::ServiceBinding<IClientClanManager> binding(&clans);
  EXPECT_TRUE(manager_->InInMyBase(*area));
  // The comparison is exact: 0.01 off the base centre is already too far.
  area->SetPosition({3, 4.01f});
  EXPECT_FALSE(manager_->InInMyBase(*area));
}

class WorldPaths : public WorldManagerTest {
 protected:
  // One land of radius 30 with a wall across its middle, open at both ends.
  void SetUp() override {
    BM::LandConfigStruct land = Land("CenterLand", {0, 0}, 2, 10, 10, 6, 2);
    land.areaConfigs = platform::List<BM::LandAreaConfigStruct>(std::vector<BM::LandAreaConfigStruct>{});
    Build(World({land, Land("UndeadLand", {100, 0}, 2, 3, 3, 2, 2)}));
    RuntimeLandData* centre = manager_->GetLandData("CenterLand");
    // The areas are added after Build because they belong to the generated land. The wall covers x
    // from -1 to 1 and y from -20 to 20, leaving 10 cells free at both ends. The pond covers x
    // from -13 to -7 and can be crossed unless its type is listed.
    centre->CreateAreaController(false, "wall", AreaType::General, 0, false, true, 0, {0, 0}, {1, 20}, 0,
                                 BM::CombatZoneType::Safe, false, false, false);
    centre->CreateAreaController(false, "pond", AreaType::TRex, 0, true, true, 0, {-10, 0}, {3, 3}, 0,
                                 BM::CombatZoneType::Safe, false, true, false);
  }
  std::vector<Vector2> Path(Vector2 a, Vector2 b, std::string_view land = "",
                            const std::vector<PathfindingImpassable>* impassables = nullptr,
                            std::string token = "good") {
    // An empty land name leaves the land to be found from the two points; a null list adds no
    // impassable types.
    return manager_->FindPath(a, b, land, 1, 0.25f, impassables, false, false, token);
  }
  static bool Crosses(const std::vector<Vector2>& path, const RuntimeAreaController& area, float grow = 0) {
    // Works on an enlarged copy, so the land's own area is not altered. Consecutive points are
    // tested as segments; a path of fewer than two points has none and gives false, so tests that
    // expect false check the path's length first.
    auto grown = RuntimeAreaController::Create();
    grown->SetPosition(area.Position()).SetRadius(area.Radius() + Vector2(grow, grow)).SetIsCircle(area.IsCircle());
    for (std::size_t i = 1; i < path.size(); ++i)
      if (grown->IsPathBlocked(path[i - 1], path[i])) return true;
    return false;
  }
};

TEST_F(WorldPaths, PathsKeepClearOfImpassableAreas) {
  const auto path = Path({-15, 0}, {15, 0});
  // The straight line along y = 0 runs into the wall, so a valid path needs at least one point
  // between start and end.
  ASSERT_GT(path.size(), 2u);
  EXPECT_FALSE(Crosses(path, *manager_->GetLandData("CenterLand")->GetAreaController("wall")));
  EXPECT_EQ(Path({-15, 0}, {15, 0}, "CenterLand"), path);
}

TEST_F(WorldPaths, NoPathAcrossLandsOrForAStrangersToken) {
  EXPECT_TRUE(Path({0, -20}, {100, 0}).empty());  // two lands, no land name
  EXPECT_TRUE(Path({-15, 0}, {15, 0}, "Nowhere").empty());
  FakeSession session;
  platform::ServiceBinding<ISession> binding(&session);
  EXPECT_TRUE(Path({-15, 0}, {15, 0}, "", nullptr, "stolen").empty());
  EXPECT_FALSE(Path({-15, 0}, {15, 0}, "", nullptr, "good").empty());
}

TEST_F(WorldPaths, ListedPassableTypesBlockGrownExceptTheOneHoldingTheStart) {
  const RuntimeAreaController& pond = *manager_->GetLandData("CenterLand")->GetAreaController("pond");
  // Two entries for one type: the larger margin applies. The pond's radius 3 grows by 2 to 5,
  // covering x from -15 to -5, which leaves both ends at -20 and -3 outside. The check grows it by
  // 1.99, so a path touching the edge still passes.
  const std::vector<PathfindingImpassable> ponds = {{AreaType::TRex, 1}, {AreaType::TRex, 2}};
  EXPECT_TRUE(Crosses(Path({-20, 0}, {-3, 0}), pond));  // passable: straight through
  const auto around = Path({-20, 0}, {-3, 0}, "", &ponds);
  ASSERT_FALSE(around.empty());
  EXPECT_FALSE(Crosses(around, pond, 2 - 0.01f));
  EXPECT_FALSE(Path({-10, 0}, {-10, 20}, "", &ponds).empty());  // starting inside the pond
}

}  // namespace world_manager_test
