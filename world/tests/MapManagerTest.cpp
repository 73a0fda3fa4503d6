#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "world/tests/MapViewTestSupport.h"

namespace map_manager_test {

using namespace world_test;

// A land around (-20, -20): cells -36 .. -4 each way, so a walk from the origin leaves it and
// crosses it.
BM::LandConfigStruct HomeLand() { return Land("Home", {-20, -20}, 2, 4, 4, 4, 2); }

class MapWindow : public MapViewTest {
 protected:
  // Every window object shows the tile of its own cell, no cell twice, and every cell within the
  // window's extents has its object, less three cells: the window may lie one cell to either side
  // of the camera, and the camera may move one unit between passes.
  void ExpectWindowFilled(const MapManager& m) {
    const Vector2 camera = CameraAt();
    std::set<Vector2Int> cells;
    for (std::size_t i = 0; i < m.WindowTileCount(); ++i) {
      const MapObject* tile = m.maps[i].get();
      ASSERT_NE(tile, nullptr);
      ASSERT_NE(tile->mapData, nullptr) << "object " << i;
      const Vector3 at = tile->transform().position();
      const Vector2Int cell(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
      ASSERT_EQ(tile->mapData->pos, cell);
      ASSERT_TRUE(cells.insert(cell).second) << "two objects at " << WorldHelper::ConvertPosition(cell);
      if (const BM::MapData* own = world_->GetMapData(cell)) {
        ASSERT_EQ(tile->mapData.get(), own) << WorldHelper::ConvertPosition(cell);
      } else {
        ASSERT_EQ(tile->mapData->mapType, BM::MapType::None);
        ASSERT_EQ(tile->mapData->id, WorldHelper::ConvertPosition(cell));
      }
    }
    const auto low = [](float c, int32_t extent) { return static_cast<int32_t>(std::ceil(c - (extent - 3))); };
    const auto high = [](float c, int32_t extent) { return static_cast<int32_t>(std::floor(c + (extent - 3))); };
    for (int32_t x = low(camera.x, m.maxScreenX); x <= high(camera.x, m.maxScreenX); ++x)
      for (int32_t y = low(camera.y, m.maxScreenY); y <= high(camera.y, m.maxScreenY); ++y)
        ASSERT_TRUE(cells.count({x, y})) << "hole at " << x << "_" << y;
  }

  void Walk(MapManager& m, Vector2 to, float step) {
    Vector2 at = CameraAt();
    while ((to - at).magnitude() > step) {
      at = at + (to - at).normalized() * step;
      MoveCamera(at);
      Frame();
      ExpectWindowFilled(m);
      if (HasFatalFailure()) return;
    }
  }

  static std::vector<int> InstanceIds(const MapManager& m) {
    std::vector<int> ids;
    for (const auto& tile : m.maps) ids.push_back(tile->GetInstanceID());
    return ids;
  }
};

TEST_F(MapWindow, PoolCoversTheScreenAndIsMadeOnce) {
  BuildWorld({HomeLand()});
  MapManager* m = MakeManager();
  EXPECT_EQ(m->maxScreenY, 15);  // half-height 11, plus the margin
  EXPECT_EQ(m->maxScreenX, 12);  // 1080 x 15 / 1920, plus the margin
  EXPECT_EQ(m->radius, 45);
  EXPECT_TRUE(m->maps.empty()) << "no pool before the map exists";

  m->LoadMapTile();
  Frame();
  ASSERT_TRUE(m->isInitialize);
  ASSERT_EQ(m->maps.size(), 24u * 30u);
  ExpectWindowFilled(*m);
  const std::vector<int> ids = InstanceIds(*m);

  Walk(*m, {14.5f, -9.25f}, 0.3f);
  m->Reload();  // same screen, same window
  m->ResetMap();
  m->Initialize();  // once only
  EXPECT_EQ(InstanceIds(*m), ids);
}

TEST_F(MapWindow, CameraWalkOverNegativeCoordinatesKeepsEveryCellLoaded) {
  BuildWorld({HomeLand()});
  MoveCamera({6.3f, 4.7f});
  MapManager* m = StartedManager();
  ExpectWindowFilled(*m);
  Walk(*m, {-70.2f, -55.9f}, 0.17f);  // out of the origin's quadrant, across the land and beyond
  ASSERT_FALSE(HasFatalFailure());
  Walk(*m, {-70.2f, 3.5f}, 0.4f);
  ASSERT_FALSE(HasFatalFailure());
  Walk(*m, {-0.5f, -0.5f}, 0.25f);  // the truncation toward zero flips sides here
}

TEST_F(MapWindow, AJumpIsLaidOutAtOnce) {
  BuildWorld({HomeLand()});
  MapManager* m = StartedManager();
  MoveCamera({-48.6f, -31.2f});
  m->ResetMap();
  ExpectWindowFilled(*m);
  EXPECT_EQ(m->lastPosition, CameraAt());
}

TEST_F(MapWindow, TurningTheScreenLeavesNoHole) {
  struct Case {
    int width, height;  // portrait
    std::size_t portraitPool, landscapePool;
  };
  // 16:9 needs as many objects either way; 20:9 needs more in landscape.
  const Case cases[] = {{1080, 1920, 24 * 30, 40 * 18}, {1080, 2400, 20 * 30, 48 * 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    platform::Engine engine{{.name = "turning", .manualClock = true}};
    platform::EngineScope scope(engine);
    platform::ServiceBinding<ISession> session(&session_);
    platform::Screen::SetResolution(c.width, c.height);
    camera_ = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera_->orthographicSize = 11;
    world_ = WorldManager::Instance();
    BuildWorld({HomeLand()});
    MoveCamera({-12.5f, -7.25f});
    const auto frame = [&](int n) {
      for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    };
    MapManager* m = MakeManager();
    m->LoadMapTile();
    frame(1);
    ASSERT_EQ(m->maps.size(), c.portraitPool);

    // What the UI does on a turn: the camera's size, then the map view's extents.
    platform::Screen::SetResolution(c.height, c.width);
    camera_->orthographicSize = 5;
    ASSERT_EQ(platform::Service<IWorldView>::Get(), m);
    platform::Service<IWorldView>::Get()->ReloadMap();
    EXPECT_EQ(m->maxScreenY, 9);
    ASSERT_EQ(m->WindowTileCount(), c.landscapePool);
    ExpectWindowFilled(*m);
    ASSERT_FALSE(HasFatalFailure());
    MoveCamera({-20.5f, -3.25f});
    frame(1);
    ExpectWindowFilled(*m);
    ASSERT_FALSE(HasFatalFailure());

    // Back to portrait: the pool keeps its objects, the spare ones rest switched off and empty.
    platform::Screen::SetResolution(c.width, c.height);
    camera_->orthographicSize = 11;
    m->Reload();
    ASSERT_EQ(m->maps.size(), std::max(c.portraitPool, c.landscapePool));
    ASSERT_EQ(m->WindowTileCount(), c.portraitPool);
    ExpectWindowFilled(*m);
    MoveCamera({-2.5f, 4.75f});
    frame(1);
    ExpectWindowFilled(*m);
    for (std::size_t i = m->WindowTileCount(); i < m->maps.size(); ++i) {
      EXPECT_FALSE(m->maps[i]->gameObject().activeSelf());
      EXPECT_EQ(m->maps[i]->mapData, nullptr);
    }
    // A tile is found on the object that shows it, never on a resting one.
    const MapObject* found = m->GetMapObject(-3, 5);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->gameObject().activeSelf());
  }
}

TEST_F(MapWindow, AWildCameraSizeIsHeldToABoundedWindow) {
  platform::LogCapture log;
  camera_->orthographicSize = 1e9f;  // sizes come from the server's tuning values
  MapManager* m = MakeManager();
  EXPECT_EQ(m->maxScreenY, MapManager::kMaxWindowExtent);
  EXPECT_EQ(m->maxScreenX, 40);  // 1080 x 64 / 1920, plus the margin
  camera_->orthographicSize = std::nanf("");
  m->Reload();
  EXPECT_EQ(m->maxScreenY, 4);
  EXPECT_EQ(m->maxScreenX, 6);  // 1080 x 4 / 1920 = 2, plus the margin
  EXPECT_TRUE(log.Contains("[MapManager] The tile window is held to"));
}

TEST_F(MapWindow, AStaleLookupIsRepairedByThePoolSearch) {
  BuildWorld({HomeLand()});
  MoveCamera({-20, -20});
  MapManager* m = StartedManager();
  MapObject* a = m->GetMapObject(-20, -20);
  MapObject* b = m->GetMapObject(-19, -21);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->mapData.get(), world_->GetMapData(-20, -20));

