/*
 * Checks pooled UI effects from spawn to return in a private engine whose time the tests advance
 * by ticks. The fixture registers two pools, one whose template is a usable effect and one whose
 * template is not a UI rectangle, and the tests spawn from them under a shared parent. Whether an
 * effect has gone back is read from the pool itself, not from the effect.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "ui/UIEffectPool.h"

namespace ui_effect_pool_test {

using namespace platform;

class UIEffectPoolTest : public ::testing::Test {
 protected:
  UIEffectPoolTest() : engine_(EngineOptions{"effects", true, -1}), scope_(engine_) {
    parent_ = GameObject::Create("panel")->AddComponent<RectTransform>();
    // Scale 2, image alpha 0.25 and group alpha 0.5 differ from the 1 expected after a spawn, so
    // those checks pass only if the spawn resets them.
    ObjectPools::Current().CreatePool(UIEffectPool::PoolFor("HandTap"), [] {
      GameObject* go = GameObject::Create("HandTap");
      go->AddComponent<RectTransform>();
      go->transform().SetLocalScale({2, 2, 2});
      GameObject* child = GameObject::Create("finger", go);
      auto* image = child->AddComponent<Image>();
      image->SetColor({1, 0, 0, 0.25f});
      auto* group = child->AddComponent<CanvasGroup>();
      group->SetAlpha(0.5f);
      child->AddComponent<Animator>()->AddState("Tap", 1);
      child->SetActive(false);
      return go;
    });
    ObjectPools::Current().CreatePool(UIEffectPool::PoolFor("Flat"), [] { return GameObject::Create("flat"); });
  }
  ~UIEffectPoolTest() override { engine_.Shutdown(); }

  ObjectPool* Pool() { return ObjectPools::Current().Find(UIEffectPool::PoolFor("HandTap")); }

  // scope_ is built from engine_, so engine_ has to be declared first; members are destroyed in
  // reverse, and Shutdown in the destructor body runs while both still exist.
  Engine engine_;
  EngineScope scope_;
  RectTransform* parent_ = nullptr;
};

TEST_F(UIEffectPoolTest, AnEffectNeverCatchesTouchesAndGoesBackAfterItsLifetime) {
  RectTransform* tap = UIEffectPool::SpawnHandTap(parent_, {10, 20});
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->transform().parent(), &parent_->transform());
  EXPECT_EQ(tap->transform().localScale(), Vector3::one());
  GameObject* finger = tap->transform().Find("finger") ? &tap->transform().Find("finger")->gameObject() : nullptr;
  ASSERT_TRUE(finger);
  auto* image = finger->GetComponent<Image>();
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  auto* group = finger->GetComponent<CanvasGroup>();
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_GE(finger->GetComponent<Animator>()->rebindCount(), 1);

  engine_.Tick(0.5f);
  EXPECT_FALSE(Pool()->IsFree(&tap->gameObject()));
  // This brings the time to 1.1 s after 0.5 s, so the hand tap's own lifetime must end between the
  // two.
  engine_.Tick(0.6f);
  EXPECT_TRUE(Pool()->IsFree(&tap->gameObject()));
}

TEST_F(UIEffectPoolTest, LifetimeZeroStillWaitsAFrameAndAnEarlyReturnIsLeftAlone) {
  RectTransform* quick = UIEffectPool::Spawn("HandTap", parent_, {0, 0}, 0);
  ASSERT_TRUE(quick);
  EXPECT_FALSE(Pool()->IsFree(&quick->gameObject()));
  engine_.Tick(0.016f);
  EXPECT_TRUE(Pool()->IsFree(&quick->gameObject()));

  RectTransform* early = UIEffectPool::Spawn("HandTap", parent_, {0, 0}, 0.1f);
  ASSERT_TRUE(early);
  ASSERT_TRUE(Pool()->Return(&early->gameObject()));
  LogCapture log;
  // Ten ticks of 0.016 make 0.16 s, past the 0.1 s lifetime, so the timed return has had its
  // chance to hit an object that is already free.
  for (int i = 0; i < 10; ++i) engine_.Tick(0.016f);
  EXPECT_FALSE(log.Contains("already free"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIEffectPoolTest, NothingIsSpawnedWithoutWhatItNeeds) {
  EXPECT_EQ(UIEffectPool::Spawn("HandTap", nullptr, {0, 0}, 1), nullptr);
  EXPECT_EQ(UIEffectPool::Spawn("", parent_, {0, 0}, 1), nullptr);
  EXPECT_EQ(UIEffectPool::Spawn("Missing", parent_, {0, 0}, 1), nullptr);
  EXPECT_EQ(UIEffectPool::Spawn("Flat", parent_, {0, 0}, 1), nullptr);  // not a UI rectangle
  // One free object shows that the refused spawn left its object in the pool rather than out.
  EXPECT_EQ(ObjectPools::Current().Find(UIEffectPool::PoolFor("Flat"))->FreeCount(), 1u);
}

}  // namespace ui_effect_pool_test
