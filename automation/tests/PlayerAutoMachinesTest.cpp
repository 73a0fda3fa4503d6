// The client side of auto-play on a manual clock, with a scripted path finder, tile map and monsters
// and a recorder of the submitted paths in place of the network: the auto-move and auto-farm
// machines, the retries, the submissions, the arrival reply and the drawn body's catch-up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "characters/tests/PlayerTestFakes.h"
#include "core/utils/Numeric.h"
#include "events/IngameNotifyManager.h"
#include "items/containers/CharacterInventory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "server/tests/ServerTestSupport.h"
#include "ui/ports/IHUDView.h"
#include "ui/testing/NullHudWorld.h"

namespace player_auto_machines_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;
using AutoType = BM::AutoType;
using State = PlayerAuto::State;

// The default step of Frames. Cases that must pass a throttle or a timeout hand in a longer one.
constexpr float kFrame = 1.0f / 60;

// A map of tiles by cell and monsters by key; the tile walk is the map's square one.
class ScriptedFarmWorld : public IAutoFarmWorld {
 public:
  std::map<std::pair<int32_t, int32_t>, BM::MapData> tiles;
  std::vector<AutoFarmMob> mobs;
  std::set<std::pair<int32_t, int32_t>> unfarmable;
  // The arguments of the latest search are kept for the tests to read; -1 means that no search has
  // run yet.
  int32_t lastDistance = -1;
  float lastRadius = -1;
  Vector2 lastSearchCentre;

  // Adding a cell twice replaces its tile. A health of 0 makes a broken tile, which TileAt still
  // returns but TilesAround leaves out.
  void AddTile(int32_t x, int32_t y, int32_t health = 100) {
    BM::MapData tile(x, y);
    tile.health = health;
    tile.pos = {x, y};
    tiles.insert_or_assign({x, y}, tile);
  }
  // Rounds the centre to a cell and scans a square of 2 * distance + 1 cells a side, so distance 3
  // around (10, 10) covers 7 to 13 on both axes. Results run by rising x, then rising y. The
  // pointers lead into the map's nodes and stay valid while other tiles are added.
  void TilesAround(Vector2 centre, int32_t distance, std::vector<const BM::MapData*>& out) override {
    lastDistance = distance;
    out.clear();
    const platform::Vector2Int c{KDR::Numeric::RoundToInt(centre.x), KDR::Numeric::RoundToInt(centre.y)};
    for (int32_t x = c.x - distance; x <= c.x + distance; ++x)
      for (int32_t y = c.y - distance; y <= c.y + distance; ++y)
        if (auto it = tiles.find({x, y}); it != tiles.end() && it->second.health > 0) out.push_back(&it->second);
  }
  // Broken tiles are returned too; that is how a machine already walking to a tile can notice that
  // its health has dropped to 0.
  const BM::MapData* TileAt(platform::Vector2Int cell) override {
    auto it = tiles.find({cell.x, cell.y});
    return it == tiles.end() ? nullptr : &it->second;
  }
  bool IsFarmableCell(platform::Vector2Int cell) override { return !unfarmable.count({cell.x, cell.y}); }
  bool IsIgnoredCell(PlayerBehavior&, platform::Vector2Int) override { return false; }
  bool IsVillageCell(platform::Vector2Int) override { return false; }
  // Copies monsters in the order of the list, not by distance, so choosing the nearest is left to
  // the caller. The radius is inclusive, a full span takes no more, and the result is the number
  // of entries written.
  int32_t FindMobs(PlayerBehavior&, Vector2 centre, float radius, std::span<AutoFarmMob> out) override {
    lastRadius = radius;
    lastSearchCentre = centre;
    int32_t n = 0;
    for (const AutoFarmMob& m : mobs)
      if (static_cast<std::size_t>(n) < out.size() &&
          (Vector2{m.position.x, m.position.y} - centre).magnitude() <= radius)
        out[static_cast<std::size_t>(n++)] = m;
    return n;
  }
  std::optional<AutoFarmMob> MobByKey(PlayerBehavior&, uint32_t key) override {
    for (const AutoFarmMob& m : mobs)
      if (m.key == key) return m;
    return std::nullopt;
  }
};

// One call of the path sender, kept whole, so a test can compare the real destination with the
// waypoints that went along with it.
struct Submission {
  int32_t sequence;
  Vector2 finalTarget;
  std::vector<Vector2> waypoints;
};

