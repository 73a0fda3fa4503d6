/*
 * Runs area controllers' Init against a small generated land and checks what it leaves behind:
 * tile types, village records, and the calls that reach a recording world view. Tiles are put down
 * before Init because it edits the land in place, and the flag passed to it picks the server or
 * the client side. The last tests turn to the land's own list of areas, covering lookup by
 * priority, removal and reset.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "world/tests/WorldTestSupport.h"

namespace runtime_area_init_test {

using namespace world_test;
using MT = BM::MapType;

class AreaInit : public ::testing::Test {
 protected:
  // A grass land of radius 30 around (0, 0) whose interior is empty (no weights).
  AreaInit() : scope_(engine_) { land_ = Generate(Land("GrassLand", {0, 0}, 0, 30, 0, 0, 0), 1); }

  // Reads through the pointer unchecked, so use it only for cells on the land. GetMapData gives
  // null elsewhere, as for (500, 500).
  MT At(int x, int y) const { return land_->GetMapData({x, y})->mapType; }
  void Put(int x, int y, MT type) { land_->SetMapType({x, y}, type); }

  // Builds an area directly rather than through the land's CreateAreaController. It keeps a raw
  // pointer to the fixture's land. In the chained calls below the returned pointer lives to the
  // end of the statement, long enough for Init.
  std::shared_ptr<RuntimeAreaController> Area(Vector2 centre, Vector2 radius, SpawnAction action) {
    auto area = RuntimeAreaController::Create();
    area->SetLandData(land_.get()).SetPosition(centre).SetRadius(radius).SetSpawnAction(action).SetActive(true);
    return area;
  }

  platform::Engine engine_{{.name = "init", .manualClock = true}};
  // The order of these members matters: the engine comes first, the scope makes it current, and
  // the land is generated in the constructor body. Teardown runs in reverse, so the land goes
  // while the engine is still there.
  platform::EngineScope scope_;
  std::shared_ptr<RuntimeLandData> land_;
};

TEST_F(AreaInit, OrcVillageClearsItsRectangleThenLaysOutWallsAndBreakables) {
  Put(0, 0, MT::Undead_Wheat);   // inside the cleared rectangle
  Put(8, 8, MT::Undead_Rock);    // interior corner
  Put(-8, 3, MT::Undead_Grass);  // interior
  Put(5, -5, MT::Undead_Tree);   // interior tree: removed
  Put(2, 2, MT::Rock);           // other kinds stay
  Put(9, 0, MT::Undead_Wheat);   // on the wall: the wall wins
  // The radius of 1 bounds the cleared rectangle, not the village: the frame lies 9 cells from the
  // centre on each side whatever the radius.
  Area({0, 0}, {1, 1}, SpawnAction::ORC_VILLAGE)->Init(false);

  EXPECT_EQ(At(0, 0), MT::None);
  EXPECT_EQ(At(8, 8), MT::Undead_Rock);
  EXPECT_EQ(At(5, -5), MT::None);
  EXPECT_EQ(At(2, 2), MT::Rock);
  EXPECT_EQ(land_->GetMapData({8, 8})->health, 600);  // kept as it was
  // Only undead rock and grass inside the frame are listed. The wheat at (0, 0) is cleared first,
  // the one at (9, 0) gives way to floor, and the plain rock at (2, 2) stays without being listed.
  EXPECT_EQ(land_->OrcVillageBreakableTiles(), (std::set<Vector2Int>{{8, 8}, {-8, 3}}));

  // Each side is laid out by the offset from its middle: floor up to 1, a gate at 2, border from 3
  // on, and a corner piece at 9.
  const std::tuple<int, int, MT> walls[] = {
      {-9, 9, MT::Village_Border_UL}, {9, 9, MT::Village_Border_UR},  {-9, -9, MT::Village_Border_DL},
      {9, -9, MT::Village_Border_DR}, {9, 2, MT::Village_Gate},       {9, -2, MT::Village_Gate},
      {9, 0, MT::Village_Floor},      {9, 1, MT::Village_Floor},      {9, 3, MT::Village_Border_R},
      {-9, -5, MT::Village_Border_L}, {2, 9, MT::Village_Gate},       {-1, 9, MT::Village_Floor},
      {4, 9, MT::Village_Border_U},   {-7, -9, MT::Village_Border_D}, {0, -9, MT::Village_Floor},
  };
  for (const auto& [x, y, type] : walls) EXPECT_EQ(At(x, y), type) << x << "," << y;
  EXPECT_EQ(At(10, 0), MT::None);  // the layout stops at 19 x 19

  const auto& villages = land_->OrcVillageData();
  ASSERT_EQ(villages.size(), 1u);
  // Records are keyed by the centre cell, and the id is that cell written as x_y. The village's
  // one building goes under the same text.
  const auto& village = villages.at({0, 0});
  EXPECT_EQ(village->id, "0_0");
  EXPECT_EQ(village->centerPosX, 0);
  ASSERT_EQ(village->villageBuildings.size(), 1u);
  EXPECT_EQ(village->villageBuildings.at("0_0")->villageId, "0_0");
}

TEST_F(AreaInit, WhiteVillageEmptiesItsCentreAndTreesButClearsNothing) {
  Put(-12, 6, MT::Rock);  // centre
  Put(-11, 7, MT::Rock);
  Put(-10, 5, MT::White_Tree);
  Put(-9, 5, MT::White_Rock);
  // 6.5 is a tie and goes to the even 6. With 9 cells each way the frame runs from (-21, -3) to
  // (-3, 15), which is where the corner, gate and floor below come from.
  Area({-12.4f, 6.5f}, {3, 3}, SpawnAction::WHITE_VILLAGE)->Init(false);  // nearest cell (-12, 6)
  EXPECT_EQ(At(-12, 6), MT::None);
  // One cell off the centre and well within the radius of 3, yet kept: this action does not clear
  // by radius.
  EXPECT_EQ(At(-11, 7), MT::Rock);
  EXPECT_EQ(At(-10, 5), MT::None);
  EXPECT_EQ(At(-9, 5), MT::White_Rock);
  EXPECT_EQ(At(-21, 15), MT::White_Village_Border_UL);
  EXPECT_EQ(At(-3, 8), MT::White_Village_Gate);
  EXPECT_EQ(At(-12, -3), MT::White_Village_Floor);
  EXPECT_EQ(At(-5, -3), MT::White_Village_Border_D);
  ASSERT_EQ(land_->WhiteVillageData().count({-12, 6}), 1u);
  EXPECT_EQ(land_->WhiteVillageData().at({-12, 6})->id, "-12_6");
  EXPECT_TRUE(land_->WhiteVillageData().at({-12, 6})->villageBuildings.empty());
}

TEST_F(AreaInit, ClearingUsesTheNearestCellsWithUpperBoundsExcluded) {
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) Put(x, y, MT::Rock);
  // Run as a client, which shows that clearing is not left to the server.
  Area({0.5f, 0}, {2, 1.5f}, SpawnAction::CLEAR_TILES)->Init(true);  // min (-1.5, -1.5) -> -2, max (2.5, 1.5) -> 2
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) {
      // The high bound rounds to 2 on both axes but is itself left out, so -2 to 1 is cleared: 16
      // of the 49 cells.
      const bool cleared = x >= -2 && x < 2 && y >= -2 && y < 2;
      EXPECT_EQ(At(x, y), cleared ? MT::None : MT::Rock) << x << "," << y;
    }
}

TEST_F(AreaInit, FireCraftMarksTheTruncatedCentre) {
  // Truncation goes toward zero: 2.7 gives 2 where the nearest cell is 3, and -3.2 gives -3 where
  // rounding down would give -4.
  Area({2.7f, -3.2f}, {1, 1}, SpawnAction::FIRE_CRAFT)->Init(false);
  EXPECT_EQ(At(2, -3), MT::FireCraft);
  EXPECT_EQ(At(3, -3), MT::None);
}

TEST_F(AreaInit, CellsOutsideTheLandAreSkipped) {
  // A village whose frame reaches 7 cells beyond the land's right edge, a clearing far larger than
  // the land, and a fire craft outside it.
  Area({28, 0}, {1, 1}, SpawnAction::ORC_VILLAGE)->Init(false);
  // The frame spans x from 19 to 37 while the land ends at 30, so the left corner and the gate at
  // offset 2 are still written.
  EXPECT_EQ(At(19, 9), MT::Village_Border_UL);
  EXPECT_EQ(At(30, 9), MT::Village_Gate);
  EXPECT_EQ(At(24, -9), MT::Village_Border_D);
  EXPECT_EQ(land_->OrcVillageData().size(), 1u);

  Area({38, 38}, {1, 1}, SpawnAction::WHITE_VILLAGE)->Init(false);  // its centre is outside too
  EXPECT_EQ(At(29, 29), MT::White_Village_Border_DL);

  Put(-30, -30, MT::Rock);
  // The rectangle would hold about 4e18 cells, so the clearing can finish only if its bounds are
  // cut to the land before the walk.
  Area({0, 0}, {1e9f, 1e9f}, SpawnAction::CLEAR_TILES)->Init(false);
  EXPECT_EQ(At(-30, -30), MT::None);
  EXPECT_EQ(At(30, 30), MT::None);

  Area({500, 500}, {1, 1}, SpawnAction::FIRE_CRAFT)->Init(false);
  EXPECT_EQ(land_->GetMapData({500, 500}), nullptr);
}

TEST_F(AreaInit, SpawnActionsReachTheViewBySide) {
  struct Case {
    SpawnAction action;
    std::vector<std::string> server, client;
  };
  // Village calls name the rounded cell, where -2.5 ties to the even -2, while spawn and place
  // calls carry the exact position.
  const Case cases[] = {
      {SpawnAction::NONE, {}, {}},
      {SpawnAction::CLEAR_TILES, {}, {}},
      {SpawnAction::ORC_VILLAGE, {}, {"orc 4_-2"}},
      {SpawnAction::WHITE_VILLAGE, {"spawn WhiteVillage 4,-2.5,0"}, {"white 4_-2"}},
      {SpawnAction::FIRE_CRAFT, {"spawn FireCraft 4,-2.5,0"}, {"fire 4,-2.5"}},
      {SpawnAction::JAIL, {"spawn Jail 4,-2.5,0"}, {}},
      {SpawnAction::HEALING_POOL, {"spawn VillageTotem 4,-2.5,0"}, {}},
      {SpawnAction::BEGINNER_HEALING_POOL,
       {"spawn BeginnerLandVillageTotem 4,-2.5,0"},
       {"place BeginerLandVillageTotemPrefab 4,-2.5,0"}},
  };
  for (const Case& c : cases) {
    for (bool isClient : {false, true}) {
      RecordingWorldView view;
      // Declared after the view, so it is released first and the service is never left bound to a
      // destroyed view.
      platform::ServiceBinding<IWorldView> binding(&view);
      Area({4, -2.5f}, {1, 1}, c.action)->Init(isClient);
      EXPECT_EQ(view.calls, isClient ? c.client : c.server) << static_cast<int>(c.action) << " client " << isClient;
    }
  }
}

TEST_F(AreaInit, ServerJailIsLoggedAndNoViewMeansNoCalls) {
  platform::LogCapture log;
  Area({0, 0}, {1, 1}, SpawnAction::JAIL)->Init(false);
  EXPECT_TRUE(log.Contains(" WorldManager - RuntimeAreaController: Start Create Arena jail"));
  Area({0, 0}, {1, 1}, SpawnAction::WHITE_VILLAGE)->Init(false);  // no view bound: tiles only
  EXPECT_EQ(At(9, 9), MT::White_Village_Border_UR);
}

TEST_F(AreaInit, LandAreaListLookupAndRemoval) {
  // A generated land already has areas of its own, such as GRASS_AREA, so the counts below are
  // relative to this one.
  const std::size_t zones = land_->RuntimeAreas().size();
  using Type = BM::RuntimeAreaType;
  // first covers x from 3 to 7 and second from 4 to 8, both at priority 3. hidden lies on the same
  // spot with priority 9 but is inactive, so it must not win.
  auto first = land_->CreateAreaController(false, "first", Type::Arena, 3, false, true, 2, {5, 5}, {2, 2}, 0.5f,
                                           BM::CombatZoneType::PVP, true, false, true);
  auto second = land_->CreateAreaController(false, "second", Type::General, 3, true, true, 0, {6, 5}, {2, 2}, 0,
                                            BM::CombatZoneType::PVE, false, true, false);
  auto hidden = land_->CreateAreaController(false, "hidden", Type::General, 9, true, false, 0, {5, 5}, {2, 2}, 0,
                                            BM::CombatZoneType::PVE, false, false, false);
  ASSERT_EQ(land_->RuntimeAreas().size(), zones + 3);
  EXPECT_EQ(land_->RuntimeAreas().back(), hidden);
  EXPECT_EQ(first->LandData(), land_.get());
  EXPECT_EQ(first->EquipmentLostAmount(), 2);
  EXPECT_TRUE(first->LostTrophy());
  EXPECT_EQ(first->OnEnterAssignTeamType(), BM::AssignTeamType::None);

  // Equal priority: the one that joined first; inactive areas are skipped; zones rank below.
  EXPECT_EQ(land_->GetAreaController({5.5f, 5}), first.get());
  EXPECT_EQ(land_->GetAreaController({7.5f, 5})->Id(), "second");
  EXPECT_EQ(land_->GetAreaController({-20, 0})->Id(), "GRASS_AREA");
  EXPECT_EQ(land_->GetAreaController({100, 0}), nullptr);

  EXPECT_TRUE(land_->RemoveAreaController(first.get()));
  // The test still holds first, so the pointer stays valid. The second removal fails only because
  // the area has left the list.
  EXPECT_FALSE(land_->RemoveAreaController(first.get()));
  EXPECT_EQ(land_->GetAreaController({5.5f, 5}), second.get());
}

TEST_F(AreaInit, ResetEmptiesAreasOnTheServerOnly) {
  const std::size_t areas = land_->RuntimeAreas().size();
  // A reset on the client side leaves the list alone.
  land_->Reset(true);
  EXPECT_EQ(land_->RuntimeAreas().size(), areas);
  RecordingWorldView view;
  platform::ServiceBinding<IWorldView> binding(&view);
  land_->Reset(false);
  EXPECT_TRUE(land_->RuntimeAreas().empty());
  EXPECT_TRUE(view.calls.empty());                // no mobs or chunks to give back
  EXPECT_NE(land_->GetMapData({0, 0}), nullptr);  // tiles stay
}

}  // namespace runtime_area_init_test
