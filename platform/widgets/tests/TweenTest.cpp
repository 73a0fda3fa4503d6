/*
 * Checks tweens by stepping the engine with hand-picked frame times, so that each expected value
 * can be worked out from elapsed time over duration. A tween made through Tweens is registered at
 * once but moves only when a frame ticks; the returned handle pauses, completes or kills it and
 * stays usable after it has ended. Callbacks count into locals captured by reference, which
 * therefore have to outlive the frames that may fire them. Later tests put tweens into a Sequence,
 * which plays its parts on its own timeline, and run a second engine beside the fixture's to show
 * that their tweens are kept apart.
 */
#include "platform/widgets/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace tween_test {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Tweens;
using platform::Vector2;
using uitest::ExpectVec;

class TweenTest : public uitest::UITest {
 protected:
  platform::RectTransform* MakeRect(Vector2 at = {}) {
    return platform::UIBuilder::CreateRect("Moving", root, platform::RectPlacement::At(at, {10, 10}));
  }
  // Filled by the callbacks of the sequence test, so that their order can be compared as well as
  // their number.
  std::vector<std::string> log;
};

TEST(EaseValueTest, EveryCurveKeepsItsEndsAndKnownMidpoints) {
  // The loop relies on the Ease values being contiguous from 0 with InOutBounce as the last; a
  // curve added after it would not be covered until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(platform::EaseValue(static_cast<Ease>(e), 0), 0, 1e-4f);
    EXPECT_NEAR(platform::EaseValue(static_cast<Ease>(e), 1), 1, 1e-4f);
    // Out of range clamps; NaN counts as the start.
    EXPECT_NEAR(platform::EaseValue(static_cast<Ease>(e), -3), 0, 1e-4f);
    EXPECT_NEAR(platform::EaseValue(static_cast<Ease>(e), 7), 1, 1e-4f);
    EXPECT_EQ(platform::EaseValue(static_cast<Ease>(e), NAN), 0);
  }
  // Values worked out from the curves: InQuad is t², so 0.5 gives 0.25; OutQuad mirrors it, 1 -
  // 0.5² = 0.75; OutSine is sin(t·π/2), so a third gives sin(30°) = 0.5.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::InQuart, 0.5f, 0.0625f}, {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(platform::EaseValue(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
  // Back overshoots below 0 on the way in, and past 1 on the way out.
  EXPECT_LT(platform::EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(platform::EaseValue(Ease::OutBack, 0.8f), 1);
  // A number that names no curve is linear.
  EXPECT_NEAR(platform::EaseValue(static_cast<Ease>(999), 0.4f), 0.4f, 1e-6f);
}

TEST_F(TweenTest, MovesByTheFrameClockAndEndsExactlyOnTheTarget) {
  auto* rect = MakeRect({0, 0});
  int completes = 0, kills = 0, starts = 0;
  Tween t =
      Tweens::AnchorPos(rect, {100, -40}, 1.0f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
      });
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  ExpectVec(rect->anchoredPosition(), {0, 0});  // nothing happens before a frame

  Frame(0.25f);
  // With no ease set the way is linear: 0.25 s of 1 s is a quarter of (100, -40).
  ExpectVec(rect->anchoredPosition(), {25, -10});
  EXPECT_EQ(starts, 1);
  Frame(0.5f);
  ExpectVec(rect->anchoredPosition(), {75, -30});
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
  Frame(0.5f);  // past the end: clamps to the target
  // Compared exactly, not within a tolerance: the last step has to land on the target itself
  // although the clock has reached 1.25 s.
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, -40}));
  EXPECT_EQ(completes, 1);
  // A natural end fires OnKill as well as OnComplete, so cleanup placed in OnKill runs in both
  // cases.
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Frame(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
  auto* rect = MakeRect();
  float value = -1;
  Tween second;
  Tweens::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    // Made from inside the tick that ends the first tween. Its setter is not called in that frame,
    // not even with the start value 0, so value is still -1 below.
    second = Tweens::Value(0, 10, 1.0f, [&](float v) { value = v; });
  });
  Frame(0.2f);
  ASSERT_TRUE(second.IsActive());
  EXPECT_EQ(value, -1);
  Frame(0.5f);
  // The 0.1 s by which the frame overshot the first tween is not passed on: 0.5 s of 1 s gives 5,
  // not 6.
  EXPECT_NEAR(value, 5, 1e-4f);
  (void)rect;
}