class PlayerAutoMove : public ::testing::Test {
 protected:
  // Player, health, auto-play and body sit on one object. The two callbacks replace path finding
  // and the network, and they capture the fixture, so its counters and switches steer them during
  // a test.
  PlayerAutoMove() : scope_(engine_) {
    platform::GameObject* go = platform::GameObject::Create("Player");
    player_ = go->AddComponent<PlayerBehavior>();
    health_ = go->AddComponent<chartest::FakeHealth>();
    auto_ = go->AddComponent<PlayerAuto>();
    body_ = chartest::AddBody(go);
    player_->isInitialized = true;
    player_->speed = 2;
    player_->userName = platform::Str("ann");
    auto_->actAsLocalPlayer = true;
    // A found path is the start, the midpoint and the end: from (0, 0) to (10, 0) it gives (0, 0),
    // (5, 0), (10, 0). An empty vector means that there is no path. Failed searches are counted as
    // well.
    auto_->pathFinder = [this](Vector2 from, Vector2 to, float cellSize, const std::vector<PathfindingImpassable>&,
                               const std::string&) {
      ++finds_;
      lastCellSize_ = cellSize;
      if (!pathAvailable_) return std::vector<Vector2>{};
      return std::vector<Vector2>{from, (from + to) * 0.5f, to};
    };
    auto_->pathSender = [this](int32_t sequence, Vector2 finalTarget, const std::vector<Vector2>& waypoints) {
      sent_.push_back({sequence, finalTarget, waypoints});
    };
  }

  // Writes one setting straight into the client's automation data, each time under a version one
  // higher than the last.
  void Set(AutoType type, float value) {
    auto_->GetClientAutomationData().UpdateElement(BM::AutoSettingElement(type, value, -1, BM::RareType::Common),
                                                   ++version_);
  }
  // Both coordinates and the switch are written without a frame in between, so the machine never
  // steps with half a target.
  void MoveTo(Vector2 target) {
    Set(AutoType::TargetMoveX, target.x);
    Set(AutoType::TargetMoveY, target.y);
    Set(AutoType::AutoMove, 1);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine_.Tick(dt);
  }
  void PlaceBody(Vector2 at) { body_->SetPosition({at.x, at.y, 0}); }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
  chartest::FakeHealth* health_ = nullptr;
  PlayerAuto* auto_ = nullptr;
  chartest::FakeBody* body_ = nullptr;
  int32_t version_ = 0;
  // Counts calls of the path finder, which tells a new search from a path that is merely walked
  // on.
  int finds_ = 0;
  float lastCellSize_ = 0;
  bool pathAvailable_ = true;
  std::vector<Submission> sent_;
};

TEST_F(PlayerAutoMove, AFoundPathIsSubmittedWholeAndWalkedWaypointByWaypoint) {
  MoveTo({10, 0});
  Frames(1);
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveMove);
  EXPECT_EQ(lastCellSize_, PlayerAuto::AutoMoveCoarseCellSize);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].sequence, 1);
  EXPECT_EQ(sent_[0].finalTarget, Vector2(10, 0));
  EXPECT_EQ(sent_[0].waypoints, (std::vector<Vector2>{{0, 0}, {5, 0}, {10, 0}}));
  // The first waypoint is where the body stands: the next frame takes the second.
  Frames(1);
  // An index of 1 means that the machine is heading for (5, 0), the second of the three waypoints.
  EXPECT_EQ(auto_->pathIndex, 1);

  struct Case {
    float distance;
    bool reached;
  };
  // The waypoint limit lies between these two distances: a body at 4.71 has reached (5, 0), one at
  // 4.69 has not.
  for (const Case c : {Case{0.29f, true}, Case{0.31f, false}}) {
    SCOPED_TRACE(c.distance);
    // Index and target are set anew for each case, because the reached case moves the index on to
    // 2.
    auto_->pathIndex = 1;
    auto_->targetPosition = {5, 0, 0};
    PlaceBody({5 - c.distance, 0});
    Frames(1);
    EXPECT_EQ(auto_->pathIndex, c.reached ? 2 : 1);
  }
  // At the last waypoint the machine holds the destination until the server's reply.
  auto_->pathIndex = 2;
  auto_->targetPosition = {10, 0, 0};
  PlaceBody({10, 0});
  Frames(1);
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveArrived);
  EXPECT_EQ(auto_->targetPosition, Vector3(10, 0, 0));
  EXPECT_EQ(sent_.size(), 1u) << "one path is submitted once";
}

