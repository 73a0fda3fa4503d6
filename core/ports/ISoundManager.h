#pragma once
// The sound and music player (`SoundManager`, appearance/): the sound volume, the pool of sound
// objects and the UI's click sounds. Reached through platform::Service<ISoundManager>::Get(); null
// while no sound runs (a headless server, a batch client): nothing plays then.
#include <string>

namespace KDR::Scene {
class SoundPool;
}

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  // The player's sound volume, 0 to 1.
  virtual float GetSoundValue() = 0;
  // Takes a finished pooled sound back.
  virtual void DeSpawnSound(KDR::Scene::SoundPool& sound) = 0;
  // Plays a UI sound by name; `variant` picks among its clips.
  virtual void PlayUISound(const std::string& soundName, int variant) = 0;
  // The music volume, 0 to 1, and the setters the settings window uses: each applies the volume to
  // its sources and stores it in the device settings.
  virtual float GetMusicValue() { return 1; }
  virtual void SetMusicVolume(float volume) { (void)volume; }
  virtual void SetSoundVolume(float volume) { (void)volume; }
};
