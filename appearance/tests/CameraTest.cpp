// The camera following a body: jumps with a map reset beyond 20 units, smoothing below, the glides
// and their ends.
#include <gtest/gtest.h>

#include "appearance/CharacterCamera.h"
#include "characters/CharacterBehavior.h"
#include "characters/CharacterBody.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/ports/IWorldView.h"
#include "ui/testing/NullWorldView.h"

namespace camera_test {

using platform::GameObject;
using platform::Vector3;

// Takes the place of the world map for as long as it exists and counts the resets asked of it.
class CountingMap : public NullWorldView {
 public:
  int resets = 0;
  void ResetMap() override { ++resets; }

 private:
  platform::ServiceBinding<IWorldView> binding_{this};
};

class Camera : public ::testing::Test {
 protected:
  Camera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->AddComponent<platform::Camera>()->orthographicSize = 5;
    camera = go->AddComponent<CharacterCamera>();
    go->transform().SetPosition({0, 0, -10});
    hero = GameObject::Create("Hero")->AddComponent<CharacterBehavior>();
    // The body hangs under the hero, so moving the hero moves what the camera follows.
    body = GameObject::Create("Body", &hero->gameObject())->AddComponent<CharacterBody>();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kDt);
  }
  Vector3 At() const { return camera->transform().position(); }
  float Size() const { return camera->cam->orthographicSize; }

  static constexpr float kDt = 1.0f / 60.0f;
  platform::Engine engine{platform::EngineOptions{"camera-test", true, -1}};
  platform::EngineScope scope{engine};
  // Declared after the scope, so its binding is made while the engine is current and goes before
  // the scope ends.
  CountingMap map;
  CharacterCamera* camera = nullptr;
  CharacterBehavior* hero = nullptr;
  CharacterBody* body = nullptr;
};

TEST_F(Camera, AFarBodyIsJumpedToWithAMapResetAndANearOneIsSmoothed) {
  struct Case {
    float distance;
    bool jumps;
  };
  // 25 and 19 lie on either side of the 20-unit limit.
  for (const Case& c : {Case{25, true}, Case{19, false}}) {
    SCOPED_TRACE(c.distance);
    camera->transform().SetPosition({0, 0, -10});
    hero->transform().SetPosition({0, 0, 0});
    camera->SetMode(FlowMode::FlowTarget, hero, {}, 6);
    // Cleared after SetMode, so that only resets from the next frame count.
    map.resets = 0;
    hero->transform().SetPosition({c.distance, 0, 0});
    Tick();
    EXPECT_EQ(map.resets, c.jumps ? 1 : 0);
    // Only a jump lands exactly on the body; a smoothed step ends between 0 and 19.
    EXPECT_EQ(At().x == c.distance, c.jumps) << At().x;
    EXPECT_GT(At().x, 0);
    EXPECT_FLOAT_EQ(At().z, -10) << "the camera keeps its depth";
    EXPECT_FLOAT_EQ(Size(), 6);
  }
}

TEST_F(Camera, ASmoothingTimeOfZeroActsAsAThousandthOfASecond) {
  std::vector<float> after;
  for (float smoothing : {0.0f, 0.001f}) {
    // Both passes start from the same place, so the smoothing time is the only difference between
    // them.
    camera->transform().SetPosition({0, 0, -10});
    hero->transform().SetPosition({0, 0, 0});
    camera->SetMode(FlowMode::FlowTarget, hero, {}, 5);
    camera->followSmoothTime = smoothing;
    // 3 units is well below the jump limit, so the smoothing is what moves the camera.
    hero->transform().SetPosition({3, 0, 0});
    Tick();
    after.push_back(At().x);
  }
  EXPECT_FLOAT_EQ(after[0], after[1]);
}

TEST_F(Camera, ASmoothGlideEndsOnTheCharacterGivenAndFollowsIt) {
  hero->transform().SetPosition({4, 2, 0});
  // 0.25 s is 15 frames of 1/60 s: 5 frames are still inside the glide, and 20 more are well past
  // its end.
  camera->transitiontime = 0.25f;
  camera->SetMode(FlowMode::FlowTargetSmooth, hero, {}, 8);
  Tick(5);
  EXPECT_GT(At().x, 0);
  EXPECT_LT(At().x, 4) << "halfway through the glide";
  Tick(20);
  EXPECT_EQ(camera->mode, FlowMode::FlowTarget);
  EXPECT_EQ(camera->target.get(), hero);
  EXPECT_FLOAT_EQ(At().x, 4);
  EXPECT_FLOAT_EQ(At().y, 2);
  EXPECT_FLOAT_EQ(Size(), 8);

  // Without a body the camera stays where it is, following nobody.
  platform::ObjectOps::DestroyImmediate(&body->gameObject());
  Tick();
  camera->SetMode(FlowMode::FlowTargetSmooth, hero, {}, 3);
  // Fewer frames than the glide would take, yet the mode has already settled, as there is no body
  // to glide to.
  Tick(3);
  EXPECT_EQ(camera->mode, FlowMode::FlowTarget);
  EXPECT_EQ(camera->target.get(), nullptr);
  EXPECT_FLOAT_EQ(At().x, 4);
}

TEST_F(Camera, ALockedGlideReachesItsPointAndANewModeStopsItWhereItIs) {
  // 0.1 s is 6 frames, so 30 are ample to arrive.
  camera->transitiontime = 0.1f;
  camera->SetMode(FlowMode::LockArenaPVP, {10, -10}, 9);
  Tick(30);
  EXPECT_FLOAT_EQ(At().x, 10);
  EXPECT_FLOAT_EQ(At().y, -10);
  EXPECT_FLOAT_EQ(Size(), 9);

  // 1 s is 60 frames, so after 10 the camera is still between x = 10 and x = 20.
  camera->transitiontime = 1;
  camera->SetMode(FlowMode::LockPlacementVillage, {20, -10}, 9);
  Tick(10);
  const float stopped = At().x;
  // No character is given, so the camera has nothing to follow, but the new size still applies.
  camera->SetMode(FlowMode::FlowTargetInArenaPvp, nullptr, {}, 4);
  Tick(10);
  // Had the glide lived on, ten more frames would have carried x further towards 20.
  EXPECT_FLOAT_EQ(At().x, stopped);
  EXPECT_FLOAT_EQ(Size(), 4);
}

}  // namespace camera_test