TEST_F(PlayerAutoMove, WithoutATargetTheMachineWaitsInNone) {
  // The switch alone is no trip: without coordinates the machine neither searches nor submits,
  // however many frames pass.
  Set(AutoType::AutoMove, 1);
  Frames(10);
  EXPECT_EQ(auto_->AutoState(), State::None);
  EXPECT_EQ(finds_, 0);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PlayerAutoMove, AFarmStateEnteringTheMoveMachineLooksForAPathFirst) {
  MoveTo({10, 0});
  // Move belongs to the farm machine. The auto-move machine spends one frame turning it into
  // AutoMoveFindTarget and searches only in the next, which is why two separate frames are run.
  auto_->SetState(State::Move);
  Frames(1);
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveFindTarget);
  EXPECT_EQ(finds_, 0);
  Frames(1);
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveMove);
}

TEST_F(PlayerAutoMove, ADeadOrUnloadedCharacterRunsNoStep) {
  MoveTo({10, 0});
  // The catch-up is started on purpose with the body 3 units off, so that a frame which did run
  // would visibly move it.
  auto_->StartAutoArrivalRenderCatchUp();
  PlaceBody({3, 0});
  health_->value = 0;
  Frames(5);
  EXPECT_EQ(finds_, 0);
  EXPECT_EQ(body_->Position(), Vector3(3, 0, 0)) << "no catch-up either";
  health_->value = 100;
  // The health is back at 100 here, so the missing load alone must hold the machine.
  player_->isInitialized = false;
  Frames(5);
  EXPECT_EQ(finds_, 0);
  player_->isInitialized = true;
  Frames(1);
  // The trip set at the start is still in the settings, so the first frame with both conditions
  // met searches without a new MoveTo.
  EXPECT_EQ(finds_, 1) << "after a revival the machine goes on";
}

TEST_F(PlayerAutoMove, FailedPathsAreRetriedAfterHalfASecondOfRealTimeThenAutoMoveEnds) {
  platform::LogCapture log;
  pathAvailable_ = false;
  // Game time runs at a tenth: the wait is real time, not game time.
  engine_.SetTimeScale(0.1f);
  MoveTo({10, 0});
  Frames(1);
  EXPECT_EQ(finds_, 1);
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveFindTarget);
  // The steps add up to 0.48 s, just short of the wait; the 0.04 s after them make 0.52 s. At a
  // tenth of the speed that is only 0.052 s of game time, so a wait measured in game time would
  // not be over.
  Frames(29, 0.48f / 29);
  EXPECT_EQ(finds_, 1) << "0.48 s after the first failure";
  Frames(1, 0.04f);
  EXPECT_EQ(finds_, 2) << "0.52 s after the first failure";
  // The wait starts again with the second failure: 0.49 s later nothing happens, and 0.02 s more
  // bring the third attempt.
  Frames(1, 0.49f);
  EXPECT_EQ(finds_, 2);
  EXPECT_FALSE(log.Contains("auto move path unavailable"));
  Frames(1, 0.02f);
  EXPECT_EQ(finds_, 3);
  EXPECT_EQ(log.Count("[PlayerAuto] ann auto move path unavailable after 3 attempts"), 1u);
  // The third failure ends the trip and sets the counter back to 0, so a later trip begins with
  // its full number of attempts.
  EXPECT_EQ(auto_->AutoState(), State::None);
  EXPECT_EQ(auto_->autoMovePathFailureCount, 0);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PlayerAutoMove, ANewTargetWhileMovingIsPathedAndSubmittedInTheSameFrame) {
  MoveTo({10, 0});
  Frames(1);
  Set(AutoType::TargetMoveY, 0.005f);  // within 0.01: the same trip
  Frames(1);
  EXPECT_EQ(sent_.size(), 1u);
  // Moves the target from about (10, 0) to (10, 4), far beyond the 0.01 tolerance. One frame must
  // both search and submit, since the count is checked right after it.
  Set(AutoType::TargetMoveY, 4);
  Frames(1);
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1].sequence, 2);
  EXPECT_EQ(sent_[1].finalTarget, Vector2(10, 4));
}

