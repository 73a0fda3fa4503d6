// What a player's client plays, heard through SDL's disk audio driver (no sound card): the music of
// the zone the player stands in, which changes as the player walks into another kind of zone; a tap
// on a HUD button and a hit on the ground make sound; with the volumes muted in the settings the
// same taps make none. The clips are the ones scripts/make-sounds synthesises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "appearance/SoundManager.h"
#include "apps/tests/ClientLoopback.h"
#include "characters/PlayerBehavior.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/render/SoundOutput.h"
#include "platform/widgets/Selectable.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "world/view/MapManager.h"

namespace sound_play_test {

using platform::Vector3;

class SoundPlay : public client_loopback::ClientLoopback {
 protected:
  SoundPlay() {
    const std::string file = (scratch.path() / "heard.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }

  // Frames of the server and the client, the client's sound mixed each frame; the loudest sample.
  float Listen(int frames, const std::function<bool()>& done = {}) {
    float loudest = 0;
    for (int i = 0; i < frames && !(done && InClient(done)); ++i) {
      server.Tick();
      client->engine.Tick(client_loopback::ServerSceneRun::kDt);
      sound->Mix(client->engine, client_loopback::ServerSceneRun::kDt);
      for (float s : sound->lastMix()) loudest = std::max(loudest, std::fabs(s));
    }
    return loudest;
  }
  std::string Music() {
    return InClient([] {
      SoundManager* manager = SoundManager::instance();
      platform::AudioSource* music = manager ? manager->musicSource.get() : nullptr;
      return music && music->clip && music->isPlaying() ? music->clip->name : std::string();
    });
  }
  bool TapBag() {
    return InClient([] {
      auto* hud = UIManager::instance()->FindView<HUDView>("HUDView");
      TabButtonUI* bag = hud ? hud->bagButtonUI.get() : nullptr;
      return bag && bag->uiButton && bag->uiButton->Click();
    });
  }
  void Volumes(float music, float sounds) {
    InClient([&] {
      SoundManager::instance()->SetMusicValue(music);
      SoundManager::instance()->SetSoundValue(sounds);
    });
  }
  bool OnGround() {
    return InClient([&] {
      MapManager* map = MapManager::Instance();
      const Vector3 at = Player()->transform().position();
      return map && map->HaveMap(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    });
  }

  std::unique_ptr<platform::SoundOutput> sound;
};

TEST_F(SoundPlay, ZoneMusicTapsAndHitsAreHeardAndMutedVolumesAreSilent) {
  ASSERT_NO_FATAL_FAILURE(LogIn("sona", true));
  std::string error;
  sound = platform::SoundOutput::Open(&error);
  ASSERT_NE(sound, nullptr) << error;

  // The village's music starts within a second or two of the character's arrival.
  Volumes(1, 1);
  Listen(60 * 8, [&] { return !Music().empty(); });
  const std::string village = Music();
  ASSERT_FALSE(village.empty()) << "no music after the login";
  EXPECT_GT(Listen(60 * 6), 0.01f) << village << " is silent";

  // Music muted, nothing else playing: silence.
  Volumes(0, 1);
  Listen(10);
  EXPECT_EQ(Listen(30), 0.0f) << "the muted music is still heard";

  // A tap on the HUD's bag button clicks (and opens the bag); muted, the same tap is silent.
  ASSERT_TRUE(TapBag()) << "the bag button";
  EXPECT_GT(Listen(20), 0.01f) << "the tap's click";
  Volumes(0, 0);
  Listen(30);
  ASSERT_TRUE(TapBag());
  EXPECT_EQ(Listen(20), 0.0f) << "a tap with the sounds muted";

  // Out of the village onto the ground: another zone, another track.
  Volumes(1, 1);
  GiveStick();
  InClient([] { UIManager::instance()->SetJoystickValues(1, 0); });
  Listen(60 * 30, [&] { return OnGround(); });
  ASSERT_TRUE(OnGround()) << "no ground tile reached";
  InClient([] { UIManager::instance()->SetJoystickValues(0, 0); });
  Listen(60 * 8, [&] {
    const std::string now = Music();
    return !now.empty() && now != village;
  });
  const std::string field = Music();
  EXPECT_NE(field, village) << "the zone's music did not change";
  EXPECT_FALSE(field.empty());

  // The player hits the tile it stands on: with the music muted, the hit is what is heard.
  Volumes(0, 1);
  Listen(10);
  EXPECT_GT(Listen(60 * 3), 0.01f) << "the hit on the ground";
}

}  // namespace sound_play_test
