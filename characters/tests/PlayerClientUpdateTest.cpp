/*
 * Drives the client's frame update of player objects and checks the facing, states, target, name
 * colour, icons, draw order and death that follow from it. The fixture keeps two players on client
 * a: client_ is updated by the engine's tick, other_ by hand straight after it. A test changes
 * state inside world_.a.In, runs one or more frames, then reads the player's fields and what its
 * fake body recorded. The caravan test builds a real CharacterBody instead, and the cell test
 * needs no player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerLoopback.h"
#include "characters/BuildingBaseCells.h"
#include "characters/CharacterBody.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "ui/AnimationHelper.h"

namespace player_client_update_test {

using namespace rt;
using chartest::FakeBody;
using platform::Vector2;
using Icon = ICharacterBody::Icon;

struct Deaths {
  int count = 0;
  void OnDead(CharacterHealthEvents::OnDead) { ++count; }
};

// The client's map is ready; the local player and another player's object (a plain copy on the same
// client) each have a body.
class PlayerClientUpdate : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      // The map data and the body are both in place before Initialize runs, and the frames of the
      // tests rely on that setup.
      WorldManager::Instance()->InitializeMapData(true, 0);
      body_ = chartest::AddBody(&client_->gameObject());
      client_->Initialize();
      GameObject* go = chartest::MakePlayer();
      other_ = go->GetComponent<PlayerBehavior>();
      otherBody_ = chartest::AddBody(go);
      // other_ never goes through Initialize here, so the flag is set by hand to let it count as
      // ready.
      other_->isInitialized = true;
    });
  }
  // One client frame; the other object is updated by hand, since it is no spawned object.
  void Frame(float dt = World::kDt) {
    // The tick goes first, so the clock has already moved on by dt when other_ runs its update.
    world_.a.engine->Tick(dt);
    world_.a.In([&] { other_->ClientUpdate(); });
  }
  void MoveOther(Vector2 to) {
    // Only the body moves, not the player object, so running and facing of other_ have to come
    // from the change in its body's position.
    world_.a.In([&] { otherBody_->SetPosition({to.x, to.y, 0}); });
  }

  FakeBody* body_ = nullptr;
  PlayerBehavior* other_ = nullptr;
  FakeBody* otherBody_ = nullptr;
};

TEST_F(PlayerClientUpdate, TheDeathOfTheLocalPlayerIsReportedOnce) {
  Deaths deaths;
  world_.a.In([&] {
    EventDispatcher::Register(GAME_EVENT_HANDLER(&deaths, &Deaths::OnDead));
    // Health is all the test changes. The Dead state, the isDead flag, the event and the animation
    // must all follow from the update noticing it.
    client_->GetComponent<chartest::FakeHealth>()->value = 0;
  });
  // Several frames pass with health still at 0; an update that reported the death on each of them
  // would count up to 5.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(deaths.count, 1);
  EXPECT_TRUE(client_->isDead);
  EXPECT_TRUE(client_->IsCharacterState(CharacterState::Dead));
  // The fake body records a played animation as "#" followed by its hash, and the newest entry is
  // the last.
  EXPECT_EQ(body_->played.back(), "#" + std::to_string(AnimationHelper::HashDead));
}

TEST_F(PlayerClientUpdate, AnotherPlayerRunsWhileItMovesThenIdlesAfterTheGrace) {
  MoveOther({3, 0});
  Frame();
  EXPECT_TRUE(other_->IsCharacterState(CharacterState::Run));
  EXPECT_EQ(other_->direction, Direction::R);
  // It stops: Run holds while its run time grows to the grace of 0.3 s, then it idles.
  for (int frame = 0; frame < 30 && other_->IsCharacterState(CharacterState::Run); ++frame) {
    // The limit leaves room for two steps of 0.05 s beyond the 0.3 s grace. The loop ends at the
    // first frame that leaves Run, or after 30 frames (1.5 s) if none does, and then the Idle
    // check below fails.
    EXPECT_LE(other_->timeRun, PlayerBehavior::RunToIdleGrace + 0.11f);
    Frame(0.05f);
  }
  EXPECT_TRUE(other_->IsCharacterState(CharacterState::Idle));
  // Going idle does not reset the run time: it still stands above the grace here.
  EXPECT_GT(other_->timeRun, PlayerBehavior::RunToIdleGrace);
  // Moving left turns it.
  MoveOther({1, 0});
  Frame();
  // The body went from x = 3 to x = 1, a change of -2, so the facing flips to L.
  EXPECT_EQ(other_->direction, Direction::L);
  EXPECT_EQ(otherBody_->played.back(), "#" + std::to_string(AnimationHelper::HashRun));
}

TEST_F(PlayerClientUpdate, ATargetExactlyInRangeStaysAndOneFartherIsDropped) {
  struct Case {
    // The range includes its end: 1.5 keeps the target and 1.51 loses it. The target stands on the
    // x axis while other_ stays put, so its x is the distance.
    float distance;
    bool kept;
  } cases[] = {{1.5f, true}, {1.51f, false}, {0.5f, true}};
  PlayerBehavior* target = nullptr;
  world_.a.In([&] {
    GameObject* go = chartest::MakePlayer();
    target = go->GetComponent<PlayerBehavior>();
    chartest::AddBody(go);
  });
  for (const Case& c : cases) {
    world_.a.In([&] {
      target->Body()->SetPosition({c.distance, 0, 0});
      // Both the list and the current target are filled again on each pass, since the 1.51 case
      // empties them and the 0.5 case after it must start with a target to keep.
      other_->enermies = {platform::Ref<CharacterBehavior>(target)};
      other_->enermy = target;
      other_->ClientUpdate();
      EXPECT_EQ(other_->enermy.get() == target, c.kept) << c.distance;
      EXPECT_EQ(other_->HasEnemy(target), c.kept) << c.distance;
    });
  }
  // A dead target goes at any range.
  world_.a.In([&] {
    // The last case left the target at 0.5, well within range, so its health is the only reason
    // left to drop it.
    target->GetComponent<chartest::FakeHealth>()->value = 0;
    other_->enermy = target;
    other_->ClientUpdate();
    EXPECT_EQ(other_->enermy.get(), nullptr);
  });
}

TEST_F(PlayerClientUpdate, NameColourIconsAndDepthFollowTheState) {
  struct Case {
    // The boundary lies between 9 and 10 trophies: 9 leaves the name in the body's own colour, 10
    // turns it red.
    int32_t trophies;
    platform::Color colour;
  } cases[] = {{9, otherBody_->ownNameColor}, {10, platform::Color(1, 0, 0, 1)}};
  for (const Case& c : cases) {
    world_.a.In([&] { other_->trophy = c.trophies; });
    Frame();
    EXPECT_TRUE(otherBody_->nameColor == c.colour) << c.trophies;
  }
  using Auto = KDR::DataModels::BaseModels::AutomationState;
  struct IconCase {
    // The cases share one body, so each frame must also hide the icon of the case before: AutoFarm
    // has to take the shield icon away again as it shows its own. The two icons never show
    // together.
    Auto state;
    bool autoIcon, shieldIcon;
  } icons[] = {{Auto::None, false, false},
               {Auto::AutoFarmWithShield, false, true},
               {Auto::AutoFarm, true, false},
               {Auto::AutoMove, true, false}};
  for (const IconCase& c : icons) {
    world_.a.In([&] { other_->automationState = c.state; });
    Frame();
    EXPECT_EQ(otherBody_->Shown(Icon::Auto), c.autoIcon);
    EXPECT_EQ(otherBody_->Shown(Icon::AutoWithShield), c.shieldIcon);
  }
  struct DepthCase {
    // Both orders fit minus ten times y, rounded with halves to even: -2.5 gives -2 and -7.5 gives
    // -8. A body higher up gets the lower order.
    float y;
    int32_t order;
  } depths[] = {{0.25f, -2}, {0.75f, -8}};
  for (const DepthCase& c : depths) {
    MoveOther({0, c.y});
    Frame();
    EXPECT_EQ(otherBody_->sortingOrder, c.order) << c.y;
  }
}

TEST_F(PlayerClientUpdate, TheFirstFacingTurnsTheBodyAndBuildingsStayExceptTheCaravan) {
  world_.a.In([&] {
    // No direction is set before this call; the facing a new player starts with must already turn
    // the body.
    other_->SetDirection();
    EXPECT_EQ(otherBody_->root->localRotation, (platform::Quaternion{0, 1, 0, 0}));
    // The half turn about y also reverses z. The scale of -1 reverses it back, so the depth
    // offsets inside the figure keep their sign.
    EXPECT_EQ(otherBody_->root->localScale().z, -1);
    other_->direction = Direction::L;
    other_->SetDirection();
    EXPECT_EQ(otherBody_->root->localRotation, platform::Quaternion::identity());
    EXPECT_EQ(otherBody_->root->localScale().z, 1);

    other_->characterType = KDR::DataModels::BaseModels::CharacterType::Building;
    other_->direction = Direction::R;
    other_->SetDirection();
    // The test wrote direction itself, so only lastDirection, still L from the turn above, tells
    // that SetDirection did nothing for a building.
    EXPECT_EQ(other_->lastDirection, Direction::L) << "a building never turns";
    // From here on the same building is the caravan, the one building that may turn.
    other_->mobId = CharacterBehavior::MerchandiseBuildingMobId;
    struct Case {
      Vector2 delta;
      // previous is the facing passed in as an argument, and the one to return to when the
      // sideways movement is too small to decide.
      Direction previous, expected;
    } cases[] = {{{0, 1}, Direction::L, Direction::L},       // straight up keeps the facing
                 {{0.005f, 1}, Direction::R, Direction::R},  // within the dead zone
                 {{0, 0}, Direction::R, Direction::R},
                 {{0.5f, 0}, Direction::L, Direction::R},
                 {{-0.5f, 0.2f}, Direction::R, Direction::L}};
    for (const Case& c : cases) {
      // The field starts opposite to previous, so the cases that keep the facing pass only if the
      // method writes previous back. In the first case direction starts as R, previous is L, and L
      // must come out.
      other_->direction = c.previous == Direction::R ? Direction::L : Direction::R;
      // Only the x part of the movement chooses a side: 0.005 is too small and keeps R, 0.5 gives
      // R, and -0.5 gives L although the caravan also moves up by 0.2.
      other_->UpdateMerchandiseDirection(c.delta, c.previous);
      EXPECT_EQ(other_->direction, c.expected) << c.delta.x << "," << c.delta.y;
    }
    EXPECT_EQ(other_->lastDirection, other_->direction) << "the caravan's body turned with it";
  });
}

TEST_F(PlayerClientUpdate, ALoadedCaravanTurnsToFaceLeftAndNotesWhereItsBodyStands) {
  world_.a.In([&] {
    GameObject* go = chartest::MakePlayer();
    PlayerBehavior* caravan = go->GetComponent<PlayerBehavior>();
    caravan->characterType = KDR::DataModels::BaseModels::CharacterType::Building;
    caravan->mobId = CharacterBehavior::MerchandiseBuildingMobId;
    GameObject* figure = GameObject::Create("Figure", go);
    CharacterBody* body = figure->AddComponent<CharacterBody>();
    GameObject* root = GameObject::Create("Root", figure);
    // The real body component reaches the part it turns through this reference. Root is what
    // rotates, while Figure, its parent, carries the position.
    body->body = platform::Ref<GameObject>(root);
    // Root starts in the half turn that stands for facing right, so finding the identity after the
    // load proves that it was really turned.
    root->transform().localRotation = {0, 1, 0, 0};
    figure->transform().SetPosition({6, -2, 0});
    caravan->direction = Direction::R;
    caravan->lastDirection = Direction::L;  // already "turned": only the forced turn redraws it

    caravan->LoadCharacterBody();
    EXPECT_EQ(caravan->direction, Direction::L);
    EXPECT_EQ(caravan->lastDirection, Direction::L);
    EXPECT_EQ(root->transform().localRotation, platform::Quaternion::identity()) << "the figure was turned";
    // The noted position is that of the figure. The test moved only the figure, never the caravan
    // object.
    EXPECT_EQ(caravan->lastPosition, (platform::Vector3{6, -2, 0}));

    // Any other building keeps its facing.
    caravan->mobId = CharacterBehavior::MerchandiseBuildingMobId + 1;
    // The first load left both fields at L, so they go back to R; otherwise a wrongly forced turn
    // to the left could not be told from a kept facing.
    caravan->direction = Direction::R;
    caravan->lastDirection = Direction::R;
    caravan->LoadCharacterBody();
    EXPECT_EQ(caravan->direction, Direction::R);
  });
}

TEST(BuildingBaseCell, TheCellUnderABuildingIsItsPositionRoundedHalvesToEven) {
  // The result expected for a coordinate that no 32-bit cell can hold, such as NaN or 3e9, which
  // is beyond 2147483647. Each axis is judged alone: {NaN, 3} still gives y = 3.
  constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    platform::Vector3 at;
    int32_t x, y;
  } cases[] = {{{3.5f, 2.5f, 0}, 4, 2},         {{-1.5f, -2.5f, 0}, -2, -2}, {{0.49f, 1.51f, 9}, 0, 2},
               {{-0.5f, 0.5f, 0}, 0, 0},        {{7, -7, 0}, 7, -7},         {{nan, 3, 0}, kNone, 3},
               {{3e9f, -3e9f, 0}, kNone, kNone}};
  for (const auto& c : cases) {
    // A half goes to the even neighbour: 3.5 becomes 4 and 2.5 becomes 2, while -1.5 and -2.5 both
    // become -2. The z value, 9 in one case, plays no part.
    const platform::Vector2Int cell = BuildingBaseCells::UnderBuilding(c.at);
    EXPECT_EQ(cell.x, c.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(cell.y, c.y) << c.at.x << "," << c.at.y;
  }
}

TEST_F(PlayerClientUpdate, TheSameStateIsAnimatedOnceAndAutoMoveRunsTowardsItsTarget) {
  chartest::FakeAuto* autoPlay = nullptr;
  world_.a.In([&] {
    autoPlay = client_->gameObject().AddComponent<chartest::FakeAuto>();
    autoPlay->autoMove = true;
    // The target lies to the left, so the facing must come from it; the test itself never moves
    // the player.
    autoPlay->target = Vector2{-5, 0};
  });
  Frame();
  Frame();
  EXPECT_TRUE(client_->IsCharacterState(CharacterState::Run));
  EXPECT_EQ(client_->direction, Direction::L);
  // Two frames ran in the same state, so the second must not start the animation again. A restart
  // on each frame would hold the figure at its first pose.
  EXPECT_EQ(std::count(body_->played.begin(), body_->played.end(), "#" + std::to_string(AnimationHelper::HashRun)), 1);
  // No target and no movement: idle at normal speed.
  world_.a.In([&] { autoPlay->target.reset(); });
  Frame();
  EXPECT_TRUE(client_->IsCharacterState(CharacterState::Idle));
  EXPECT_EQ(body_->animationSpeed, 1);
}

// A client that draws no figure (its character template is not pooled) still follows its own
// player: the area it walks into and its fall, which the HUD's craft and revive buttons wait for.
TEST_F(PlayerClientUpdate, WithOrWithoutAFigureTheLocalPlayerSeesTheAreaItWalksIntoAndItsFall) {
  using AreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  world_.a.In([&] {
    RuntimeLandData* land =
        WorldManager::Instance()
            ->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 4, 8, 8, 8, 4), {0, 0}, true, 1)
            .get();
    // The two areas lie apart, around x = -3 and x = 3, so the walk below has to leave the first
    // before it enters the second.
    land->CreateAreaController(true, "Meadow", AreaType::General, 0, true, true, 0, {-3, 0}, {1, 1}, 0,
                               KDR::DataModels::BaseModels::CombatZoneType::PVE, false, false, false);
    land->CreateAreaController(true, "Fire", AreaType::FireCraft, 0, true, true, 0, {3, 0}, {1, 1}, 0,
                               KDR::DataModels::BaseModels::CombatZoneType::PVE, false, false, false);
  });
  for (const bool figure : {true, false}) {
    SCOPED_TRACE(figure ? "with a figure" : "without a figure");
    Deaths deaths;
    world_.a.In([&] {
      EventDispatcher::Register(GAME_EVENT_HANDLER(&deaths, &Deaths::OnDead));
      // On the fake body this flag decides whether there is a figure to animate; the second pass
      // runs without one.
      body_->animator = figure;
      // Both passes use the same player, and the first one ends with its death, so the flag and
      // the health are restored before the second.
      client_->isDead = false;
      client_->GetComponent<chartest::FakeHealth>()->value = 100;
      client_->transform().SetPosition({-3, 0, 0});
      // Settles the starting area by a direct call. The change to FireCraft later has to be
      // noticed by the frames alone.
      client_->UpdateLandData(false);
      ASSERT_TRUE(client_->IsStandingOn(AreaType::General));
    });
    // The walk moves the player object as its prediction goes, and nothing else.
    for (const float x : {-1.0f, 1.0f, 3.0f}) {
      world_.a.In([&] { client_->transform().SetPosition({x, 0, 0}); });
      Frame();
    }
    EXPECT_TRUE(world_.a.In([&] { return client_->IsStandingOn(AreaType::FireCraft); }));
    world_.a.In([&] { client_->GetComponent<chartest::FakeHealth>()->value = 0; });
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(deaths.count, 1);
    EXPECT_TRUE(client_->isDead);
    // The counter belongs to this pass only, so its handler must be gone before it is destroyed
    // and the next pass registers its own.
    world_.a.In([&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&deaths, &Deaths::OnDead)); });
  }
}

}  // namespace player_client_update_test