  // Something redraws both objects with each other's tile behind the view's back.
  const auto tileA = a->mapData, tileB = b->mapData;
  a->LoadData(tileB);
  b->LoadData(tileA);
  EXPECT_EQ(m->GetMapObject(-20, -20), b);
  EXPECT_EQ(m->GetMapObject(tileB->id), a);
  EXPECT_EQ(m->mapObjectLookup.at(tileA->id).get(), b);

  EXPECT_EQ(m->GetMapObject(""), nullptr);
  EXPECT_EQ(m->GetMapObject(500, 500), nullptr);  // no object shows it
  EXPECT_FALSE(m->mapObjectLookup.count("500_500"));
}

TEST_F(MapWindow, LookupsAroundTheCamera) {
  BuildWorld({HomeLand()});
  MoveCamera({-4.5f, -20});
  MapManager* m = StartedManager();

  EXPECT_TRUE(m->IsInView({-4.5f + 12, -20 - 15, 0}));
  EXPECT_FALSE(m->IsInView({-4.5f + 12.5f, -20, 0}));

  world_->GetTileLand({-4, -20})->SetTileHealth({-4, -20}, 0);
  world_->GetTileLand({-5, -20})->SetTileHealth({-5, -20}, 7);
  EXPECT_FALSE(m->HaveMap(-4, -20));
  EXPECT_TRUE(m->HaveMap(-5, -20));
  EXPECT_FALSE(m->HaveMap(-3, -20));  // outside the land
  hub_.gameLogic = false;
  EXPECT_FALSE(m->HaveMap(-5, -20));

  // The land ends at x = -4: only its tiles with health left, x outer, y inner.
  std::vector<const BM::MapData*> list{world_->GetMapData(-20, -20)};
  m->GetMapObjects(1, list, {-3.5f, -20.5f});  // rounds to (-4, -20)
  std::vector<Vector2Int> cells;
  for (const BM::MapData* tile : list) cells.push_back(tile->pos);
  std::vector<Vector2Int> expected;
  for (int32_t x = -5; x <= -4; ++x)
    for (int32_t y = -21; y <= -19; ++y)
      if (world_->GetMapData(x, y)->health > 0) expected.push_back({x, y});
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), Vector2Int(-4, -20)), 0);
  m->GetMapObjects(-1, list, {0, 0});
  EXPECT_TRUE(list.empty());
}