TEST_F(TweenTest, DelayRunsFirstAndTheStartValueIsReadWhenItEnds) {
  auto* rect = MakeRect({0, 0});
  Tween t = Tweens::AnchorPos(rect, {100, 0}, 1.0f).SetDelay(0.5f);
  Frame(0.25f);
  EXPECT_FALSE(t.IsPlaying());
  rect->SetAnchoredPosition({50, 0});  // moved during the delay: the tween starts from here
  Frame(0.25f);
  EXPECT_TRUE(t.IsPlaying());
  // The two frames add up to exactly the 0.5 s delay, so the tween is playing with no time of its
  // own yet and the rectangle is still at 50.
  ExpectVec(rect->anchoredPosition(), {50, 0});
  Frame(0.5f);
  // Half of the way from the start read after the delay: 50 + (100 - 50) × 0.5 = 75. A start read
  // at creation would give 50.
  ExpectVec(rect->anchoredPosition(), {75, 0});
  Frame(0.5f);
  ExpectVec(rect->anchoredPosition(), {100, 0});
}

// delay + duration is rounded to single precision; for these pairs (end - delay) falls short of the
// duration, and a tween that waited for exactly its duration would never end.
TEST_F(TweenTest, EndsWhenDelayPlusDurationRoundsDown) {
  const std::pair<float, float> cases[] = {{0.4f, 0.5f}, {0.8f, 1.0f}, {1.2f, 0.3f}, {0.6f, 0.7f}};
  for (auto [delay, duration] : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << delay << ", duration " << duration);
    auto* rect = MakeRect({0, 0});
    int completed = 0;
    Tween t = Tweens::AnchorPos(rect, {100, 0}, duration).SetDelay(delay).OnComplete([&] { ++completed; });
    // 40 frames of 0.1 s make 4 s, well beyond the longest case (0.8 + 1.0), so a tween still
    // active afterwards is stuck and not merely late.
    for (int i = 0; i < 40; ++i) Frame(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    ExpectVec(rect->anchoredPosition(), {100, 0});
  }
}

