// The pieces of the building and trap placement that need no network: where a building fits in
// its village, the cell written in a building id, the village view's camera size, the preview's
// colours, the range circle's scale, and which trap results keep a placement open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "clans/placement/BuildingPlacementGridOwner.h"
#include "data/ports/IDataHub.h"
#include "data/records/MapRecords.h"
#include "data/testing/NullDataHub.h"
#include "items/actions/TrapPlacement.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/SpriteRenderer.h"
#include "ui/UIManager.h"

namespace building_placement_pieces_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Color;
using platform::Vector2Int;
using R = BM::TrapPlacementResult;

// Ends its placement when asked; counts how often.
class CountingPolicy : public IWorldPlacementPolicy {
 public:
  // The trap result test reads this after its clean-up to prove that a placement is ended exactly
  // once, whichever path closes it.
  int ends = 0;
  // Returning true lets StartWorldPlacement succeed, which the trap test asserts before going on.
  // The start position is reset to the origin, so no case depends on a leftover value.
  bool Begin(WorldPlacementController&, platform::Vector3& initial) override {
    initial = {};
    return true;
  }
  // Every cell is accepted, so the position can't influence whether a placement stays open; the
  // result code alone decides that.
  bool ValidatePosition(int32_t, int32_t) override { return true; }
  void SetPreviewPosition(int32_t, int32_t, bool) override {}
  bool TryHandlePointerAction(platform::Vector3) override { return false; }
  // Nothing is sent anywhere. The test plays the server itself by calling HandleUseTrapResponse
  // after ConfirmPlacement.
  void Submit(int32_t, int32_t) override {}
  void End() override { ++ends; }
};

// A data hub that knows one village, if any.
class BareHubForPlacement : public BM::NullDataHub {
 public:
  // While this is null, every lookup answers null. A test that shares the fixture's village here
  // also lets the hub see buildings added later, since both point at the same object.
  std::shared_ptr<const BM::VillageData> village;
  // The null check comes first because the id is read through the pointer. An unknown id yields
  // null rather than the one village held.
  std::shared_ptr<const BM::VillageData> GetVillageData(const std::string& id) const override {
    return village && village->id.str() == id ? village : nullptr;
  }

 private:
  // The binding is a member, so it is made with the hub and goes away with it. A test therefore
  // has to keep its hub alive for as long as the controller may look up a village.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Each test starts with a fresh engine, a controller on its own object and an empty village
// centred on 100,50. The village is handed to the controller directly, so tests that don't start a
// placement need no data hub for it.
class BuildingPlacementPieces : public ::testing::Test {
 protected:
  BuildingPlacementPieces() : engine(platform::EngineOptions{"placement-pieces", true, -1}), scope(engine) {
    controller =
        platform::GameObject::Create("BuildingPlacementController")->AddComponent<BuildingPlacementController>();
    auto village = std::make_shared<BM::VillageData>();
    village->id = "100_50";
    village->centerPosX = 100;
    village->centerPosY = 50;
    // Controller and fixture hold the same village object, so a building added by AddBuilding
    // afterwards is seen by the controller without assigning the village again.
    controller->villageData = village;
    this->village = village;
  }
  void TearDown() override { engine.Shutdown(); }
  // The building always goes into the fixture's own village map, whatever villageId says. That
  // lets a test store an entry that names another village. A second call with the same id replaces
  // the first building.
  void AddBuilding(const std::string& id, const std::string& villageId, int32_t x, int32_t y) {
    auto b = std::make_shared<BM::VillageBuilding>();
    b->id = id;
    b->villageId = villageId;
    b->posX = x;
    b->posY = y;
    village->villageBuildings[id] = b;
  }