TEST_F(PlayerAutoMove, SubmissionsAreCutToTwentyAndSentOncePerTarget) {
  // The points run from (0, 1) to (34, 1). Cut to twenty, the last one kept is (19, 1), and that
  // point, not the destination (99, 1), is remembered as the last submitted target.
  std::vector<Vector2> longPath;
  for (int i = 0; i < 35; ++i) longPath.push_back({static_cast<float>(i), 1});
  auto_->SubmitPathToServer(longPath, {99, 1});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].waypoints.size(), 20u);
  EXPECT_EQ(sent_[0].finalTarget, Vector2(99, 1)) << "the real destination stays";
  EXPECT_EQ(auto_->lastSubmittedTarget, Vector2(19, 1));
  EXPECT_EQ(auto_->clientAutoPathSequence, 1);
  auto_->SubmitPathToServer({}, {1, 1});
  EXPECT_EQ(sent_.size(), 1u) << "an empty path sends nothing";

  struct Case {
    const char* what;
    State state;
    Vector2 target;
    bool sent;
  };
  // The rows depend on their order, as each is compared with the last target that was sent. After
  // (5, 4) the origin is a different target, yet it is sent only in GoToTarget; in Move it is
  // refused.
  const Case cases[] = {
      {"a new single target", State::Move, {4, 4}, true},
      {"the same again", State::Move, {4, 4}, false},
      {"within 0.01 of it", State::Move, {4.005f, 4}, false},
      {"another one", State::Move, {5, 4}, true},
      {"the origin outside GoToTarget", State::Move, {0, 0}, false},
      {"the origin in GoToTarget", State::GoToTarget, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = sent_.size();
    auto_->SetState(c.state);
    auto_->SubmitSingleTargetPathIfNeeded(c.target);
    EXPECT_EQ(sent_.size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(sent_.back().waypoints, std::vector<Vector2>{c.target});
    }
  }
  // One for the long path and three for the rows that were sent. The empty path and the refused
  // rows use up no number.
  EXPECT_EQ(auto_->clientAutoPathSequence, 4);
}

TEST_F(PlayerAutoMove, OnlyTheReplyOfTheLatestSubmissionCompletesTheTrip) {
  MoveTo({10, 0});
  Frames(1);
  // A second submission made by hand raises the sequence to 2 without calling the path finder, so
  // reply 1 below is out of date and finds_ stays at 1.
  auto_->SubmitPathToServer({{10, 0}}, {10, 0});
  ASSERT_EQ(auto_->clientAutoPathSequence, 2);
  auto_->UserCode_TargetServerAutoPathReached(nullptr, 7, 1, {10, 0});
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveMove) << "an older sequence";
  auto_->UserCode_TargetServerAutoPathReached(nullptr, 7, 2, {10, 0});
  EXPECT_EQ(auto_->AutoState(), State::None);
  // The target is still in the client's settings at this point; this flag keeps the finished trip
  // from starting over.
  EXPECT_TRUE(auto_->awaitingTargetMoveClear);
  // While the server clears the target the same trip does not start again.
  Frames(3);
  EXPECT_EQ(finds_, 1);
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(PlayerAutoMove, TheBodyCatchesUpAFifteenthAFrameAndStopsAtTheDeadline) {
  // Speed 2 and 1/60 s: the body moves 2 * 2 / 60 = 1/15 of the gap each frame.
  PlaceBody({3, 0});
  auto_->StartAutoArrivalRenderCatchUp();
  Frames(1);
  EXPECT_NEAR(body_->Position().x, 3 - 3.0f / 15, 1e-5);
  // The character stands at x = 0, so the body's x is the gap itself: 3, then 2.8, then about
  // 2.61.
  float gap = body_->Position().x;
  Frames(1);
  EXPECT_NEAR(body_->Position().x, gap - gap / 15, 1e-5);
  EXPECT_TRUE(auto_->autoArrivalRenderCatchUpActive);
  // 45 frames are 0.75 s: the catch-up ends there though the body is not yet within 0.01.
  Frames(42);
  // 44 frames have run, about 0.73 s, so the catch-up is still on. The two frames that follow
  // reach about 0.77 s and pass the deadline.
  EXPECT_TRUE(auto_->autoArrivalRenderCatchUpActive);
  Frames(2);
  EXPECT_FALSE(auto_->autoArrivalRenderCatchUpActive);
  gap = body_->Position().x;
  // After 45 frames about 3 * (14/15)^45 = 0.13 of the gap is left, so the deadline ended the pull
  // and not the arrival.
  EXPECT_GT(gap, 0.01f);
  Frames(5);
  EXPECT_EQ(body_->Position().x, gap) << "no pull once it ended";
}

