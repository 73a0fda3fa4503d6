#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/testing/NullFinalWarManager.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace movement_validation_test {

using platform::Vector2;
namespace BM = KDR::DataModels::BaseModels;
using AreaType = BM::RuntimeAreaType;

// A wall is an active impassable rectangle: centre and half size.
struct Wall {
  Vector2 centre, half;
  AreaType type = AreaType::General;
};

// One land of radius 100 (playable x within ±89.5, y within ±90) that uses collision; every case
// builds its walls around its own origin, far enough from the others not to meet them.
class MovementValidation : public ::testing::Test {
 protected:
  MovementValidation() : scope_(engine_) {
    world_ = WorldManager::Instance();
    auto config = world_test::Land("Walls", {0, 0}, 10, 30, 30, 20, 10);
    config.usingCollision = true;
    land_ = world_->GenerateNewLand(config, {0, 0}, false, 1).get();
    platform::GameObject* o = platform::GameObject::Create("Character");
    o->AddComponent<platform::NetworkIdentity>();
    character_ = o->AddComponent<CharacterBehavior>();
    character_->characterType = BM::CharacterType::Mob;
  }

  RuntimeAreaController& AddArea(Vector2 centre, Vector2 half, AreaType type, bool passable, std::string id = "") {
    return *land_->CreateAreaController(false, id, type, 0, passable, true, 0, centre, half, 0,
                                        BM::CombatZoneType::Safe, false, false, false);
  }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  WorldManager* world_ = nullptr;
  RuntimeLandData* land_ = nullptr;
  CharacterBehavior* character_ = nullptr;
};

TEST_F(MovementValidation, StepsOfAnOrdinaryCharacter) {
  const Wall vertical{{3, 0}, {0.5f, 5}};    // x within [2.5, 3.5]
  const Wall horizontal{{0, 3}, {5, 0.5f}};  // y within [2.5, 3.5]
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    Vector2 from, to, expected;  // relative to the case's origin
  };
  const Case cases[] = {
      {"free step", {}, {0, 0}, {1, 1}, {1, 1}},
      {"diagonal into a wall blocking x slides along y", {vertical}, {2, 0}, {3, 1}, {2, 1}},
      {"x free but y blocked from the new x moves in x only", {horizontal}, {0, 2}, {1, 3}, {1, 2}},
      {"into a corner stays put", {vertical, horizontal}, {2, 2}, {3, 3}, {2, 2}},
      {"straight into a wall stays put", {vertical}, {2, 0}, {4, 0}, {2, 0}},
      {"stuck inside a wall is pushed to the first free neighbour", {vertical}, {3, 0}, {3.1f, 0}, {2.3f, 0}},
  };
  float originX = -80;
  for (const Case& c : cases) {
    const Vector2 origin{originX, -40};
    originX += 25;
    for (const Wall& w : c.walls) AddArea(origin + w.centre, w.half, w.type, false);
    const Vector2 got = character_->ValidateMovement(origin + c.from, origin + c.to);
    EXPECT_NEAR(got.x, origin.x + c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.y, origin.y + c.expected.y, 1e-4f) << c.name;
  }
}

TEST_F(MovementValidation, LandEdgesAndUnknownLands) {
  // Wished beyond the edge: held on the playable rectangle.
  EXPECT_EQ(character_->ValidateMovement({89, 0}, {95, 95}), Vector2(89.5f, 90));
  // No land holds either end: refused.
  EXPECT_EQ(character_->ValidateMovement({500, 500}, {501, 501}), Vector2(500, 500));
  // A named land that does not exist falls back to the land under the wish.
  character_->landId = platform::Str("Nowhere");
  EXPECT_EQ(character_->ValidateMovement({0, 0}, {0.5f, 0.25f}), Vector2(0.5f, 0.25f));
  // From outside into the land: the land of the wished cell answers.
  EXPECT_EQ(character_->ValidateMovement({500, 0}, {80, 0}), Vector2(80, 0));
}

TEST_F(MovementValidation, ALockedCharacterStaysInItsAreaAndSkipsTheWallSlide) {
  AddArea({40, 40}, {2, 2}, AreaType::General, true, "cell");
  AddArea({41, 40}, {0.2f, 5}, AreaType::General, false);  // a wall inside the cell
  character_->lockAreaId = platform::Str("cell");
  EXPECT_EQ(character_->ValidateMovement({40, 40}, {45, 40}), Vector2(42, 40));
  EXPECT_EQ(character_->ValidateMovement({40, 40}, {39, 37}), Vector2(39, 38));
  // An id no area carries: the ordinary rules, so the wall stops it.
  character_->lockAreaId = platform::Str("gone");
  EXPECT_EQ(character_->ValidateMovement({40, 40}, {42, 40}), Vector2(40, 40));
}

