// The notification dot: the ease-out grow on the frame clock, a shrink that starts from full size,
// no animation for a repeated state, and taps that clear a key or have it recomputed.
#include <gtest/gtest.h>

#include "events/NotifyDotManager.h"
#include "hud/tests/HUDTestSupport.h"
#include "platform/engine/GameObject.h"
#include "social/notices/NotifyDotComponent.h"

namespace notify_dot_component_test {

class NotifyDotComponentTest : public hudtest::HUDTest {
 protected:
  NotifyDotComponent* MakeDot(const std::string& key, float pulseSpeed = 1) {
    platform::GameObject* go = platform::GameObject::Create("Dot " + key);
    platform::GameObject* shown = platform::GameObject::Create("Red", go);
    shown->SetActive(false);
    auto* dot = go->AddComponent<NotifyDotComponent>();
    dot->featureKey = key;
    dot->dotObject = shown;
    dot->pulseSpeed = pulseSpeed;
    return dot;
  }
  static float Scale(NotifyDotComponent* dot) { return dot->dotObject->transform().localScale().x; }
  static constexpr float kDt = 0.05f;
};

TEST(NotifyDotEaseTest, EasesOutAndClamps) {
  struct Case {
    float u, f;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.4375f}, Case{0.5f, 0.75f}, Case{1, 1}, Case{1.5f, 1}})
    EXPECT_FLOAT_EQ(NotifyDotComponent::Ease(c.u), c.f) << c.u;
}

TEST_F(NotifyDotComponentTest, PulseSpeedTwoGrowsTheDotInHalfASecond) {
  NotifyDotComponent* dot = MakeDot("Friend.Root", 2);
  Frame(kDt);
  dot->SetDotActive(true);
  EXPECT_TRUE(dot->dotObject->activeSelf());
  // The routine's first step runs at once with the frame's time, then one step per frame.
  struct Step {
    int frames;  // since the call
    float scale;
  };
  int done = 0;
  for (const Step& s :
       {Step{0, NotifyDotComponent::Ease(0.1f)}, Step{4, 0.75f}, Step{7, NotifyDotComponent::Ease(0.8f)}, Step{9, 1}}) {
    for (; done < s.frames; ++done) Frame(kDt);
    EXPECT_NEAR(Scale(dot), s.scale, 1e-5f) << s.frames << " frames";
  }
  Frame(kDt);
  Frame(kDt);
  EXPECT_FALSE(dot->animationCoroutine) << "the animation ended";
  EXPECT_FLOAT_EQ(Scale(dot), 1);
}

TEST_F(NotifyDotComponentTest, HidingMidGrowShrinksFromFullSize) {
  NotifyDotComponent* dot = MakeDot("Friend.Root");
  Frame(kDt);
  dot->SetDotActive(true);
  for (int i = 0; i < 3; ++i) Frame(kDt);
  ASSERT_LT(Scale(dot), 1);
  dot->SetDotActive(false);
  EXPECT_NEAR(Scale(dot), 1 - NotifyDotComponent::Ease(0.05f), 1e-5f) << "from 1, not from the scale reached";
  EXPECT_TRUE(dot->dotObject->activeSelf()) << "shown while it shrinks";
  Run(1.1f, kDt);
  EXPECT_FALSE(dot->dotObject->activeSelf());
  EXPECT_FLOAT_EQ(Scale(dot), 0);
}

TEST_F(NotifyDotComponentTest, ARepeatedStateOrADisabledAnimationStartsNothing) {
  NotifyDotComponent* dot = MakeDot("Friend.Root");
  dot->SetDotActive(false);
  EXPECT_FALSE(dot->animationCoroutine);
  dot->enableAnimation = false;
  dot->SetDotActive(true);
  EXPECT_FALSE(dot->animationCoroutine);
  EXPECT_TRUE(dot->dotObject->activeSelf()) << "shown at once";
  EXPECT_FLOAT_EQ(Scale(dot), 1);
}

TEST_F(NotifyDotComponentTest, ATapClearsItsKeyUnlessTheKeyIsRecomputed) {
  auto* manager = KDR::Manager::Client::NotifyDotManager::Instance();
  NotifyDotComponent* friends = MakeDot("Friend.Root");
  NotifyDotComponent* mail = MakeDot("Mail.Root");
  friends->enableAnimation = mail->enableAnimation = false;
  manager->ShowDot("Friend.Root");
  manager->ShowDot("Mail.Root");
  ASSERT_TRUE(friends->IsActive());
  ASSERT_TRUE(manager->IsActive("Hud.Menu"));

  friends->OnClick();
  EXPECT_FALSE(friends->IsActive());
  EXPECT_FALSE(manager->IsActive("Friend.Root"));

  // Mail is recomputed from the game state; a tap alone does not clear it.
  mail->OnClick();
  EXPECT_EQ(manager->IsActive("Mail.Root"), mail->IsActive());
  NotifyDotComponent* empty = MakeDot("");
  empty->isActive = true;
  empty->OnClick();  // no key: nothing to clear
  EXPECT_TRUE(empty->isActive);
}

}  // namespace notify_dot_component_test
