/*
 * Checks media whose state depends on time: a curve evaluated at a point, a sound with its delay,
 * and particle emitters with their lifetimes. The fixture's clock is manual, so time moves by what
 * each Tick is given and the expected positions can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AnimationCurve.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"

namespace effect_media_test {

using namespace platform;

TEST(AnimationCurveTest, LinearBetweenKeysAndHeldBeyondThem) {
  AnimationCurve curve({{1, 2}, {0, 0}, {2, 0}});  // given out of order
  struct Case {
    float t, want;
  };
  // The keys sort to (0, 0), (1, 2), (2, 0); at 1.25 the value is a quarter of the way from 2 down
  // to 0, so 1.5.
  const Case cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.25f, 1.5f}, {2, 0}, {9, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.want) << c.t;
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  curve.AddKey({0.5f, 4});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4);
  EXPECT_EQ(curve.length(), 4);
}

class MediaClock : public ::testing::Test {
 protected:
  Engine engine_{{.name = "media", .manualClock = true}};
  EngineScope scope_{engine_};
};

TEST_F(MediaClock, AudioSourceWaitsItsDelayThenPlaysItsLength) {
  auto* source = GameObject::Create("a")->AddComponent<AudioSource>();
  source->PlayDelayed(1);
  EXPECT_FALSE(source->isPlaying());  // no clip: nothing starts
  source->clip = AudioClip::Create("hit", 2);
  source->PlayDelayed(1);
  EXPECT_TRUE(source->isPlaying());
  // Delay and clip take 1 + 2 = 3 seconds: at 1.5 the clip is at 0.5, at 2.5 it still plays, at
  // 3.25 it is over.
  engine_.Tick(1.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  engine_.Tick(1.0f);
  EXPECT_TRUE(source->isPlaying());
  engine_.Tick(0.75f);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  engine_.Tick(2.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The call without a clip is not counted.
  EXPECT_EQ(source->playCount(), 2);
}

TEST_F(MediaClock, StoppedEmittersLiveOutTheirParticlesWithTheirChildren) {
  GameObject* root = GameObject::Create("ps");
  auto* main = root->AddComponent<ParticleSystem>();
  auto* child = GameObject::Create("sub", root)->AddComponent<ParticleSystem>();
  main->startLifetime = 1;
  child->startLifetime = 3;
  EXPECT_TRUE(main->isEmitting() && child->isEmitting());
  main->Stop();
  EXPECT_FALSE(child->isEmitting());
  EXPECT_TRUE(main->IsAlive());
  // Past the parent's lifetime of 1 but within the child's 3; IsAlive answers for its own system,
  // not for its children.
  engine_.Tick(1.5f);
  EXPECT_FALSE(main->IsAlive());
  EXPECT_TRUE(child->IsAlive());
  child->Clear();
  EXPECT_FALSE(child->IsAlive());
  // False leaves the children as they are, whereas Stop above took them along.
  main->Play(false);
  EXPECT_TRUE(main->isEmitting());
  EXPECT_FALSE(child->isEmitting());
}

}  // namespace effect_media_test