TEST_F(MovementValidation, TheMerchandiseBuildingCrossesWallsAndJailsButNotIntoThem) {
  AddArea({-40, 40}, {0.5f, 5}, AreaType::General, false);
  AddArea({-30, 40}, {0.5f, 5}, AreaType::Jail, false);
  character_->characterType = BM::CharacterType::Building;
  character_->mobId = CharacterBehavior::MerchandiseBuildingMobId;
  EXPECT_EQ(character_->ValidateMovement({-42, 40}, {-38, 40}), Vector2(-38, 40));  // no slide
  EXPECT_EQ(character_->ValidateMovement({-32, 40}, {-28, 40}), Vector2(-28, 40));  // across the jail
  // Ending inside a wall: pushed out, 3.5 from the stuck point (distance 3 plus 0.5), to the left.
  const Vector2 out = character_->ValidateMovement({-43, 40}, {-40, 40});
  EXPECT_NEAR(out.x, -43.5f, 1e-4f);
  EXPECT_NEAR(out.y, 40, 1e-4f);
}

TEST_F(MovementValidation, NearestValidPositionTriesEightNeighboursInOrder) {
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    Vector2 stuck, fallback, expected;
  };
  const Case cases[] = {
      {"coinciding: up at 0.7", {}, {0, 0}, {0, 0}, {0, 0.7f}},
      {"two apart: up at 2.5", {}, {0, 0}, {2, 0}, {0, 2.5f}},
      {"up and down held: left", {{{0, 0}, {0.5f, 5}}}, {0, 0}, {0, 0}, {-0.7f, 0}},
      {"all held: the fallback", {{{0, 0}, {5, 5}}}, {0, 0}, {1, 1}, {1, 1}},
  };
  float originX = -80;
  for (const Case& c : cases) {
    const Vector2 origin{originX, 70};
    originX += 25;
    for (const Wall& w : c.walls) AddArea(origin + w.centre, w.half, w.type, false);
    const Vector2 got = CharacterBehavior::FindNearestValidPosition(*land_, origin + c.stuck, origin + c.fallback);
    EXPECT_NEAR(got.x, origin.x + c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.y, origin.y + c.expected.y, 1e-4f) << c.name;
  }
}

// A final war whose protected village answers what the test sets.
class FakeFinalWar : public NullFinalWarManager {
 public:
  const RuntimeAreaController* GetProtectedVillage(const CharacterBehavior&, std::string_view) const override {
    return village;
  }
  std::optional<Vector2> ResolveVillagePosition(const RuntimeAreaController*, const RuntimeLandData*, Vector2,
                                                Vector2 target, bool movement, bool) const override {
    ++calls;
    lastMovement = movement;
    if (refuse) return std::nullopt;
    return resolved ? resolved : std::optional<Vector2>(target);
  }
  bool BlocksCombat(const CharacterBehavior&, const CharacterBehavior&) const override { return false; }

  const RuntimeAreaController* village = nullptr;
  std::optional<Vector2> resolved;
  bool refuse = false;
  mutable int calls = 0;
  mutable bool lastMovement = false;
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};

TEST_F(MovementValidation, TheFinalWarHoldsPlayersOutOfItsVillageAndThrottlesTheNotice) {
  FakeFinalWar war;
  RuntimeAreaController& village = AddArea({0, 0}, {3, 3}, AreaType::General, true, "village");
  war.village = &village;
  war.resolved = Vector2(-4, 0);

  platform::GameObject* o = platform::GameObject::Create("Player");
  o->AddComponent<platform::NetworkIdentity>();
  auto* player = o->AddComponent<PlayerBehavior>();
  EXPECT_EQ(player->ValidateMovement({-5, 0}, {-2, 0}), Vector2(-4, 0));
  EXPECT_TRUE(war.lastMovement);
  const float notifyAt = player->finalWarBlockedNotifyAt;
  EXPECT_GE(notifyAt, 2.0f);
  engine_.Tick(1.0f);
  player->ValidateMovement({-5, 0}, {-2, 0});
  EXPECT_EQ(player->finalWarBlockedNotifyAt, notifyAt);  // within 2 s: not again

  // A mob is held the same way but never notified.
  EXPECT_EQ(character_->ValidateMovement({-5, 0}, {-2, 0}), Vector2(-4, 0));
  EXPECT_EQ(character_->finalWarBlockedNotifyAt, 0.0f);

  // No place to end: the step is refused.
  war.refuse = true;
  EXPECT_EQ(character_->ValidateMovement({-5, 0}, {-2, 0}), Vector2(-5, 0));
}

}  // namespace movement_validation_test
