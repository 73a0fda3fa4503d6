#pragma once
// A provider of ISoundManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/ISoundManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSoundManager : public ISoundManager {
 public:
  float GetSoundValue() override { return {}; }
  void DeSpawnSound(KDR::Scene::SoundPool& sound) override {}
  void PlayUISound(const std::string& soundName, int variant) override {}
  float GetMusicValue() override { return 1; }
  void SetMusicVolume(float volume) override { (void)volume; }
  void SetSoundVolume(float volume) override { (void)volume; }
  void PlaySounds(const std::vector<std::string>& sounds, float delay, int maxPlaying, bool limitedByAll,
                  bool limited) override {
    (void)sounds, (void)delay, (void)maxPlaying, (void)limitedByAll, (void)limited;
  }
  void Initialize() override {}
  void SpawnSound(const std::string& soundName, float delay, int maxSound, bool limitedByAll) override {
    (void)soundName, (void)delay, (void)maxSound, (void)limitedByAll;
  }
};

#pragma GCC diagnostic pop