TEST_F(PlayerAutoMove, ASnapshotWithBothSwitchesOnStartsTheFarmMachineFromNone) {
  MoveTo({10, 0});
  Set(AutoType::AutoFarm, 1);
  // No frame runs in this test, so each state checked below comes from
  // ApplyAutomationStateFromServer alone. Starting in a moving state shows that the snapshot
  // really resets it.
  auto_->SetState(State::AutoMoveMove);
  auto_->ApplyAutomationStateFromServer();
  EXPECT_EQ(auto_->AutoState(), State::None);
  Set(AutoType::AutoFarm, 0);
  auto_->ApplyAutomationStateFromServer();
  EXPECT_EQ(auto_->AutoState(), State::AutoMoveFindTarget);
  // The trip's target is taken from the settings again; it was not lost while auto-farm had
  // priority.
  EXPECT_EQ(auto_->finalTarget, Vector2(10, 0));
}

// The component owns the scripted world after the move, and map_ only points into it, so it is
// valid just as long as farmWorld holds that object. With speed 0 the catch-up moves the body by
// nothing.
class PlayerAutoFarm : public PlayerAutoMove {
 protected:
  PlayerAutoFarm() {
    auto owned = std::make_unique<ScriptedFarmWorld>();
    map_ = owned.get();
    auto_->farmWorld = std::move(owned);
    // The drawn body stays where a case puts it.
    player_->speed = 0;
  }
  // Runs the farm machine once without a tick, so no time passes and only the state and the world
  // can change the outcome.
  void Step() { auto_->UpdateAutoFarmStateMachine(""); }
  ScriptedFarmWorld* map_ = nullptr;
};

TEST_F(PlayerAutoFarm, TilesComeFromASquareAroundTheCentreMonstersFromACircleAroundTheBody) {
  Set(AutoType::FarmRadius, 2.4f);
  Set(AutoType::AutoAttackMonster, 1);
  Set(AutoType::TargetFarmX, 10);
  Set(AutoType::TargetFarmY, 10);
  // 2.4 becomes 3, so the square reaches from 7 to 13. This corner counts although it is about
  // 4.24 from the centre, while (14, 10), only 4 away, does not: the shape is a square and not a
  // circle.
  map_->AddTile(13, 13);  // a corner of the square, 4.2 away
  map_->AddTile(14, 10);  // one cell beyond it
  auto_->SetMapTarget("");
  EXPECT_EQ(map_->lastDistance, 3) << "2.4 taken up to the next whole number";
  ASSERT_TRUE(auto_->targetMapData);
  EXPECT_EQ(*auto_->targetMapData, platform::Vector2Int(13, 13));
  // A chosen tile leaves the candidate list, so an empty list here means that (13, 13) was the
  // only entry.
  EXPECT_TRUE(auto_->mapDatas.empty()) << "(14, 10) is no candidate";

  PlaceBody({1, 1});
  AutoFarmMob near;
  near.key = 1;
  // 2.3 from the body at (1, 1), inside the radius of 2.4, but far outside it if measured from the
  // farm centre (10, 10). The radius is not taken up to 3 here.
  near.position = {3.3f, 1, 0};
  map_->mobs = {near};
  Frames(1, 1.5f);  // the search runs at most once a second
  // Cleared first, so that the 1 read below can only come from this call of FindMob.
  auto_->cooldownLastAttackMob = 0;
  EXPECT_TRUE(auto_->FindMob());
  EXPECT_FLOAT_EQ(map_->lastRadius, 2.4f);
  EXPECT_EQ(map_->lastSearchCentre, Vector2(1, 1));
  EXPECT_EQ(auto_->mobTarget, 1u);
  EXPECT_EQ(auto_->cooldownLastAttackMob, 1);
  // The monster is still in range; only the time since the last search holds this call back.
  EXPECT_FALSE(auto_->FindMob()) << "again within the second";
}