  // The engine is declared before the scope because members are constructed in declaration order
  // and the scope takes the engine. Both exist before the constructor body creates the
  // controller's object.
  platform::Engine engine;
  platform::EngineScope scope;
  // This is a plain pointer to a component that belongs to its game object; the fixture never
  // deletes it.
  BuildingPlacementController* controller = nullptr;
  std::shared_ptr<BM::VillageData> village;
};

TEST_F(BuildingPlacementPieces, ABuildingFitsWhollyInsideTheVillageSquareAndClearOfOtherFootprints) {
  // With the centre at 100,50 a building's cell may lie up to 8 cells away on each axis: 92 and
  // 108 pass across, 58 passes upwards, while 91, 109 and 59 fail. The pair 108,59 shows that one
  // axis out of range is enough to refuse.
  const struct {
    Vector2Int cell;
    bool valid;
  } edges[] = {{{91, 50}, false}, {{92, 50}, true}, {{109, 59}, false}, {{108, 58}, true}, {{108, 59}, false}};
  for (const auto& c : edges)
    EXPECT_EQ(controller->ValidateBuildingPosition(c.cell.x, c.cell.y), c.valid) << c.cell.x << "," << c.cell.y;

  AddBuilding("hall", "100_50", 100, 50);
  AddBuilding("elsewhere", "7_7", 95, 45);
  // Against the hall at 100,50, footprints collide when the cells differ by less than 3 on both
  // axes. 102,52 differs by 2 and 2 and collides; 103,50 differs by 3 on one axis and is already
  // clear. 95,45 sits exactly on the other building, so only its village id can explain the free
  // answer.
  const struct {
    Vector2Int cell;
    bool occupied;
  } footprints[] = {{{102, 50}, true},
                    {{102, 52}, true},
                    {{103, 50}, false},
                    {{103, 53}, false},
                    {{95, 45}, false}};  // a building filed under another village does not block
  for (const auto& c : footprints)
    EXPECT_EQ(controller->IsBuildingPositionOccupied(c.cell.x, c.cell.y), c.occupied) << c.cell.x << "," << c.cell.y;
  // Both cells lie well inside the square, so the differing answers here come from the hall's
  // footprint and show that validation includes the occupation check.
  EXPECT_FALSE(controller->ValidateBuildingPosition(102, 52));
  EXPECT_TRUE(controller->ValidateBuildingPosition(103, 53));

  controller->villageData = nullptr;
  EXPECT_FALSE(controller->ValidateBuildingPosition(100, 50)) << "no village, no place";
}

TEST_F(BuildingPlacementPieces, OnlyALivingBuildingObjectInsideTheVillageBlocksItsFootprint) {
  BareHubForPlacement hub;
  // The fields of an occupant are whether it is a building, its remaining life and its world
  // position. One point of life still blocks and zero does not. The position may be fractional, as
  // 100.4 shows.
  const struct {
    const char* what;
    VillageOccupant object;
    bool blocks;
  } cases[] = {{"a living building", {true, 1, {100.4f, 50}}, true},
               {"a fallen building", {true, 0, {100, 50}}, false},
               {"another object", {false, 100, {100, 50}}, false},
               {"a building outside the square", {true, 100, {111, 50}}, false}};
  for (const auto& c : cases) {
    const VillageOccupant objects[] = {c.object};
    // The village's own building list is empty here, so a blocked answer can come only from the
    // object passed in. The queried cell is 2 and 1 cells away from 100,50, inside the colliding
    // distance.
    EXPECT_EQ(controller->IsBuildingPositionOccupied(102, 51, objects), c.blocks) << c.what;
  }
  const VillageOccupant outside[] = {{true, 100, {111, 50}}};
  EXPECT_TRUE(controller->IsBuildingPositionOccupied(109, 50, {}) == false);
  EXPECT_FALSE(controller->ValidateBuildingPosition(109, 50, outside)) << "the footprint leaves the square anyway";
}

TEST_F(BuildingPlacementPieces, ABuildingPlacementNeedsItsVillageAndPreviewAndAServerRefusalKeepsItOpen) {
  platform::LogCapture log;
  // Clearing the village first makes the later null checks meaningful: StartPlacement must fetch
  // it through the hub, and a refused start must not leave it set.
  controller->villageData = nullptr;
  BareHubForPlacement hub;
  hub.village = village;
  // The hall stands on the village centre, which is where the preview will appear, so the
  // placement opens on an occupied cell.
  AddBuilding("hall", "100_50", 100, 50);
  // The cases get one step further each time. The last one names a village the hub does know and
  // fails only because no ghost template has been set, which is what produces the log line checked
  // below.
  const struct {
    const char* why;
    std::string villageId;
  } refused[] = {{"no village id", ""}, {"a village the hub does not know", "7_7"}, {"no preview template", "100_50"}};
  for (const auto& r : refused) {
    controller->StartPlacement(171, r.villageId);
    EXPECT_FALSE(controller->IsPlacing()) << r.why;
    EXPECT_EQ(controller->villageData, nullptr) << r.why << ": nothing stays behind";
  }
  EXPECT_TRUE(log.Contains("[BuildingPlacementController] Ghost prefab is not assigned."));

  // This template carries the ghost component without a visual root. The placement still opens and
  // merely logs the missing root.
  controller->ghostTemplate = {"Ghost", [] {
                                 platform::GameObject* go = platform::GameObject::Create("Ghost");
                                 go->AddComponent<BuildingPlacementGhost>();
                                 return go;
                               }};
  controller->StartPlacement(171, "100_50");
  ASSERT_TRUE(controller->IsPlacing());
  EXPECT_EQ(controller->cardId, 171);
  ASSERT_NE(controller->ghostObject.get(), nullptr);
  EXPECT_EQ(controller->ghostObject->transform().position(), (platform::Vector3{100, 50, 0}))
      << "no local player: the centre, shown invalid while the hall stands there";
  EXPECT_FALSE(controller->IsValid());
  EXPECT_TRUE(log.Contains("[BuildingPlacementGhost] Visual root is not assigned."));

  // The order matters: the refusal has to come while the placement is open, and the success then
  // closes the same placement, removes the ghost and empties the village id.
  controller->HandleCreateBuildingResponse(BM::ErrorCode::Unknown);
  EXPECT_TRUE(controller->IsPlacing()) << "a refusal leaves the preview for another try";
  controller->HandleCreateBuildingResponse(BM::ErrorCode::Success);
  EXPECT_FALSE(controller->IsPlacing());
  EXPECT_EQ(controller->ghostObject.get(), nullptr);
  EXPECT_EQ(controller->villageId, "");
}

TEST_F(BuildingPlacementPieces, TheCellWrittenInABuildingIdNeedsFourPartsAndTwoWholeNumbers) {
  // The cell is read from the second and third parts between underscores. Further parts are
  // allowed, as the tower id shows, and so are negative numbers. Three parts, an empty part,
  // trailing letters as in 3x, or a number too large for 32 bits give no cell rather than a
  // partial one.
  const struct {
    const char* id;
    std::optional<Vector2Int> cell;
  } cases[] = {{"house_12_34_a1b2", Vector2Int{12, 34}},
               {"tower_-3_7_x_y", Vector2Int{-3, 7}},
               {"house_12_34", std::nullopt},
               {"house_12_3x_a", std::nullopt},
               {"house__34_a", std::nullopt},
               {"house_99999999999_1_a", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(BuildingPlacementController::TryGetCellFromBuildingId(c.id), c.cell) << c.id;
}

TEST_F(BuildingPlacementPieces, TheVillageViewShowsAtLeastElevenCellsEachWay) {
  // The size is 11 divided by the aspect when the view is narrower than it is high, so 0.5 gives
  // 22; wider views stay at 11. The aspect counts as at least 0.01, which turns zero and negative
  // values into 1100 instead of a division by zero or a negative size.
  const struct { float aspect, size; } cases[] = {{1, 11}, {2, 11}, {0.5f, 22}, {0, 1100}, {-1, 1100}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(BuildingPlacementController::WatchCameraSize(c.aspect), c.size) << c.aspect;
}

TEST_F(BuildingPlacementPieces, ThePreviewIsTintedForItsVerdictAndAnExistingBuildingsGridForItsOccupation) {
  platform::GameObject* root = platform::GameObject::Create("Ghost");
  platform::GameObject* look = platform::GameObject::Create("Look", root);
  platform::GameObject* gridObject = platform::GameObject::Create("Grid", root);
  auto* gridRenderer = gridObject->AddComponent<platform::SpriteRenderer>();
  auto* grid = gridObject->AddComponent<BuildingPlacementGrid>();
  auto* ghost = root->AddComponent<BuildingPlacementGhost>();
  ghost->visualRoot = look;
  ghost->placementGrid = grid;
  ghost->visualConfigs.push_back({7,
                                  ObjectTemplate{"Tower",
                                                 [] {
                                                   platform::GameObject* go = platform::GameObject::Create("Tower");
                                                   go->AddComponent<platform::SpriteRenderer>();
                                                   return go;
                                                 }},
                                  0.5f});
  ghost->Load(7);
  // The count of one shows that the loaded tower's renderer is collected and the grid's is not, so
  // the two can be tinted separately. It is asserted because the next line takes the front
  // element.
  ASSERT_EQ(ghost->visualRenderers.size(), 1u);
  platform::SpriteRenderer* body = ghost->visualRenderers.front().get();

  const struct {
    bool valid;
    Color body, grid;
  } cases[] = {{true, {1, 1, 1, 0.6f}, {0.1f, 1, 0.25f, 0.45f}},
               {false, {1, 0.45f, 0.45f, 0.6f}, {1, 0.1f, 0.1f, 0.45f}}};
  // The valid case runs first, so the invalid one also proves that the earlier tint is replaced
  // rather than mixed in.
  for (const auto& c : cases) {
    ghost->SetValid(c.valid);
    EXPECT_EQ(body->color, c.body) << c.valid;
    EXPECT_EQ(gridRenderer->color, c.grid) << c.valid;
    EXPECT_TRUE(gridObject->activeSelf());
  }

  auto* owner = platform::GameObject::Create("Building")->AddComponent<BuildingPlacementGridOwner>();
  // The owner borrows the same grid the ghost has just coloured, so the check below also shows
  // that showing it as occupied overrides the invalid red.
  owner->placementGrid = grid;
  owner->SetPlacementGridVisible(true);
  EXPECT_EQ(gridRenderer->color, (Color{1, 1, 1, 0.35f})) << "the occupied colour";
  owner->SetPlacementGridVisible(false);
  EXPECT_FALSE(gridObject->activeSelf());
  EXPECT_EQ(BuildingPlacementGridOwner::TryGet("", "Wolves"), nullptr);
  // Having a grid isn't enough to be found by name; this owner's body has never loaded a
  // character.
  EXPECT_EQ(BuildingPlacementGridOwner::TryGet("hall", "Wolves"), nullptr) << "nothing registered";
}

TEST_F(BuildingPlacementPieces, TheRangeCircleIsScaledToTheRangeAndBackToOneWhenHidden) {
  auto* circle = platform::GameObject::Create("Range")->AddComponent<TrapPlacementRangeVisual>();
  circle->diameterAtScaleOne = 2;
  // The scale is twice the radius divided by the diameter at scale one: 2 * 6 / 2 = 6. Depth stays
  // 1, and a negative radius counts as zero.
  circle->SetRadius(6);
  EXPECT_EQ(circle->transform().localScale(), (platform::Vector3{6, 6, 1}));
  circle->SetRadius(-3);
  EXPECT_EQ(circle->transform().localScale(), (platform::Vector3{0, 0, 1}));
  circle->diameterAtScaleOne = 0;
  // With the diameter raised to 0.01 the result is 2 * 1 / 0.01 = 200, not a division by zero.
  circle->SetRadius(1);
  EXPECT_EQ(circle->transform().localScale(), (platform::Vector3{200, 200, 1})) << "the diameter counts at least 0.01";
  // Switching the object off resets the scale, so the 200 from the last use can't carry over to
  // the next one.
  circle->gameObject().SetActive(false);
  EXPECT_EQ(circle->transform().localScale(), platform::Vector3::one());
}

TEST_F(BuildingPlacementPieces, TheServersTrapResultShowsItsDialogAndOnlyTheCellProblemsKeepThePlacementOpen) {
  // Dialog numbers follow the values from 1530 up to 9, but 10 jumps to 1540, so the mapping can't
  // be reduced to an offset. Value 12 falls back to the same message as 1 and closes the
  // placement.
  const struct {
    int value;
    int32_t dialog;
    bool keeps;
  } cases[] = {{1, 1530, false}, {2, 1531, false},  {3, 1532, false}, {4, 1533, true},
               {5, 1534, true},  {6, 1535, true},   {7, 1536, false}, {8, 1537, true},
               {9, 1538, true},  {10, 1540, false}, {12, 1530, false}};
  for (const auto& c : cases) {
    const auto result = static_cast<R>(c.value);
    EXPECT_EQ(BuildingPlacementController::GetTrapPlacementFailureMessage(result), UIManager::GetDialog(c.dialog))
        << c.value;
    auto policy = std::make_shared<CountingPolicy>();
    ASSERT_TRUE(controller->StartWorldPlacement(policy));
    controller->ConfirmPlacement();
    controller->HandleUseTrapResponse(result);
    EXPECT_EQ(controller->IsPlacing(), c.keeps) << c.value;
    // For results that keep the placement open this call ends it; for the others the response
    // already has, and the clean-up must not end it again. Either way the count is 1. It also
    // leaves the controller free for the next case's start.
    controller->ForceCleanupPlacement();
    EXPECT_EQ(policy->ends, 1) << c.value;
  }
  EXPECT_EQ(BuildingPlacementController::GetTrapPlacementFailureMessage(R::Success), "");
}

TEST_F(BuildingPlacementPieces, ABuildingsBodyFilesItsGridOwnerWhenItLoadsAndNoOtherCharacterDoes) {
  // Filing needs all three at once: the building type, a user name and a clan id. The names differ
  // from case to case, so an entry from an earlier round can't answer a later lookup.
  const struct {
    const char* what;
    BM::CharacterType type;
    const char* id;
    const char* clan;
    bool filed;
  } cases[] = {{"a building of a clan", BM::CharacterType::Building, "hall_1", "Wolves", true},
               {"a building without a clan", BM::CharacterType::Building, "hall_2", "", false},
               {"a building without a name", BM::CharacterType::Building, "", "Wolves", false},
               {"a player", BM::CharacterType::Player, "hall_3", "Wolves", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* character = platform::GameObject::Create("Character")->AddComponent<PlayerBehavior>();
    // Type, name and clan are set before LoadData, since the owner is filed under them at that
    // moment.
    character->characterType = c.type;
    character->NetworkuserName(platform::Str(c.id));
    character->NetworkclanId(platform::Str(c.clan));
    // The owner sits on the body's own object, handed out by the pool.
    platform::GameObject* bodyObject = BuildingPlacementGridOwner::BuildBody("Hall Body");
    bodyObject->SetActive(true);
    bodyObject->GetComponent<CharacterBody>()->LoadData(character);
    BuildingPlacementGridOwner* owner = bodyObject->GetComponent<BuildingPlacementGridOwner>();
    EXPECT_EQ(BuildingPlacementGridOwner::TryGet(c.id, c.clan), c.filed ? owner : nullptr);
    EXPECT_EQ(BuildingPlacementGridOwner::TryGet(c.id, "Bears"), nullptr) << "only for its own clan";
    if (c.filed) {
      EXPECT_EQ(owner->characterBody.get(), bodyObject->GetComponent<CharacterBody>());
      // Deactivation takes the entry out of the lookup, so a pooled body that is waiting for reuse
      // can't be found under its former building's name.
      bodyObject->SetActive(false);
      EXPECT_EQ(BuildingPlacementGridOwner::TryGet(c.id, c.clan), nullptr) << "a body back in its pool leaves the map";
    }
  }
}

TEST_F(BuildingPlacementPieces, TheScenesControllerIsTheRunningOneGivenDefaultPreviewsWithWorkingButtons) {
  // The fixture has already made a controller, and CreateInScene returns that one instead of
  // adding a second. It also fills in the three templates, which is why they can be checked right
  // afterwards.
  EXPECT_EQ(BuildingPlacementController::CreateInScene(), controller);
  EXPECT_EQ(BuildingPlacementController::CreateInScene(), controller) << "made once";
  ASSERT_TRUE(controller->ghostTemplate && controller->trapGhostTemplate && controller->trapRangeVisualTemplate);
  for (const ObjectTemplate* made : {&controller->ghostTemplate, &controller->trapGhostTemplate}) {
    platform::GameObject* ghost = made->Instantiate({40, 40, 0});
    ghost->SetActive(true);
    auto* view = ghost->GetComponent<BuildingPlacementGhost>();
    ASSERT_NE(view, nullptr) << made->name;
    ASSERT_NE(view->confirmButtonRenderer.get(), nullptr) << made->name;
    ASSERT_NE(view->cancelButtonRenderer.get(), nullptr) << made->name;
    EXPECT_NE(view->placementGrid.get(), nullptr) << made->name;
    // The ghost stands at 40,40 and the press lands 10 units below it, so it hits neither button
    // and is reported as not handled.
    EXPECT_FALSE(view->TryHandlePointerAction({40, 30, 0})) << made->name << ": a press beside the buttons";
  }
  platform::GameObject* circle = controller->trapRangeVisualTemplate.Instantiate({});
  EXPECT_NE(circle->GetComponent<TrapPlacementRangeVisual>(), nullptr);
}

}  // namespace building_placement_pieces_test
