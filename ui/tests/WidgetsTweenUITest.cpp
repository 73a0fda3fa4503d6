/*
 * Drives TweenUI and VfxUI through hand-fed frame times and compares scale, position, alpha,
 * rotation and material values with those due at known moments. The fixture builds each TweenUI
 * while its object is inactive, so a test can assign fields before the component wakes. A test
 * then calls the method under test, advances time with Frame or Run and reads the state back. The
 * effect tests do the same with completion callbacks, first over a hand-controlled fake and then
 * over real particle emitters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/ParticleSystem.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/TweenUI.h"
#include "ui/widgets/VfxUI.h"

using platform::GameObject;
using platform::UIBuilder;

namespace widgets_tween_ui_test {

class TweenUITest : public uitest::UITest {
 protected:
  // A TweenUI on a fresh object, `setUp` run on it before it wakes.
  TweenUI* Make(const std::function<void(TweenUI&, GameObject&)>& setUp = {}) {
    // The position (10, 10) matters: it is the designed place that RecoverMoveRect has to bring
    // the object back to.
    auto* rect = UIBuilder::CreateRect("Tweened", root, platform::RectPlacement::At({10, 10}, {50, 50}));
    GameObject& go = rect->gameObject();
    // Inactive before the component is added, so that setUp has filled its fields by the time
    // SetActive(true) wakes it.
    go.SetActive(false);
    auto* t = go.AddComponent<TweenUI>();
    if (setUp) setUp(*t, go);
    go.SetActive(true);
    return t;
  }
  float ScaleOf(const TweenUI& t) const { return t.myTransform->localScale().x; }
  void Run(float seconds, float step = 0.01f) {
    // The small tolerance absorbs float error in the summed steps. Without it, fifty steps of 0.01
    // could end just short of 0.5 and run one frame too many.
    for (float done = 0; done < seconds - 1e-4f; done += step) Frame(step);
  }
};

TEST_F(TweenUITest, PunchTappedTwiceRestartsFromTheCurrentSize) {
  TweenUI* t = Make();
  t->TweenScale();
  Frame(0.1f);
  const float midway = ScaleOf(*t);
  // The punch climbs from 1 to 1.3 in 0.15 s, so after 0.1 s it stands at 1 + 0.3 * 0.1 / 0.15 =
  // 1.2.
  EXPECT_NEAR(midway, 1.2f, 1e-3f);
  t->TweenScale();  // kills the first punch
  Frame(0.15f);
  // The second punch starts at 1.2 and not at 1, yet it still peaks at 1.3 after its own full 0.15
  // s.
  EXPECT_NEAR(ScaleOf(*t), 1.3f, 1e-4f);
  Frame(0.075f);
  // Halfway down the 0.15 s return from 1.3 to 1.0.
  EXPECT_NEAR(ScaleOf(*t), 1.15f, 1e-3f);
  Frame(0.075f);
  EXPECT_NEAR(ScaleOf(*t), 1.0f, 1e-4f);
  Run(0.5f);
  EXPECT_NEAR(ScaleOf(*t), 1.0f, 1e-4f);  // nothing of the first punch is left
}

TEST_F(TweenUITest, ScaleInStartsAtOnceAndFollowsItsCurve) {
  TweenUI* t = Make();
  // The argument is the delay in seconds. With none, the size grows from 0.25 to 1 over one
  // second, so half a second gives 0.25 + 0.75 / 2 = 0.625.
  t->TweenScaleWithEase(0);
  EXPECT_FLOAT_EQ(ScaleOf(*t), 0.25f);
  Frame(0.5f);
  EXPECT_NEAR(ScaleOf(*t), 0.625f, 1e-4f);
  Frame(0.5f);
  EXPECT_NEAR(ScaleOf(*t), 1.0f, 1e-5f);

  t->ease = platform::Ease::OutQuad;
  t->TweenScaleWithEase(0.5f);
  // The start size is applied by the call itself, before any frame, and is held through the whole
  // delay.
  EXPECT_FLOAT_EQ(ScaleOf(*t), 0.25f);
  Frame(0.5f);  // the delay
  EXPECT_FLOAT_EQ(ScaleOf(*t), 0.25f);
  Frame(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, which makes the expected size 0.25 + 0.75 * 0.75
  // = 0.8125.
  EXPECT_NEAR(ScaleOf(*t), 0.25f + 0.75f * platform::EaseValue(platform::Ease::OutQuad, 0.5f), 1e-4f);
}

TEST_F(TweenUITest, SlideAndSlideBackToTheDesignedPlace) {
  TweenUI* t = Make([](TweenUI& t, GameObject& go) {
    t.myRectArea = go.GetComponent<platform::RectTransform>();
    t.targetRectMove = {100, 0};
    t.rectMoveDuration = 0.2f;
    t.useFadeOnRectMove = true;
    t.fadeGroup = go.AddComponent<platform::CanvasGroup>();
    t.startAlpha = 0;
    t.endAlpha = 1;
    t.fadeDuration = 0.2f;
  });
  t->myRectArea->SetAnchoredPosition({50, 50});  // moved by code after creation
  t->MoveRect();
  // The start alpha is in force as soon as MoveRect returns, with no frame in between.
  EXPECT_FLOAT_EQ(t->fadeGroup->alpha(), 0);
  Frame(0.1f);
  // The slide starts from the current (50, 50), not from the designed place; half of 0.2 s towards
  // (100, 0) gives (75, 25).
  uitest::ExpectVec(t->myRectArea->anchoredPosition(), {75, 25});
  Frame(0.1f);
  uitest::ExpectVec(t->myRectArea->anchoredPosition(), {100, 0});
  EXPECT_FLOAT_EQ(t->fadeGroup->alpha(), 1);

  t->RecoverMoveRect();
  // Recovery goes to the place the object had when it woke, (10, 10), and ignores the later move
  // to (50, 50). The alpha returns to startAlpha too.
  uitest::ExpectVec(t->myRectArea->anchoredPosition(), {10, 10});
  EXPECT_FLOAT_EQ(t->fadeGroup->alpha(), 0);

  // Back in place also when called mid-slide: the slide does not carry it off again.
  t->MoveRect();
  Frame(0.1f);
  t->RecoverMoveRect();
  // Longer than the 0.2 s slide, so a tween that was still alive would have reached (100, 0) by
  // now.
  Run(0.3f);
  uitest::ExpectVec(t->myRectArea->anchoredPosition(), {10, 10});
}

TEST_F(TweenUITest, MissingTargetsDoNothing) {
  // Has to exist before MoveRect is called, or the message checked below would not be captured.
  platform::LogCapture capture;
  TweenUI* t = Make();
  t->MoveRect();
  EXPECT_TRUE(capture.Contains("myRectArea null"));
  t->Fade(0);
  t->RecoverAlpha();
  t->RecoverMaterial();
  t->RecoverMoveRect();
  t->LoopRatation();
  Run(0.1f);
  // None of the calls above may leave a tween running when its target field is unset.
  EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
}

TEST_F(TweenUITest, FadeWaitsForItsDelayFromTheStartAlpha) {
  TweenUI* t = Make([](TweenUI& t, GameObject& go) {
    t.fadeGroup = go.AddComponent<platform::CanvasGroup>();
    t.startAlpha = 1;
    t.endAlpha = 0.2f;
    t.fadeDuration = 0.4f;
  });
  t->Fade(0.3f);
  EXPECT_FLOAT_EQ(t->fadeGroup->alpha(), 1);
  Frame(0.3f);
  EXPECT_FLOAT_EQ(t->fadeGroup->alpha(), 1);
  Frame(0.2f);
  // 0.2 s into the 0.4 s fade, halfway between 1 and 0.2.
  EXPECT_NEAR(t->fadeGroup->alpha(), 0.6f, 1e-4f);
  Frame(0.2f);
  EXPECT_NEAR(t->fadeGroup->alpha(), 0.2f, 1e-5f);
}

TEST_F(TweenUITest, ScaleAndFadePunchesWhileFading) {
  TweenUI* t = Make([](TweenUI& t, GameObject& go) {
    t.fadeGroup = go.AddComponent<platform::CanvasGroup>();
    t.startAlpha = 0;
    t.endAlpha = 1;
    t.fadeDuration = 0.3f;
  });
  platform::Ref<platform::CanvasGroup> group = t->fadeGroup;
  // The first call runs without a fade group, so the restart is also checked when the sequence
  // being replaced had nothing to fade.
  t->fadeGroup = nullptr;
  t->ScaleAndFade();
  // Keeps a handle to the first sequence, because the second call replaces t->sequence.
  const platform::Sequence first = t->sequence;
  t->fadeGroup = group;
  t->ScaleAndFade();  // the first sequence is killed, never doubled
  EXPECT_FALSE(first.IsActive());
  Frame(0.15f);
  EXPECT_NEAR(ScaleOf(*t), 1.3f, 1e-3f);
  EXPECT_NEAR(t->fadeGroup->alpha(), 0.5f, 1e-3f);
  // Goes past the 0.3 s that both the punch and the fade take, so both have settled.
  Run(0.2f);
  EXPECT_NEAR(ScaleOf(*t), 1.0f, 1e-4f);
  EXPECT_NEAR(t->fadeGroup->alpha(), 1.0f, 1e-4f);
}

TEST_F(TweenUITest, SpinStepsByTheFrameTime) {
  struct Case {
    bool left;
    float expected;
  } cases[] = {{false, 45}, {true, -45}};
  for (const Case& c : cases) {
    TweenUI* t = Make([&](TweenUI& t, GameObject& go) {
      t.myRectArea = go.GetComponent<platform::RectTransform>();
      t.rotationSpeed = 90;
      t.useLeftRoation = c.left;
    });
    // LoopRatation is called by hand after this frame and turns by speed times frame time: 90 *
    // 0.5 = 45 degrees, negated for left.
    Frame(0.5f);
    t->LoopRatation();
    const platform::Quaternion q = t->myRectArea->transform().localRotation;
    // For a turn about z, q.z is the sine and q.w the cosine of half the angle; atan2 keeps the
    // sign, and the factor converts radians to degrees.
    EXPECT_NEAR(2 * std::atan2(q.z, q.w) * 57.2957795f, c.expected, 1e-3f);
  }
}

TEST_F(TweenUITest, ShineSweepsItsOwnMaterialCopy) {
  auto shared = platform::Material::Create("UI/Shine");
  std::vector<platform::Image*> images;
  auto setUp = [&](TweenUI& t, GameObject& go) {
    images = {UIBuilder::CreateImage("A", &go), UIBuilder::CreateImage("B", &go)};
    // The null entry in the middle must be skipped without stopping the images after it from being
    // handled.
    t.shineImage = {images[0], nullptr, images[1]};
    t.material = shared;
    t.shineDuration = 0.2f;
  };
  TweenUI* t = Make(setUp);
  TweenUI* other = Make(setUp);
  t->Shine();
  other->Shine();
  ASSERT_TRUE(t->materialInstance);
  EXPECT_NE(t->materialInstance, shared);
  EXPECT_NE(t->materialInstance, other->materialInstance);
  EXPECT_EQ(images[0]->material(), other->materialInstance);  // `images` holds the last object's
  EXPECT_FALSE(images[0]->maskable());
  Frame(0.1f);
  // The sweep runs from 0 to 1 over shineDuration, so half of 0.2 s gives 0.5.
  EXPECT_NEAR(t->materialInstance->GetFloat("_ShineLocation"), 0.5f, 1e-4f);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(t->materialInstance->GetFloat("_ShineLocation"), 1);
  // Masking is off only while the sweep runs and comes back when it ends.
  EXPECT_TRUE(images[0]->maskable());
  EXPECT_FALSE(shared->HasProperty("_ShineLocation"));

  const platform::MaterialRef copy = t->materialInstance;
  t->RecoverMaterial();
  EXPECT_FLOAT_EQ(copy->GetFloat("_ShineLocation"), 0);
  t->Shine();
  EXPECT_EQ(t->materialInstance, copy);  // reused
}

TEST_F(TweenUITest, ForceMovePlacesTheObjectAtOnce) {
  TweenUI* t = Make();
  t->ForceMove(platform::Vector2{300, 400});
  uitest::ExpectVec(t->transform().position(), {300, 400});
  auto* target = UIBuilder::CreateRect("Target", root, platform::RectPlacement::At({-100, 50}, {10, 10}));
  t->ForceMove(7, target);
  uitest::ExpectVec(t->transform().position(),
                    platform::Vector2{target->transform().position().x, target->transform().position().y});
  t->ForceMove(7, nullptr);  // no target: stays
}

// ---- effects

class FakeParticles : public platform::Component, public IUIParticleSystem {
 public:
  // Two separate flags, so a test can let the particles die while the system still reports that it
  // is playing.
  bool alive = false, playing = false;
  int plays = 0, clears = 0;
  void Play() override {
    ++plays;
    alive = playing = true;
  }
  bool IsPlaying() const override { return playing; }
  bool IsAlive() const override { return alive; }
  void StopAndClear() override {
    ++clears;
    alive = playing = false;
  }
};

TEST_F(TweenUITest, EffectCallsOnlyTheLatestCallbackOnceWhenItDies) {
  GameObject* go = GameObject::Create("Vfx", root);
  auto* particles = go->AddComponent<FakeParticles>();
  auto* vfx = go->AddComponent<VfxUI>();
  vfx->buffParticle = particles;
  auto* target = UIBuilder::CreateRect("Target", root, platform::RectPlacement::At({200, 0}, {10, 10}));
  std::vector<std::string> calls;
  vfx->Process(&target->transform(), [&] { calls.push_back("first"); });
  // Replaces the pending callback: "first" is dropped and never called.
  vfx->Process(&target->transform(), [&] { calls.push_back("second"); });
  uitest::ExpectVec(vfx->transform().position(),
                    platform::Vector2{target->transform().position().x, target->transform().position().y});
  Frame();
  Frame();
  EXPECT_TRUE(calls.empty());
  // Only alive is cleared; playing stays true, so completion has to follow IsAlive and not
  // IsPlaying.
  particles->alive = false;
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

  calls.clear();
  vfx->Process(&target->transform(), [&] { calls.push_back("third"); });
  // Clears the particles and runs the callback within the call, so the checks below need no frame.
  // The later frames show that it does not run again.
  vfx->ForceFinish();
  EXPECT_EQ(particles->clears, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
  particles->alive = false;
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST_F(TweenUITest, AMediaEmitterEffectFinishesOnceItsLastParticlesDie) {
  GameObject* go = GameObject::Create("Vfx", root);
  auto* sparks = go->AddComponent<platform::ParticleSystem>();
  auto* glow = GameObject::Create("Glow", go)->AddComponent<platform::ParticleSystem>();
  sparks->playOnAwake = glow->playOnAwake = false;
  // The child's particles outlive the root's by 0.4 s, which leaves a window where only the child
  // still shows something.
  sparks->startLifetime = 0.1f;
  glow->startLifetime = 0.5f;
  auto* vfx = go->AddComponent<VfxUI>();
  vfx->buffParticle = sparks;
  int calls = 0;
  vfx->Process(nullptr, [&] { ++calls; });
  EXPECT_TRUE(sparks->isPlaying() && glow->isPlaying()) << "the emitters below it play too";
  // One second in all, longer than both lifetimes, so only continued emission can be keeping the
  // effect unfinished.
  for (int i = 0; i < 5; ++i) Frame(0.2f);
  EXPECT_EQ(calls, 0) << "still emitting";

  // Ends emission in the child too, while particles already out live on. The next two frames reach
  // 0.4 s: past the root's 0.1 s, short of the child's 0.5 s.
  sparks->Stop(true);
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_EQ(calls, 0) << "the child's particles still show after the root's died";
  for (int i = 0; i < 4; ++i) Frame(0.2f);
  EXPECT_EQ(calls, 1);

  vfx->Process(nullptr, [&] { ++calls; });
  vfx->ForceFinish();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(sparks->isPlaying() || glow->isPlaying()) << "cleared at once";
}

}  // namespace widgets_tween_ui_test
