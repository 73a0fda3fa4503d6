/*
 * Checks the scene components that put areas into a land: zones, configured areas and maze
 * obstacles. Enabling an object registers its area if the land under it exists; zones and
 * configured areas otherwise try again on later frames, and disabling takes the area out. The
 * tests therefore choose between the two paths by calling BuildWorld before or after Place. The
 * last test covers plain obstacle bounds, which need no world.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "world/manager/MazeObstacle.h"
#include "world/manager/ObstacleData.h"
#include "world/manager/RuntimeAreaCreator.h"
#include "world/manager/WorldManager.h"
#include "world/manager/ZoneBehavior.h"
#include "world/tests/WorldTestSupport.h"

namespace scene_zones_test {

using namespace world_test;
using AreaType = BM::RuntimeAreaType;

// The world is configured here but not built, so a test can place objects while there is still no
// land.
class SceneZones : public ::testing::Test {
 protected:
  SceneZones() : scope_(engine_) {
    manager_ = WorldManager::Instance();
    // The five numbers add up to the land's radius, 30.
    manager_->SetDefaultWorldConfig(World({Land("CenterLand", {0, 0}, 2, 10, 10, 6, 2)}));
  }

  // Builds as the server with season 1. A second call replaces the lands, and areas registered by
  // scene objects are lost with the old ones.
  void BuildWorld() { manager_->InitializeMapData(false, 1); }
  // Call it only after BuildWorld: the land is dereferenced without a check.
  RuntimeLandData& Centre() { return *manager_->GetLandData("CenterLand"); }

  // An object at the position whose component T is set up by `setup` before it is first enabled.
  template <class T, class Setup>
  T* Place(const char* name, Vector2 at, Setup setup) {
    platform::GameObject* go = platform::GameObject::Create(name);
    // Switched off before the component is added, so that its enable step runs once, at the end,
    // with the fields from setup already in place.
    go->SetActive(false);
    go->transform().SetPosition({at.x, at.y, 0});
    T* component = go->AddComponent<T>();
    setup(*go, *component);
    go->SetActive(true);
    return component;
  }
  void Tick() { engine_.Tick(1.0f / 60); }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  WorldManager* manager_ = nullptr;
};

TEST_F(SceneZones, ZoneObjectTakesItsColliderShapeAsATRexArea) {
  BuildWorld();
  struct Case {
    const char* name;
    void (*collider)(platform::GameObject&);
    bool circle;
    Vector2 size;
  };
  const Case cases[] = {
      {"none", [](platform::GameObject&) {}, false, {0, 0}},
      {"box",
       [](platform::GameObject& go) {
         // A collider has a full size and an area a half size, so 4 by 2 becomes a radius of (2,
         // 1).
         go.AddComponent<platform::BoxCollider2D>()->SetSize({4, 2});
       },
       false,
       {2, 1}},
      {"circle",
       [](platform::GameObject& go) { go.AddComponent<platform::CircleCollider2D>()->SetRadius(3); },
       true,
       {3, 3}},
  };
  for (const Case& c : cases) {
    auto* zone = Place<ZoneBehavior>(c.name, {5, 6}, [&](platform::GameObject& go, ZoneBehavior& z) {
      // The collider has to be on the object before it is enabled, since that is when the zone
      // reads the shape.
      c.collider(go);
      z.createAreaInLand = true;
      z.mapZoneType = MapZoneType::Village;
    });
    auto area = zone->AreaController();
    ASSERT_NE(area, nullptr) << c.name;
    EXPECT_EQ(area->Type(), AreaType::TRex);
    EXPECT_EQ(area->IsCircle(), c.circle);
    EXPECT_EQ(area->Radius(), c.size) << c.name;
    EXPECT_EQ(area->Position(), Vector2(5, 6));
    EXPECT_TRUE(area->Passable());
    // Setup sets none of these rules. They come with the zone, here one of type Village.
    EXPECT_EQ(area->Priority(), 2);
    EXPECT_FLOAT_EQ(area->GoldLostRate(), 0.1f);
    EXPECT_EQ(area->GetCombatZoneType(), BM::CombatZoneType::PVE);
    EXPECT_EQ(zone->AreaLandId(), "CenterLand");
  }
}

TEST_F(SceneZones, ZoneObjectWaitsForItsLandOnFramesThatAreMultiplesOfTen) {
  auto* zone =
      Place<ZoneBehavior>("early", {1, 1}, [](platform::GameObject&, ZoneBehavior& z) { z.createAreaInLand = true; });
  EXPECT_TRUE(zone->IsLandNull());
  Tick();
  BuildWorld();
  int registeredAt = -1;
  // Steps one frame at a time so that the frame recorded is the first one with an area. The limit
  // of 30 ends the loop if none appears.
  for (int i = 0; i < 30 && registeredAt < 0; ++i) {
    Tick();
    if (zone->AreaController()) registeredAt = platform::Time::frameCount();
  }
  ASSERT_GE(registeredAt, 0);
  EXPECT_EQ(registeredAt % 10, 0);
  // Together with the multiple of ten this pins the first chance after the build, frame 10. A zone
  // that missed it would register at 20.
  EXPECT_LE(registeredAt, 12);
  EXPECT_FALSE(zone->IsLandNull());
}

TEST_F(SceneZones, ZoneAreaFollowsItsObjectAndIsReplacedOnReEnable) {
  BuildWorld();
  auto* zone =
      Place<ZoneBehavior>("mover", {1, 1}, [](platform::GameObject&, ZoneBehavior& z) { z.createAreaInLand = true; });
  zone->gameObject().transform().SetPosition({4, -2, 0});
  // The area takes over the object's new position during a frame, not at the moment of the move.
  Tick();
  EXPECT_EQ(zone->AreaController()->Position(), Vector2(4, -2));
  EXPECT_EQ(Centre().GetAreaController(Vector2(4, -2))->Type(), AreaType::TRex);

  const std::size_t count = Centre().RuntimeAreas().size();
  const RuntimeAreaController* before = zone->AreaController().get();
  zone->gameObject().SetActive(false);
  EXPECT_EQ(Centre().RuntimeAreas().size(), count - 1);
  EXPECT_EQ(zone->AreaLandId(), "");
  zone->gameObject().SetActive(true);
  EXPECT_EQ(Centre().RuntimeAreas().size(), count);
  // Enabling again appends to the list, so the zone's area is now the last one.
  EXPECT_EQ(Centre().RuntimeAreas().back(), zone->AreaController());
  (void)before;

  // A rebuilt world has dropped the old area: disabling afterwards must not reach for it.
  BuildWorld();
  // Null straight after the rebuild, with no tick or disable in between, so the zone does not go
  // on handing out an area of the old land.
  EXPECT_EQ(zone->AreaController(), nullptr);
  zone->gameObject().SetActive(false);
}

TEST_F(SceneZones, ConfiguredAreaCarriesItsRulesAndRetriesEverySixtyFrames) {
  auto* creator = Place<RuntimeAreaCreator>("jail", {-3, 2}, [](platform::GameObject&, RuntimeAreaCreator& c) {
    c.isCircle = true;
    c.radius = {2, 2};
    c.type = AreaType::Jail;
    c.priority = 7;
    c.passable = false;
    c.ignoreAuto = true;
    c.combatZoneType = BM::CombatZoneType::PVP;
  });
  EXPECT_TRUE(creator->IsLandNull());
  BuildWorld();
  int registeredAt = -1;
  for (int i = 0; i < 70 && registeredAt < 0; ++i) {
    Tick();
    if (creator->AreaController()) registeredAt = platform::Time::frameCount();
  }
  // The land is there before the first tick, yet nothing is registered until frame 60: the retry
  // goes by the frame count, not by the land appearing.
  ASSERT_EQ(registeredAt, 60);
  auto area = creator->AreaController();
  EXPECT_EQ(area->Type(), AreaType::Jail);
  EXPECT_EQ(area->Priority(), 7);
  EXPECT_TRUE(area->IgnoreAuto());
  // One cell above the centre (-3, 2), so inside the circle of radius 2.
  EXPECT_TRUE(manager_->IsInIgnoreAutoArea({-3, 3}));
  EXPECT_TRUE(Centre().IsInsideImpassableArea({-3, 3}));
  creator->gameObject().SetActive(false);
  EXPECT_FALSE(Centre().IsInsideImpassableArea({-3, 3}));
}

TEST_F(SceneZones, MazeObstaclesWallOffPaths) {
  BuildWorld();
  // A rectangle from (-1, -15) to (1, 15). The land reaches 30 from its centre, so there is a way
  // round both ends.
  auto* wall = Place<MazeObstacle>("wall", {0, 0}, [](platform::GameObject&, MazeObstacle& m) { m.radius = {1, 15}; });
  ASSERT_NE(wall->Area(), nullptr);
  EXPECT_EQ(wall->Area()->Type(), AreaType::General);
  EXPECT_FALSE(wall->Area()->Passable());
  EXPECT_TRUE(Centre().IsPathBlocked({-5, 0}, {5, 0}));
  // x 0.5 is half a cell from the right edge and 1.5 from the left, so the point is pushed to x =
  // 1 and keeps its y.
  EXPECT_EQ(Centre().ClampLandPosition({0.5f, 3}), Vector2(1, 3));

  const auto path = manager_->FindPath({-10, 0}, {10, 0}, "", 1, 0.25f, nullptr, false, false, "");
  // Two points would be the straight line through the wall, so a detour needs at least one more.
  ASSERT_GT(path.size(), 2u);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_FALSE(wall->Area()->IsPathBlocked(path[i - 1], path[i]));

  const std::size_t count = Centre().RuntimeAreas().size();
  wall->gameObject().SetActive(false);
  EXPECT_FALSE(Centre().IsPathBlocked({-5, 0}, {5, 0}));
  wall->gameObject().SetActive(true);
  // The same count as before the disable: enabling again does not leave a second area behind.
  EXPECT_EQ(Centre().RuntimeAreas().size(), count);
  EXPECT_TRUE(Centre().IsPathBlocked({-5, 0}, {5, 0}));
}

TEST_F(SceneZones, MazeObstacleInTheSeaRegistersNothing) {
  BuildWorld();
  const std::size_t count = Centre().RuntimeAreas().size();
  auto* lost = Place<MazeObstacle>("lost", {500, 500}, [](platform::GameObject&, MazeObstacle& m) {
    m.radius = {1, 1};
  });
  EXPECT_EQ(lost->Area(), nullptr);
  EXPECT_EQ(lost->LandName(), "");
  // Disabling must cope with an obstacle that never got an area.
  lost->gameObject().SetActive(false);
  EXPECT_EQ(Centre().RuntimeAreas().size(), count);
}

TEST_F(SceneZones, MazeObstacleShowsOneOfItsLooks) {
  const auto shown = [](const MazeObstacle& m) {
    int n = 0;
    for (const auto& look : m.obstacleVisual)
      if (look && look->activeSelf()) ++n;
    return n;
  };
  // Placed off the land on purpose, as choosing a look needs no area.
  auto* three = Place<MazeObstacle>("three", {500, 500}, [](platform::GameObject& go, MazeObstacle& m) {
    for (int i = 0; i < 3; ++i) m.obstacleVisual.emplace_back(platform::GameObject::Create("look", &go));
  });
  three->OnStartClient();
  EXPECT_EQ(shown(*three), 1);
  auto* gap = Place<MazeObstacle>("gap", {500, 500}, [](platform::GameObject& go, MazeObstacle& m) {
    m.obstacleVisual.emplace_back(platform::GameObject::Create("look", &go));
    m.obstacleVisual.emplace_back();  // a missing look is skipped
  });
  gap->OnStartClient();
  // The choice may fall on the empty entry, in which case nothing is shown, so both 0 and 1 are
  // accepted.
  EXPECT_LE(shown(*gap), 1);
}

TEST(ObstacleBounds, ClampInsideAndPadding) {
  // Width 4 and height 2 around (10, 20) give x from 8 to 12 and y from 19 to 21.
  ObstacleData bounds(4, 2, 3, {10, 20, 5}, 7);
  EXPECT_EQ(bounds.minX, 8);
  EXPECT_EQ(bounds.maxY, 21);
  EXPECT_EQ(bounds.ClampInSide({9, 20.5f, 1}), platform::Vector3(9, 20.5f, 1));
  EXPECT_EQ(bounds.ClampInSide({0, 30, -2}), platform::Vector3(8, 21, -2));  // the padding never widens
  // Moves the bounds to a new centre and id but keeps the size, so they now run from (-2, -1) to
  // (2, 1). Clamping leaves z as given.
  bounds.CalculatorXY({0, 0, 0}, 8);
  EXPECT_EQ(bounds.id, 8);
  EXPECT_EQ(bounds.ClampInSide({5, -5, 0}), platform::Vector3(2, -1, 0));
}

}  // namespace scene_zones_test
