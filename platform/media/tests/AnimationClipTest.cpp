#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/SpriteSheet.h"

namespace animation_clip_test {

using namespace platform;

// Three sprites and the clips of the cases below: "idle", "run" and "gone" read; each of the others
// has one fault and is left out.
constexpr const char* kSheet = R"({"texture": {"name": "Walker", "width": 48, "height": 16}, "pixelsPerUnit": 16,
 "sprites": [{"name": "a", "rect": [0, 0, 16, 16]}, {"name": "b", "rect": [16, 0, 16, 16]},
             {"name": "c", "rect": [32, 0, 16, 16]}],
 "clips": [
  {"name": "idle", "fps": 2, "frames": [[{"path": "", "sprite": "a"}, {"path": "Arm", "pos": [0, 0.25]},
                                         {"path": "Dust", "active": true}],
                                        [{"path": "", "sprite": "b"}, {"path": "Arm", "rot": 90}]]},
  {"name": "run", "fps": 4, "loop": false, "frames": [[{"path": "", "sprite": "c"}], [{"path": "", "sprite": "a"}]]},
  {"name": "gone", "frames": [[{"path": "", "sprite": null}]]},
  {"name": "noFrames", "fps": 4, "frames": []},
  {"name": "badShown", "frames": [[{"path": "Dust", "active": "yes"}]]},
  {"name": "stillFrames", "fps": 0, "frames": [[{"path": "", "sprite": "a"}]]},
  {"name": "unknownSprite", "frames": [[{"path": "", "sprite": "z"}]]},
  {"name": "badPose", "frames": [[{"path": "Arm", "pos": [1]}]]},
  {"name": "noPath", "frames": [[{"sprite": "a"}]]},
  {"frames": [[{"path": "", "sprite": "a"}]]}
 ]})";

class AnimationClipCase : public ::testing::Test {
 protected:
  Engine engine_{{.name = "clips", .manualClock = true}};
  EngineScope scope_{engine_};
  std::vector<SpriteRef> sprites_ = SpriteSheet::Parse(kSheet, "Walker");

  const Sprite* Named(const char* name) const {
    for (const SpriteRef& s : sprites_)
      if (s && s->name == name) return s.get();
    return nullptr;
  }
};

TEST_F(AnimationClipCase, ClipsOfASheetKeepTheirKeysAndLeaveOutThoseThatDoNotRead) {
  LogCapture log;
  const auto clips = AnimationClip::Parse(kSheet, sprites_, "Walker");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(log.Lines().size(), 7u);  // one line for each clip left out

  const AnimationClip& idle = *clips[0];
  EXPECT_EQ(idle.name, "idle");
  EXPECT_TRUE(idle.loop);
  EXPECT_FLOAT_EQ(idle.length(), 1.0f);  // two frames at two a second
  EXPECT_EQ(idle.tracks, (std::vector<std::string>{"", "Arm", "Dust"}));
  EXPECT_EQ(idle.frames[0][2].active, 1);
  ASSERT_EQ(idle.frames.size(), 2u);
  EXPECT_EQ(idle.frames[0][0].sprite.get(), Named("a"));
  EXPECT_FALSE(idle.frames[0][0].posed);
  EXPECT_TRUE(idle.frames[0][1].posed);
  EXPECT_FLOAT_EQ(idle.frames[0][1].offset.y, 0.25f);
  EXPECT_FLOAT_EQ(idle.frames[1][1].degrees, 90.0f);

  const AnimationClip& run = *clips[1];
  EXPECT_FALSE(run.loop);
  EXPECT_FLOAT_EQ(run.length(), 0.5f);
  // A point of the pass picks its frame; the end shows the last one.
  EXPECT_EQ(run.FrameAt(0), 0u);
  EXPECT_EQ(run.FrameAt(0.49f), 0u);
  EXPECT_EQ(run.FrameAt(0.5f), 1u);
  EXPECT_EQ(run.FrameAt(1), 1u);

  EXPECT_TRUE(AnimationClip::Parse(R"({"texture": {}})", sprites_, "None").empty());
  EXPECT_TRUE(AnimationClip::Parse("not json", sprites_, "Broken").empty());
}

TEST_F(AnimationClipCase, AnAnimatorShowsItsStatesFramesOnTheObjectsBelowIt) {
  auto* look = GameObject::Create("Walker")->AddComponent<SpriteRenderer>();
  GameObject* arm = GameObject::Create("Arm", &look->gameObject());
  arm->transform().SetLocalPosition({0.5f, 0, 0});
  GameObject* dust = GameObject::Create("Dust", &look->gameObject());
  dust->SetActive(false);
  auto* animator = look->gameObject().AddComponent<Animator>();
  for (const AnimationClipRef& clip : AnimationClip::Parse(kSheet, sprites_, "Walker")) animator->AddState(clip);
  ASSERT_NE(animator->ClipOf(Animator::StringToHash("run")), nullptr);

  // The entry state's first frame: its sprite, the dust shown, and the arm a quarter up from where
  // it rests.
  animator->Update(0);
  EXPECT_EQ(look->sprite.get(), Named("a"));
  EXPECT_TRUE(dust->activeSelf());
  EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 0.25f);
  // Half a second on: the second frame, the arm turned a quarter about z at its rest place.
  animator->Update(0.5f);
  EXPECT_EQ(animator->currentFrame(), 1u);
  EXPECT_EQ(look->sprite.get(), Named("b"));
  EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 0);
  EXPECT_NEAR(arm->transform().localRotation.z, 0.70710678f, 1e-5f);

  // Another state: its sprite, and the arm it does not pose and the dust it does not show go back as
  // they rest.
  animator->Play("run");
  animator->Update(0);
  EXPECT_EQ(look->sprite.get(), Named("c"));
  EXPECT_EQ(arm->transform().localRotation, Quaternion::identity());
  EXPECT_FALSE(dust->activeSelf());
  // A state that does not loop stops on its last frame.
  animator->Update(10);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  EXPECT_EQ(look->sprite.get(), Named("a"));

  // Asked again without a time, the state playing goes on; with a time it starts there.
  animator->Play("run");
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  animator->Play("run", 0, 0);
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(look->sprite.get(), Named("c"));
  // A key may take the sprite away.
  animator->Play("gone");
  animator->Update(0);
  EXPECT_EQ(look->sprite, nullptr);

  // A frame that keys a sprite on an object with nothing to show it, or a path that leads nowhere,
  // is passed over.
  animator->Rebind();
  EXPECT_EQ(look->sprite.get(), Named("a"));
  platform::Destroy(arm);
  engine_.Tick(0.1f);
  animator->Update(0.5f);
  EXPECT_EQ(look->sprite.get(), Named("b"));
}

}  // namespace animation_clip_test