TEST_F(PlayerAutoFarm, EqualTilesGoToTheLowerXThenTheLowerY) {
  // All four cells are exactly 1 from the character at (0, 0), so distance cannot decide. They are
  // added in the reverse of the expected order.
  for (const platform::Vector2Int cell : {platform::Vector2Int{1, 0}, {0, 1}, {0, -1}, {-1, 0}})
    map_->AddTile(cell.x, cell.y);
  const platform::Vector2Int expected[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  // The tiles stay whole on the map, but each choice takes one off the candidate list, so the next
  // round gets the one after it.
  for (const platform::Vector2Int cell : expected) {
    auto_->SetMapTarget("");
    ASSERT_TRUE(auto_->targetMapData);
    EXPECT_EQ(*auto_->targetMapData, cell);
    Frames(1, 0.6f);  // past the choice's throttle
  }
}

TEST_F(PlayerAutoFarm, ACandidateInAnotherClansVillageIsDroppedForTheNext) {
  map_->AddTile(2, 2);
  map_->AddTile(3, 3);
  map_->unfarmable.insert({2, 2});
  auto_->SetMapTarget("");
  // (2, 2) is nearer and is tried first. The call that drops it ends without a target and leaves
  // (3, 3) for the next call.
  EXPECT_FALSE(auto_->targetMapData);
  EXPECT_EQ(auto_->mapDatas, (std::vector<platform::Vector2Int>{{3, 3}}));
  // No time has passed since the call before: dropping a candidate does not start the throttle
  // that follows a real choice.
  auto_->SetMapTarget("");
  ASSERT_TRUE(auto_->targetMapData);
  EXPECT_EQ(*auto_->targetMapData, platform::Vector2Int(3, 3));
}

TEST_F(PlayerAutoFarm, BossesOutsideTheListAndSummonsAreNotHunted) {
  struct Case {
    const char* what;
    bool hasCard, isBoss, isSummon;
    int32_t cardId;
    bool ignored;
  };
  const Case cases[] = {
      {"a boss on the list", true, true, false, 53, false},        {"a boss off the list", true, true, false, 54, true},
      {"an ordinary monster", true, false, false, 54, false},      {"a summoned monster", true, false, true, 12, true},
      {"a monster without a card", false, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoFarmMob mob;
    mob.hasCard = c.hasCard;
    mob.isBoss = c.isBoss;
    mob.isSummon = c.isSummon;
    mob.cardId = c.cardId;
    EXPECT_EQ(PlayerAuto::ShouldIgnoreMobForAutoFarm(mob), c.ignored);
  }
  // A monster that cannot be looked up is treated as ignored and is not hunted.
  EXPECT_TRUE(PlayerAuto::ShouldIgnoreMobForAutoFarm(std::nullopt));
  // The search passes over the ignored boss for the listed one though it is farther.
  AutoFarmMob ignoredBoss, listedBoss;
  ignoredBoss.key = 1, ignoredBoss.hasCard = true, ignoredBoss.isBoss = true, ignoredBoss.cardId = 54;
  ignoredBoss.position = {1, 0, 0};
  // The copy differs only in key, card and position, so the card's place on the list is what
  // outweighs the shorter distance, 1 against 2.
  listedBoss = ignoredBoss;
  listedBoss.key = 2, listedBoss.cardId = 53, listedBoss.position = {2, 0, 0};
  map_->mobs = {ignoredBoss, listedBoss};
  Frames(1, 1.5f);
  EXPECT_TRUE(auto_->FindMob());
  EXPECT_EQ(auto_->mobTarget, 2u);
}

TEST_F(PlayerAutoFarm, ATileIsReachedWithinThirtyFiveHundredths) {
  Set(AutoType::AutoFarm, 1);
  map_->AddTile(5, 0);
  // The limit lies between the two: from 4.66 the tile at 5 counts as reached, from 4.64 it does
  // not. State and target are set anew for each, since the first case ends in Arrived.
  for (const auto& [distance, reached] : {std::pair{0.34f, true}, std::pair{0.36f, false}}) {
    SCOPED_TRACE(distance);
    auto_->SetState(State::Move);
    auto_->targetMapData = platform::Vector2Int{5, 0};
    PlaceBody({5 - distance, 0});
    Step();
    EXPECT_EQ(auto_->AutoState(), reached ? State::Arrived : State::Move);
  }
  // Broken while walking to it: the machine looks for the next target.
  map_->tiles.at({5, 0}).health = 0;
  // The last case above left the machine in Move with (5, 0) as its target, so this step starts in
  // the middle of the walk. Swapping the cases would change that.
  Step();
  EXPECT_EQ(auto_->AutoState(), State::FindTarget);
}

TEST_F(PlayerAutoFarm, WithEveryTileBrokenTheCharacterWaitsAtTheCentre) {
  Set(AutoType::AutoFarm, 1);
  // The only tile has a health of 0, so the search around the centre finds no candidate.
  map_->AddTile(11, 0, 0);
  // In auto-farm finalTarget is the centre that the character returns to; here it is 10 from the
  // character.
  auto_->finalTarget = {10, 0};
  auto_->SetState(State::FindMob);
  Step();
  EXPECT_EQ(auto_->AutoState(), State::WaitForFarmTarget);
  EXPECT_EQ(auto_->targetPosition, Vector3(10, 0, 0)) << "back to the centre from 10 away";
  EXPECT_TRUE(auto_->HasActiveAutoFarmTarget());
  // Within 0.35 of the centre it holds still and submits nothing.
  PlaceBody({10.34f, 0});
  const std::size_t before = sent_.size();
  Frames(1);
  EXPECT_EQ(auto_->AutoState(), State::WaitForFarmTarget);
  // Holding still means that the target is the body's own position, 0.34 from the centre, and not
  // the centre itself.
  EXPECT_EQ(auto_->targetPosition, Vector3(10.34f, 0, 0));
  EXPECT_EQ(sent_.size(), before);
  // A tile restored on the map is farmed again.
  map_->tiles.at({11, 0}).health = 50;
  // The step of 0.6 s gets past the throttle on choosing tiles, so the restored tile is seen in
  // this one frame.
  Frames(1, 0.6f);
  EXPECT_EQ(auto_->AutoState(), State::Move);
  EXPECT_EQ(auto_->targetPosition, Vector3(11, 0, 0));
}

TEST_F(PlayerAutoFarm, WithoutAPathToTheCentreTheNoticeIsShownAndAutoFarmEnds) {
  platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
  server_test::FakeNoticeUi notices;
  Set(AutoType::AutoFarm, 1);
  auto_->finalTarget = {10, 0};
  pathAvailable_ = false;
  // One failed search ends auto-farm within a single step, whereas auto-move tries three times
  // before it gives up.
  Step();
  ASSERT_EQ(notices.notices.size(), 1u);
  EXPECT_EQ(notices.notices.back(), "d921");
  EXPECT_EQ(auto_->AutoState(), State::None);
  EXPECT_TRUE(sent_.empty());
}

// The HUD as auto-play reads it: the potion shortcut and the ad offer, each read counted.
class FakeHud : public chartest::FakeUi, public NullHudWorld {
 public:
  explicit FakeHud(chartest::CallLog& log) : chartest::FakeUi(log) {}
  void OnGetGameDataConfig(std::shared_ptr<const BM::GameDataConfig>) override {}
  void OnLocalPlayerLandTypeChange(BM::LandType) override {}
  KDR::Signal<std::string>& OnClickNavigationStop() override { return stop_; }
  // Counts the reads, which the potion test takes as its sign that a request was made. The counter
  // is mutable because the method is const.
  std::string PotionShortcutItemId() const override {
    ++potionReads;
    return potion;
  }
  bool IsActiveAdUi() const override {
    ++adChecks;
    return adShown;
  }
  void RequestAd() override { ++adRequests; }
  void OpenNavigationPanel(int32_t kind) override { openKind = kind; }
  void SetNavigationDistance(int32_t distance) override { shownDistance = distance; }
  void CloseNavigationPanel() override { openKind = -1; }
  int32_t openKind = -1, shownDistance = -1;

  std::string potion = "potion-1";
  bool adShown = false;
  mutable int potionReads = 0, adChecks = 0;
  int adRequests = 0;

 protected:
  // Answers for the HUD interface alone. The pointer is turned into IHudWorld* before void*,
  // because a void* carries no type and with several bases the interface may lie at another
  // address than the object; the caller must get back the very type it asked for.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    return type == std::type_index(typeid(IHudWorld)) ? static_cast<void*>(static_cast<IHudWorld*>(this)) : nullptr;
  }

 private:
  KDR::Signal<std::string> stop_;
};

// calls_ has to be declared before hud_, which takes a reference to it when it is built.
class PlayerAutoSupport : public PlayerAutoFarm {
 protected:
  PlayerAutoSupport() { Set(AutoType::AutoFarm, 1); }
  chartest::CallLog calls_;
  FakeHud hud_{calls_};
};

TEST_F(PlayerAutoSupport, ThePotionIsDrunkBelowTheThresholdOneRequestAtATime) {
  Set(AutoType::AutoUseHp, 1);
  Set(AutoType::UsePotionAtHP, 0.3f);
  struct Case {
    int32_t health;
    bool drinks;
  };
  // The threshold itself does not count: at 0.3 a health of 30 asks for nothing and 29 does.
  for (const Case c : {Case{30, false}, Case{29, true}}) {
    SCOPED_TRACE(c.health);
    health_->value = c.health;
    const int before = hud_.potionReads;
    auto_->ProcessAutoUsePotion();
    EXPECT_EQ(hud_.potionReads, before + (c.drinks ? 1 : 0));
  }
  // While the request is pending and the health has not moved, nothing more is asked.
  Frames(10);
  auto_->ProcessAutoUsePotion();
  EXPECT_EQ(hud_.potionReads, 1);
  health_->value = 25;  // the health arrived, still low
  auto_->ProcessAutoUsePotion();
  EXPECT_EQ(hud_.potionReads, 2);
  // The health stays at 25, so only the time that has passed can allow the third request.
  Frames(1, 1.1f);  // the pending request timed out
  auto_->ProcessAutoUsePotion();
  EXPECT_EQ(hud_.potionReads, 3);
}

TEST_F(PlayerAutoSupport, SkipAdChecksTenSecondsAfterAHiddenOfferAndThirtyAfterARequest) {
  Set(AutoType::AutoWatchAd, 1);
  auto* inventory = player_->gameObject().AddComponent<CharacterInventory>();
  // Makes the check due at once, so that only the missing ticket can hold it back.
  auto_->timeWatchAd = 0;
  auto_->ProcessAutoUseSkipAd(0.1f);
  EXPECT_EQ(hud_.adChecks, 0) << "no ticket: the offer is not looked at";
  auto_->ProcessAutoUseSkipAd(0.1f);
  EXPECT_EQ(hud_.adChecks, 0);
  // The calls without a ticket did not start the ten-second wait; otherwise the offer would not be
  // looked at in the very next call.
  inventory->adSkipNumber = 2;
  auto_->ProcessAutoUseSkipAd(0.1f);
  EXPECT_EQ(hud_.adChecks, 1) << "a ticket: checked in the next frame";
  EXPECT_FLOAT_EQ(auto_->timeWatchAd, 10);
  // Ten less 9.5 leaves 0.5, so nothing is checked yet. The next call uses up exactly that rest,
  // finds the offer shown and starts the wait of thirty.
  auto_->ProcessAutoUseSkipAd(9.5f);
  EXPECT_EQ(hud_.adChecks, 1);
  hud_.adShown = true;
  auto_->ProcessAutoUseSkipAd(0.5f);
  EXPECT_EQ(hud_.adChecks, 2);
  EXPECT_EQ(hud_.adRequests, 1);
  // The same count after a request: 30 less 29.5 leaves 0.5, and the call after it asks again.
  auto_->ProcessAutoUseSkipAd(29.5f);
  EXPECT_EQ(hud_.adRequests, 1);
  auto_->ProcessAutoUseSkipAd(0.5f);
  EXPECT_EQ(hud_.adRequests, 2);
}

// Built on the move fixture, not the farm one, so there is no scripted farm world and the speed
// stays 2.
class PlayerAutoNavigation : public PlayerAutoMove {
 protected:
  chartest::CallLog calls_;
  FakeHud hud_{calls_};
};

TEST_F(PlayerAutoNavigation, ThePanelShowsTheTripAndItsDistanceRoundedUp) {
  auto_->ApplyAutomationStateFromServer();
  EXPECT_EQ(hud_.openKind, -1) << "neither switch on";
  MoveTo({10, 0});
  auto_->ApplyAutomationStateFromServer();
  EXPECT_EQ(hud_.openKind, 0);
  Frames(1);
  // 3.9 are left to (10, 0), shown as 4. NavigationManager cuts the same distance to 3, so the two
  // panels' numbers are not interchangeable.
  PlaceBody({6.1f, 0});
  Frames(1);
  EXPECT_EQ(hud_.shownDistance, 4) << "3.9 left";
  // Uses the current sequence, since a reply with an older one would not complete the trip and the
  // panel would stay open.
  auto_->UserCode_TargetServerAutoPathReached(nullptr, 0, auto_->clientAutoPathSequence, {10, 0});
  EXPECT_EQ(hud_.openKind, -1) << "closed once the trip is complete";
}

}  // namespace player_auto_machines_test
