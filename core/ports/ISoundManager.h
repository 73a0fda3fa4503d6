#pragma once
// The sound and music player (`SoundManager`, appearance/): the sound volume, the pool of sound
// objects and the UI's click sounds. Reached through platform::Service<ISoundManager>::Get(); null
// while no sound runs (a headless server, a batch client): nothing plays then.
#include <string>
#include <vector>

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
  virtual float GetMusicValue() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetSoundVolume(float volume) = 0;
  // Plays one of the named sounds at random after `delay` seconds, unless `maxPlaying` of them play
  // already; the two flags say whether the limit counts every sound or none.
  virtual void PlaySounds(const std::vector<std::string>& sounds, float delay, int maxPlaying, bool limitedByAll,
                          bool limited) = 0;
  // Once the local character is loaded: reads the volumes and brings the first area track near.
  virtual void Initialize() = 0;
  // Plays a pooled sound by name after `delay` seconds unless more than `maxSound` copies play or
  // load; with `limitedByAll` half the requests that could reuse an idle copy play nothing.
  virtual void SpawnSound(const std::string& soundName, float delay, int maxSound, bool limitedByAll) = 0;
};