TEST_F(TweenTest, EaseShapesTheWayAndACustomCurveReplacesIt) {
  float a = 0, b = 0;
  Tweens::Value(0, 100, 1, [&](float v) { a = v; }).SetEase(Ease::InQuad);
  // The custom curve is a step that already returns 1 at exactly 0.5, hence 100 after the first
  // frame where InQuad gives 0.5² × 100 = 25.
  Tweens::Value(0, 100, 1, [&](float v) { b = v; }).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  Frame(0.5f);
  EXPECT_NEAR(a, 25, 1e-3f);
  EXPECT_NEAR(b, 100, 1e-3f);
  Frame(0.25f);
  EXPECT_NEAR(a, 56.25f, 1e-3f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  float scaled = 0, unscaled = 0;
  Tweens::Value(0, 1, 1, [&](float v) { scaled = v; });
  Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaled();
  engine.SetTimeScale(0.5f);
  // The scaled tween advances by 0.5 × 0.5 = 0.25 s, the unscaled one by the full 0.5 s. With the
  // scale at 0 below, only the unscaled one goes on.
  Frame(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  engine.SetTimeScale(0);
  Frame(0.25f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  // The frames stop at 0.5, 1.5 and 2.5 s. At 1.5 s Restart is at 5 again, Yoyo is at 5 on its way
  // back from 10, and Incremental has added a whole loop, 10 + 5 = 15. Restart and Yoyo differ
  // only in where they end.
  struct Case {
    LoopType type;
    float midSecondLoop, end;
  } cases[] = {{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float v = -1;
    int completes = 0;
    Tween t = Tweens::Value(0, 10, 1, [&](float x) { v = x; }).SetLoops(2, c.type).OnComplete([&] { ++completes; });
    Frame(0.5f);
    EXPECT_NEAR(v, 5, 1e-4f);
    Frame(1.0f);
    EXPECT_NEAR(v, c.midSecondLoop, 1e-4f);
    // OnComplete belongs to the whole run, so the end of the first loop does not fire it.
    EXPECT_EQ(completes, 0);
    Frame(1.0f);
    EXPECT_EQ(v, c.end);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, AnEndlessLoopRunsUntilCompletedWhichEndsTheCurrentLoop) {
  float v = 0;
  int completes = 0;
  Tween t = Tweens::Value(0, 10, 1, [&](float x) { v = x; }).SetLoops(-1).OnComplete([&] { ++completes; });
  // 10 s are ten whole loops of 1 s, so the half second that follows lands in the middle of a
  // loop.
  for (int i = 0; i < 40; ++i) Frame(0.25f);
  EXPECT_TRUE(t.IsActive());
  Frame(0.5f);  // half-way through a loop
  EXPECT_NEAR(v, 5, 1e-3f);
  t.Complete();
  EXPECT_EQ(v, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  auto* a = MakeRect({0, 0});
  auto* b = MakeRect({0, 0});
  int completesA = 0, killsA = 0, completesB = 0;
  Tween ta = Tweens::AnchorPos(a, {100, 0}, 1).OnComplete([&] { ++completesA; }).OnKill([&] { ++killsA; });
  // The handle is dropped, yet the tween keeps running; it is reached again below through its
  // target b.
  Tweens::AnchorPos(b, {100, 0}, 1).OnComplete([&] { ++completesB; });
  Tweens::Fade(b->gameObject().AddComponent<platform::CanvasGroup>(), 0, 2);
  Frame(0.5f);
  ta.Kill();
  EXPECT_EQ(killsA, 1);
  EXPECT_EQ(completesA, 0);
  ta.Kill();  // a second kill does nothing
  EXPECT_EQ(killsA, 1);
  EXPECT_TRUE(Tweens::IsTweening(b));
  EXPECT_EQ(Tweens::Kill(b, true), 1);  // the fade is linked to its group, not to the rectangle
  EXPECT_EQ(completesB, 1);
  ExpectVec(b->anchoredPosition(), {100, 0});
  Frame(0.5f);
  ExpectVec(a->anchoredPosition(), {50, 0});
  // Only the fade is left: it lasts 2 s and 1 s has passed, while ta was killed and the move of b
  // completed.
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectDiesQuietly) {
  auto* rect = MakeRect();
  int callbacks = 0;
  Tween t =
      Tweens::AnchorPos(rect, {100, 0}, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
      });
  Frame(0.25f);
  // The one call so far is OnUpdate, fired by the single frame that has run.
  EXPECT_EQ(callbacks, 1);
  // Destroying the target ends the tween without OnComplete or OnKill, so code that must run even
  // then cannot rely on either of them.
  platform::DestroyImmediate(&rect->gameObject());
  EXPECT_FALSE(t.IsActive());
  Frame(0.25f);
  t.Complete();
  t.Kill(true);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // An empty handle and a null target ignore everything.
  Tween none = Tweens::AnchorPos(nullptr, {1, 1}, 1);
  EXPECT_FALSE(none);
  // Calls on an empty handle can still be chained, so a caller need not test for a null target
  // first.
  none.SetDelay(1).OnComplete([&] { ++callbacks; }).Complete();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, FadesAndColoursGroupsAndGraphics) {
  auto* group = root->AddComponent<platform::CanvasGroup>();
  auto* image = platform::UIBuilder::CreateImage("Image", root);
  Tweens::Fade(group, 0, 0.5f);
  Tweens::Fade(image, 0.5f, 1);
  Tweens::ColorTo(platform::UIBuilder::CreateImage("Tinted", root), platform::Color(0, 0, 1, 1), 1);
  Frame(0.25f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // From 1 to 0.5 in 1 s: a quarter of the way is 1 - 0.125 = 0.875. The group's fade takes 0.5 s
  // and is already half done.
  EXPECT_NEAR(image->color().a, 0.875f, 1e-4f);
  EXPECT_EQ(image->color().r, 1);  // only the opacity changes
  Frame(0.75f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(image->color().a, 0.5f);
  auto* tinted = platform::UIBuilder::Find<platform::Image>(root, "Tinted");
  EXPECT_EQ(tinted->color(), platform::Color(0, 0, 1, 1));
}

TEST_F(TweenTest, MoveAndScaleTransforms) {
  platform::GameObject* go = platform::GameObject::Create("Thing");
  Tweens::Move(&go->transform(), {10, 20, 0}, 1);
  // A single number scales all three axes; from 1 to 3 the half-way value is 2.
  Tweens::Scale(&go->transform(), 3.0f, 1);
  Frame(0.5f);
  EXPECT_NEAR(go->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(go->transform().localScale().y, 2, 1e-4f);
  Frame(0.5f);
  EXPECT_EQ(go->transform().position(), (platform::Vector3{10, 20, 0}));
  EXPECT_EQ(go->transform().localScale(), (platform::Vector3{3, 3, 3}));
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOn) {
  float v = 0;
  Tween t = Tweens::Value(0, 1, 1, [&](float x) { v = x; });
  Frame(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frame(0.5f);
  EXPECT_NEAR(v, 0.25f, 1e-4f);
  t.Play();
  Frame(0.5f);
  // The 0.5 s spent paused is not caught up: 0.25 + 0.5 = 0.75.
  EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ASequencePlacesTweensAndCallbacksOnOneTimeline) {
  auto* rect = MakeRect({0, 0});
  auto* group = rect->gameObject().AddComponent<platform::CanvasGroup>();
  platform::Sequence s = Tweens::NewSequence();
  // Timeline: first move 0..1 with the fade joined at its start (0..0.5), "mid" at 1, interval
  // 1..1.5, second move 1.5..2.5. InsertCallback takes a time on the timeline and leaves its end
  // alone, so "early" fires at 0.25 though it is added last, and the duration is 2.5.
  s.Append(Tweens::AnchorPos(rect, {100, 0}, 1))
      .Join(Tweens::Fade(group, 0, 0.5f))
      .AppendCallback([&] { log.push_back("mid"); })
      .AppendInterval(0.5f)
      .Append(Tweens::AnchorPos(rect, {100, 100}, 1))
      .InsertCallback(0.25f, [&] { log.push_back("early"); });
  s.OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts play only through the sequence

  Frame(0.25f);
  ExpectVec(rect->anchoredPosition(), {25, 0});
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  Frame(1.0f);  // 1.25: the first move is done, the interval runs
  ExpectVec(rect->anchoredPosition(), {100, 0});
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "mid"}));
  Frame(0.75f);  // 2.0: half of the second move, which starts where the first ended
  ExpectVec(rect->anchoredPosition(), {100, 50});
  Frame(0.5f);
  ExpectVec(rect->anchoredPosition(), {100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"early", "mid", "done"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ASequenceLoopReplaysItsPartsAndKillingItStopsThem) {
  float v = 0;
  int calls = 0;
  platform::Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Value(0, 10, 1, [&](float x) { v = x; })).AppendCallback([&] { ++calls; });
  s.SetLoops(3);
  // One loop lasts 1 s, since the callback at its end takes no time. The next frame reaches 1.5 s,
  // which is half of the second loop with one callback passed.
  Frame(0.5f);
  EXPECT_NEAR(v, 5, 1e-4f);
  Frame(1.0f);  // the second loop starts from the beginning
  EXPECT_NEAR(v, 5, 1e-4f);
  EXPECT_EQ(calls, 1);
  s.Kill();
  // Long enough to finish the second loop if the part still ran; v staying at 5 shows that it
  // ended with its sequence.
  Frame(1.0f);
  EXPECT_NEAR(v, 5, 1e-4f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EachEngineContextHasItsOwnTweens) {
  float mine = 0, theirs = 0;
  Tweens::Value(0, 1, 1, [&](float x) { mine = x; });
  platform::Engine other(platform::EngineOptions{"other", true, -1});
  {
    // While this scope lives, Tweens works on the other engine. It counts 1 there although the
    // fixture's engine has an active tween too.
    platform::EngineScope otherScope(other);
    Tweens::Value(0, 1, 1, [&](float x) { theirs = x; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
  }
  Frame(0.5f);
  EXPECT_NEAR(mine, 0.5f, 1e-4f);
  EXPECT_EQ(theirs, 0);
  // Ticked outside its scope, the other engine still advances its own tween, and by this 0.25 s
  // alone: the fixture's 0.5 s frame has not touched it.
  other.Tick(0.25f);
  EXPECT_NEAR(theirs, 0.25f, 1e-4f);
  other.Shutdown();
}

}  // namespace tween_test
