/*
 * Flies projectile components on an engine whose clock the tests advance by hand, so each landing
 * and hand-back falls on a known frame. Most tests keep the order the movers need: parts first,
 * then SetUp, then Init, then frames. The homing tests reuse that engine and also watch the finish
 * callback and the lookup by projectile id. The noise, rotation and remaining-time tests call
 * plain functions and run without an engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "appearance/movement/BezierMove.h"
#include "appearance/movement/DestructionTJT.h"
#include "appearance/movement/ElementTriggerTJT.h"
#include "appearance/movement/EulerRotation.h"
#include "appearance/movement/HommingMove.h"
#include "appearance/movement/ILifeTime.h"
#include "appearance/movement/NormalMove.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/TrailRenderer.h"

namespace movement_test {

using namespace platform;
using namespace KDRMovement;

class Flight : public ::testing::Test {
 protected:
  Engine engine_{{.name = "movement", .manualClock = true}};
  // Declared after the engine it refers to: members are destroyed in reverse, so the scope ends
  // before its engine.
  EngineScope scope_{engine_};

  // A prepared projectile template with one configured lifetime per entry.
  template <class Move>
  Move* MakeProjectile(std::initializer_list<float> lifeTimes) {
    GameObject* go = GameObject::Create("projectile");
    for (float t : lifeTimes) {
      auto* part = GameObject::Create("part", go)->AddComponent<ConfigLifeTime>();
      part->config = t;
    }
    Move* move = go->AddComponent<Move>();
    // Called once the parts exist, since the longest lifetime is taken from them; without this
    // step Init leaves totalTime as it was.
    move->SetUp();
    return move;
  }
  void Frame(float dt) { engine_.Tick(dt); }
};

TEST_F(Flight, TotalTimeIsTheLongestLifetimePlusTheFlight) {
  auto* move = MakeProjectile<NormalMove>({0.3f, 1.2f, 0.8f});
  // The longest part, 1.2 s, plus 2 s of flight gives 3.2 s; the parts are not summed and their
  // order does not matter.
  move->Init({0, 0}, {4, 0}, 2, nullptr);
  EXPECT_FLOAT_EQ(move->totalTime, 3.2f);

  // A template that was never prepared keeps its stored total time and says so.
  auto* bare = GameObject::Create("bare")->AddComponent<NormalMove>();
  bare->totalTime = 9;
  LogCapture log;
  bare->Init({0, 0}, {1, 0}, 2, nullptr);
  EXPECT_TRUE(log.Contains("Missing set up - max life time -"));
  EXPECT_FLOAT_EQ(bare->totalTime, 9);
}

TEST_F(Flight, NoFlightTimeLandsAtOnceAndIsHandedBackAfterItsFade) {
  auto* move = MakeProjectile<NormalMove>({0.5f});
  int handedBack = 0;
  // The total time is 0.5 + 0 s. Steps of 0.125 are exact in binary, so four of them make exactly
  // 0.5, which is not enough, and the fifth reaches 0.625 and hands the object back.
  move->Init({0, 0}, {3, 2}, 0, [&](EntityMove&) { ++handedBack; });
  Frame(0.125f);
  EXPECT_EQ(move->transform().position(), Vector3(3, 2, 0));
  EXPECT_EQ(handedBack, 0);
  for (int i = 0; i < 3; ++i) Frame(0.125f);  // 0.5 s: not yet past
  EXPECT_EQ(handedBack, 0);
  Frame(0.125f);
  EXPECT_EQ(handedBack, 1);
}

TEST_F(Flight, NormalCurveIsClampedWhileBezierBendsByItsNoise) {
  AnimationCurve peak({{0, 1.4f}, {1, 1.4f}});
  auto* normal = MakeProjectile<NormalMove>({0.1f});
  normal->curve = peak;
  normal->heightY = 2;
  normal->Init({0, 0}, {10, 0}, 1, nullptr);
  Frame(0.5f);
  // The curve's 1.4 is clamped to 1, giving 1 * 2 = 2; a height of 2.8 would mean that the clamp
  // was lost.
  EXPECT_NEAR(normal->transform().position().y, 2.0f, 1e-5);
  EXPECT_NEAR(normal->transform().position().x, 5.0f, 1e-5);

  // A seed whose noise is not zero, so the bend shows.
  int32_t seed = 0;
  while (BezierMove::NoiseFor(seed) == 0) ++seed;
  auto* bezier = MakeProjectile<BezierMove>({0.1f});
  bezier->curve = peak;
  bezier->heightY = 2;
  bezier->seed = seed;
  bezier->Init({0, 0}, {10, 0}, 1, nullptr);
  Frame(0.5f);
  float noise = bezier->NoiseY();
  EXPECT_EQ(noise, static_cast<float>(BezierMove::NoiseFor(seed)));
  // Here the 1.4 is kept and multiplied by the noise: a factor of 3 would put the flight at 1.4 *
  // 2 * 3 = 8.4.
  EXPECT_NEAR(bezier->transform().position().y, 1.4f * 2 * noise, 1e-4);
  Frame(0.1f);
  EXPECT_EQ(bezier->NoiseY(), noise);  // the same factor on every frame

  // Once its time is up a flight is no longer moved: the last frame short of the target holds.
  Vector3 last = normal->transform().position();
  // The normal flight shares the clock with the Bezier one, so its 1 s ran out on the second
  // half-second frame. The strict time < duration already skipped that move, and it still stands
  // at x = 5.
  Frame(0.6f);
  EXPECT_EQ(normal->transform().position(), last);
}

TEST(BezierNoise, SeedsDrawWithinTheRangeAndRepeat) {
  std::set<int> seen;
  // 250 seeds fall on at most 21 values, so asking for more than 15 different ones leaves room for
  // chance. Negative seeds have to work as well.
  for (int32_t seed = -50; seed < 200; ++seed) {
    int n = BezierMove::NoiseFor(seed);
    ASSERT_GE(n, -10);
    ASSERT_LE(n, 10);
    EXPECT_EQ(n, BezierMove::NoiseFor(seed));
    seen.insert(n);
  }
  EXPECT_GT(seen.size(), 15u);  // spread over the range, both signs
  EXPECT_LT(*seen.begin(), 0);
}

TEST_F(Flight, ImpactAreaShowsFromLandingUntilTheTotalTimeOnlyWhenItMayTrigger) {
  for (bool canTrigger : {false, true}) {
    SCOPED_TRACE(canTrigger);
    auto* move = MakeProjectile<NormalMove>({1.0f});
    move->elementTriggerTJT->canTrigger = canTrigger;
    GameObject* area = move->elementTriggerTJT->triggerHolder.get();
    // The test assigns no holder itself, so preparing the projectile has to leave one in place.
    ASSERT_NE(area, nullptr);
    move->Init({0, 0}, {1, 0}, 0.5f, nullptr);
    EXPECT_FALSE(area->activeSelf());
    Frame(0.3f);
    EXPECT_FALSE(area->activeSelf());
    EXPECT_TRUE(move->elementTriggerTJT->headHolder->activeSelf());
    // 0.6 s is past the 0.5 s flight. The head hides in both passes, while the area depends on
    // canTrigger.
    Frame(0.3f);  // landed
    EXPECT_EQ(area->activeSelf(), canTrigger);
    EXPECT_FALSE(move->elementTriggerTJT->headHolder->activeSelf());
    // 1.6 s against a total of 1.0 + 0.5 = 1.5 s.
    Frame(1.0f);  // past the total time
    EXPECT_FALSE(area->activeSelf());
  }
}

TEST_F(Flight, LandingStopsTheTrailParticlesAndLifetimesFollowTheirParts) {
  GameObject* go = GameObject::Create("projectile");
  GameObject* trail = GameObject::Create("TrailHolder", go);
  GameObject* sparks = GameObject::Create("sparks", trail);
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startLifetime = 0.7f;
  auto* tr = GameObject::Create("line", trail)->AddComponent<TrailRenderer>();
  tr->time = 1.1f;
  auto* element = go->AddComponent<ElementTriggerTJT>();
  // Assigned before SetUp, which collects the particles and trails below this holder and gives
  // them their lifetime components.
  element->trailHolder = trail;
  auto* move = go->AddComponent<NormalMove>();
  move->SetUp();
  ASSERT_EQ(element->trailParticals.size(), 1u);
  ASSERT_EQ(element->trails.size(), 1u);
  ASSERT_NE(sparks->GetComponent<ParticleLifeTime>(), nullptr);
  ASSERT_NE(tr->GetComponent<TrailLifeTime>(), nullptr);
  move->Init({0, 0}, {1, 0}, 0.2f, nullptr);
  // 1.1 s of trail plus 0.2 s of flight: the trail outlasts the 0.7 s sparks.
  EXPECT_FLOAT_EQ(move->totalTime, 1.3f);
  // Cleared at the start of a flight, as a reused object would otherwise draw a streak from where
  // it last stood.
  EXPECT_EQ(tr->clearCount(), 1);
  EXPECT_TRUE(ps->isEmitting());
  Frame(0.3f);
  EXPECT_FALSE(ps->isEmitting());
}

TEST_F(Flight, LookingAtTheTargetTurnsAboutZ) {
  struct Case {
    Vector3 start, target;
    float degrees;
  };
  // Equal points give no direction and so no turn; straight up is 90 degrees, and (1, 1) to (0, 1)
  // points left, which is 180.
  const Case cases[] = {{{0, 0}, {0, 0}, 0}, {{0, 0}, {0, 3}, 90}, {{1, 1}, {0, 1}, 180}};
  for (const Case& c : cases) {
    auto* move = MakeProjectile<NormalMove>({0.1f});
    move->isLookAtTaget = true;
    move->Init(c.start, c.target, 1, nullptr);
    Quaternion want = Quaternion::EulerZ(c.degrees);
    // A turn about Z shows in z and w alone: for 90 degrees both are about 0.7071.
    EXPECT_NEAR(move->transform().localRotation.z, want.z, 1e-5);
    EXPECT_NEAR(move->transform().localRotation.w, want.w, 1e-5);
  }
}

TEST(EulerRotationTest, RoundTrips) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 350, 200}};
  for (Vector3 c : cases) {
    // Different angle triples can describe one rotation, so the rotations are compared and not the
    // angles.
    Vector3 back = QuaternionToEuler(EulerToQuaternion(c));
    Quaternion a = EulerToQuaternion(c), b = EulerToQuaternion(back);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a dot product of -1 counts as equal too.
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4) << c.x << "," << c.y << "," << c.z;
  }
}

TEST(HomingTime, RemainingDurationNeverGrowsNorGoesBelowZero) {
  struct Case {
    float duration;
    double shot, now;
    float want;
  };
  const Case cases[] = {
      {2, 100, 100.5, 1.5f},  // half a second on the way
      {2, 100, 103, 0},       // shot longer ago than the flight lasts: lands at once
      {2, 100, 99, 2},        // a shot time in the future does not lengthen the flight
      {0, 5, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HommingMove::GetRemainingDuration(c.duration, c.shot, c.now), c.want);
  }
}

class Homing : public Flight {
 protected:
  HommingMove* MakeHoming() {
    auto* m = GameObject::Create("homing")->AddComponent<HommingMove>();
    m->SetUp();
    return m;
  }
};

TEST_F(Homing, FollowsTheLiveTargetAndFallsBackWhenItIsGone) {
  HommingMove* m = MakeHoming();
  std::optional<Vector3> live = Vector3(10, 0, 0);
  // Captures `live` by reference, so the reset further down is seen at the mover's next lookup.
  // Ids other than 7 find nobody.
  m->locateTarget = [&](uint32_t netId) { return netId == 7 ? live : std::nullopt; };
  int finished = 0;
  m->Init({0, 0}, {0, -4}, 1, 7, 42, [&](GameObject&) { ++finished; });
  EXPECT_EQ(HommingMove::FindFlying(42), m);
  // A frame of 0.5 s is longer than the 0.25 s re-aim interval, so the frame after the reset is
  // due for a new aim.
  Frame(0.5f);
  EXPECT_NEAR(m->transform().position().x, 5, 1e-4);  // half way to the live target
  live.reset();                                       // the target died: the next aim is the fallback
  Frame(0.5f);
  EXPECT_EQ(m->transform().position(), Vector3(0, -4, 0));
  // Two frames make exactly 1 s, and reaching the flight time is enough to finish.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(HommingMove::FindFlying(42), nullptr);
  Frame(0.5f);
  EXPECT_EQ(finished, 1);  // once only
}

TEST_F(Homing, ZeroDurationFinishesAtOnceAndCancelFinishesOnce) {
  HommingMove* now = MakeHoming();
  int finished = 0;
  // Finishes inside Init, before any frame runs. No locator is set, so the fallback point is where
  // it lands.
  now->Init({0, 0}, {2, 2}, 0, 1, 5, [&](GameObject&) { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(now->transform().position(), Vector3(2, 2, 0));

  HommingMove* later = MakeHoming();
  later->Init({0, 0}, {2, 2}, 3, 1, 6, [&](GameObject&) { ++finished; });
  EXPECT_EQ(HommingMove::FindFlying(999), nullptr);  // an id no mover carries changes nothing
  HommingMove::FindFlying(6)->Cancel();
  // Reached through the kept pointer, as the id is no longer indexed. The count of 2 is one finish
  // for each mover, so this call added none.
  later->Cancel();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(HommingMove::FindFlying(6), nullptr);
}

TEST_F(Homing, AMoverBackInItsPoolIsNoLongerFound) {
  HommingMove* m = MakeHoming();
  m->Init({0, 0}, {2, 2}, 3, 1, 8, nullptr);
  // Deactivating runs OnDisable, which has to drop the index entry; otherwise id 8 would lead a
  // cancellation to an idle mover.
  m->gameObject().SetActive(false);
  EXPECT_EQ(HommingMove::FindFlying(8), nullptr);
  m->gameObject().SetActive(true);
  m->Init({0, 0}, {2, 2}, 3, 1, 9, nullptr);
  EXPECT_EQ(HommingMove::FindFlying(9), m);
  // Destruction has to clear the entry as well, or the index would keep a pointer to freed memory.
  ObjectOps::DestroyImmediate(&m->gameObject());
  EXPECT_EQ(HommingMove::FindFlying(9), nullptr);
}

}  // namespace movement_test