TEST_F(MapWindow, TheWindowFollowsOnlyWhileThereIsALocalPlayer) {
  BuildWorld({HomeLand()});
  MapManager* m = StartedManager();
  session_.hasLocalPlayer = false;
  MoveCamera({-3, -3});
  Frame(3);
  EXPECT_EQ(m->lastPosition, Vector2(10, 10)) << "no pass since the start-up";
  EXPECT_EQ(m->GetMapObject(-3, -17), nullptr);
  session_.hasLocalPlayer = true;
  Frame();
  EXPECT_EQ(m->lastPosition, Vector2(-3, -3));
  ExpectWindowFilled(*m);
}

TEST_F(MapWindow, TileChangesRedrawTheObjectThatShowsThem) {
  BuildWorld({HomeLand()});
  MoveCamera({-20, -20});
  MapManager* m = StartedManager();
  BM::MapData* tile = world_->GetTileLand({-18, -22})->EditMapData({-18, -22});
  tile->SetMapType(BM::MapType::Rock);
  MapObject* shown = m->GetMapObject(-18, -22);
  ASSERT_NE(shown, nullptr);

  world_->UpdateMapData({-18, -22}, 0);  // as a chunk or a hit reply
  EXPECT_EQ(shown->spriteName, "Rock6");
  world_->RemoveMapData({-18, -22});
  EXPECT_EQ(tile->health, 300);
  EXPECT_EQ(shown->spriteName, "Rock0");
}

TEST_F(MapWindow, ALandThatGoesTakesItsTilesOffTheScreen) {
  BuildWorld({HomeLand()});
  MoveCamera({-20, -20});
  MapManager* m = StartedManager();
  std::weak_ptr<RuntimeLandData> land = world_->Lands().front();
  world_->RemoveLand("Home", true);
  EXPECT_TRUE(land.expired()) << "tile objects let go of the land's tiles";
  const MapObject* shown = m->GetMapObject(-20, -20);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mapData->mapType, BM::MapType::None);
}

}  // namespace map_manager_test

namespace map_manager_test {

using namespace world_test;

TEST_F(MapViewTest, ASecondMapViewLeavesTheFirstInCharge) {
  MapManager* first = MakeManager();
  EXPECT_EQ(MapManager::Instance(), first);
  EXPECT_EQ(platform::Service<IWorldView>::Get(), first);
  MakeManager();
  EXPECT_EQ(MapManager::Instance(), first);
  EXPECT_EQ(platform::Service<IWorldView>::Get(), first);
  Frame();
  EXPECT_EQ(platform::FindObjectsOfType<MapManager>(true).size(), 1u);
  EXPECT_EQ(platform::Service<IWorldView>::Get(), first);
}

}  // namespace map_manager_test
