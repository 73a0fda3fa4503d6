#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "appearance/SoundManager.h"
#include "core/scene/SoundPool.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/AudioSource.h"
#include "ui/UIManager.h"

namespace sound_manager_test {

using namespace platform;
using KDR::DataModels::BaseModels::RuntimeZoneType;

class ZonePlayer : public NullLocalPlayer {
 public:
  RuntimeZoneType zone = RuntimeZoneType::Grass;
  std::optional<RuntimeZoneType> zoneType() const override { return zone; }
};

class OneSession : public NullSession {
 public:
  ILocalPlayer* player = nullptr;
  ILocalPlayer* myCharacter() override { return player; }
};

class Sound : public ::testing::Test {
 protected:
  Engine engine_{{.name = "sound", .manualClock = true}};
  EngineScope scope_{engine_};
  ZonePlayer player_;
  OneSession session_;
  std::optional<ServiceBinding<ISession>> binding_;
  std::map<std::string, AudioClipRef> clips_;
  int loads_ = 0;
  SoundManager* sound_ = nullptr;

  void SetUp() override {
    clips_["Musics/grass"] = AudioClip::Create("grass", 30);
    clips_["Musics/undead"] = AudioClip::Create("undead", 40);
    clips_["Hit"] = AudioClip::Create("Hit", 1);
    sound_ = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sound_->clipLoader = [this](const std::string& name) -> AudioClipRef {
      ++loads_;
      auto it = clips_.find(name);
      return it == clips_.end() ? nullptr : it->second;
    };
    sound_->areaMusics = {{"grass", RuntimeZoneType::Grass}, {"undead", RuntimeZoneType::Undead}};
  }
  // A local character and a UI manager: the frame's music rules run only with both.
  void WithPlayer() {
    session_.player = &player_;
    binding_.emplace(&session_);
    GameObject::Create("UIManager")->AddComponent<UIManager>();
  }
  void Frame(float dt = 0.05f) { engine_.Tick(dt); }
  // Seconds until `done` holds, at most `limit`.
  float SecondsUntil(const std::function<bool()>& done, float limit, float dt = 0.05f) {
    float t = 0;
    while (!done() && t < limit) {
      Frame(dt);
      t += dt;
    }
    return t;
  }
  std::string Track() const {
    return sound_->musicSource && sound_->musicSource->clip ? sound_->musicSource->clip->name : "";
  }
};

TEST_F(Sound, BoundAsTheSoundPortWhileItRuns) {
  EXPECT_EQ(Service<ISoundManager>::Get(), sound_);
  EXPECT_FLOAT_EQ(sound_->GetMusicValue(), 0.5f);  // no UI manager
  ObjectOps::DestroyImmediate(&sound_->gameObject());
  EXPECT_EQ(Service<ISoundManager>::Get(), nullptr);
}

TEST_F(Sound, FadesTakeTheSquareOfTheVolumeTimesTheirConstant) {
  struct Case {
    float volume, fadeOut, fadeIn;
  };
  const Case cases[] = {{1, 2, 5}, {0.5f, 0.5f, 1.25f}};
  for (const Case& c : cases) {
    sound_->musicSource->Stop();
    sound_->musicVolume = c.volume;
    sound_->PlayMusic(std::string("grass"), true, 0);
    Frame();  // the load
    float in = SecondsUntil([&] { return sound_->musicSource->volume >= c.volume; }, 10);
    EXPECT_NEAR(in, c.fadeIn, 0.06f) << c.volume;
    EXPECT_FLOAT_EQ(sound_->maxMusicTime, 30);  // the track's length
    sound_->StopMusic();
    float out = SecondsUntil([&] { return !sound_->IsPlayMusic(); }, 10);
    EXPECT_NEAR(out, c.fadeOut, 0.06f) << c.volume;
  }
  // At volume 0 there is no fade, and nothing is divided by the volume.
  sound_->musicVolume = 0;
  sound_->PlayMusic(std::string("grass"), true, 0);
  Frame();
  Frame();
  EXPECT_TRUE(sound_->IsPlayMusic());
  EXPECT_EQ(sound_->musicSource->volume, 0);
  sound_->StopMusic();
  Frame();
  EXPECT_FALSE(sound_->IsPlayMusic());
}

TEST_F(Sound, AreaMusicFollowsTheZoneWithinASecond) {
  WithPlayer();
  sound_->Initialize();
  float first = SecondsUntil([&] { return Track() == "grass"; }, 3);
  EXPECT_GE(first, 0.2f);
  EXPECT_LE(first, 1.2f);
  player_.zone = RuntimeZoneType::Undead;
  float next = SecondsUntil([&] { return Track() == "undead"; }, 5);
  EXPECT_LE(next, 1.2f + 2 + 0.1f);     // the change starts within a second and fades the old track out first
  player_.zone = RuntimeZoneType::Sea;  // no track for the sea: the last one plays on
  SecondsUntil([] { return false; }, 2);
  EXPECT_EQ(Track(), "undead");
  EXPECT_TRUE(sound_->IsPlayMusic());
}

TEST_F(Sound, CapCountsPlayingAndLoadingCopies) {
  // Loaded sound: two copies play, a third is dropped.
  for (int i = 0; i < 3; ++i) {
    sound_->SpawnSound("Hit", 0, 1, false);
    Frame();
  }
  EXPECT_EQ(sound_->sounds["Hit"].size(), 2u);
  EXPECT_EQ(sound_->createdSources(), 2);
  // When they end they go idle and are reused, not made again.
  SecondsUntil([&] { return !sound_->sounds.count("Hit"); }, 3);
  EXPECT_EQ(sound_->poolSounds["Hit"].size(), 2u);
  sound_->SpawnSound("Hit", 0, 1, false);
  EXPECT_EQ(sound_->createdSources(), 2);
  EXPECT_EQ(sound_->sounds["Hit"].size(), 1u);

  // A burst before the first load ends: the loading requests count, so the cap holds.
  clips_["Boom"] = AudioClip::Create("Boom", 1);
  for (int i = 0; i < 100; ++i) sound_->SpawnSound("Boom", 0, 1, false);
  EXPECT_EQ(sound_->LoadingCount("Boom"), 2);
  Frame();
  EXPECT_EQ(sound_->LoadingCount("Boom"), 0);
  EXPECT_EQ(sound_->sounds["Boom"].size(), 2u);
  // A clip that does not load releases its place.
  sound_->SpawnSound("Nothing", 0, 1, false);
  Frame();
  EXPECT_EQ(sound_->LoadingCount("Nothing"), 0);
  sound_->ClearSounds();
  EXPECT_TRUE(sound_->sounds.empty() && sound_->poolSounds.empty());
}

TEST_F(Sound, InterfaceSoundsNeedANameAVolumeAndALoader) {
  sound_->PlayUISound("Hit", 0);
  EXPECT_FALSE(sound_->soundSource->isPlaying());
  Frame();
  EXPECT_TRUE(sound_->soundSource->isPlaying());
  sound_->soundSource->Stop();
  sound_->soundVolume = 0;
  int before = loads_;
  sound_->PlayUISound("Hit", 0);
  Frame();
  EXPECT_EQ(loads_, before);
  EXPECT_FALSE(sound_->soundSource->isPlaying());
  sound_->clipLoader = nullptr;  // and no asset manager
  LogCapture log;
  sound_->SpawnSound("Hit", 0, 1, false);
  EXPECT_TRUE(log.Contains("cannot load audio in headless mode"));
}

}  // namespace sound_manager_test
