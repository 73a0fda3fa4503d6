#pragma once
// The client's audio player: music chosen by the local character's zone, action music during an
// arena match or team battle 5, fades, interface sounds and voices on fixed sources, and short world
// sounds on pooled sources with a per-sound cap. Bound as ISoundManager while it runs.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ISoundManager.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/media/AudioClip.h"

namespace platform {
class AudioSource;
}
class ILocalPlayer;

struct AreaMusic {
  std::string musicName;
  KDR::DataModels::BaseModels::RuntimeZoneType runtimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType::None;
};

class SoundManager : public platform::Component, public ISoundManager, public platform::SingleInstance<SoundManager> {
 public:
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using SoundList = std::vector<platform::Ref<KDR::Scene::SoundPool>>;
  // Finds a clip by its name or path; null when there is none. Defaults to the asset manager.
  using ClipLoader = std::function<platform::AudioClipRef(const std::string&)>;

  static constexpr int32_t kTeamBattleArenaId = 5;

  static SoundManager* instance() { return Instance(); }

  std::vector<AreaMusic> areaMusics;
  std::vector<std::string> actionMusics;
  std::map<std::string, SoundList, std::less<>> sounds;
  std::map<std::string, SoundList, std::less<>> poolSounds;
  // Makes one pooled sound source (a SoundPool over an audio source); a default one when empty.
  std::function<platform::GameObject*()> soundPoolTemplate;
  platform::Ref<platform::AudioSource> soundSource;
  platform::Ref<platform::AudioSource> musicSource;
  platform::Ref<platform::AudioSource> voiceSource;
  float startSoundDuration = 5;
  float endSoundDuration = 2;
  float musicTime = 0;
  float maxMusicTime = 60;
  bool isActionMusic = false;
  float soundVolume = 1;
  float musicVolume = 1;
  float voiceVolume = 1;
  bool isInitialized = false;
  RuntimeZoneType runtimeZoneType = RuntimeZoneType::None;
  RuntimeZoneType lastRuntimeZoneType = RuntimeZoneType::None;
  ClipLoader clipLoader;

  void Initialize() override;
  void ResetMusicTime();
  float GetMusicValue() override;
  float GetSoundValue() override;
  void SetMusicValue(float v);
  void SetSoundValue(float v);
  void SetMusicVolume(float volume) override { SetMusicValue(volume); }
  void SetSoundVolume(float volume) override { SetSoundValue(volume); }

  // Null: fade out and stop.
  void PlayMusic(const std::optional<std::string>& music, bool isLoop, float delay);
  void PlayMusic();
  void StopMusic();
  bool IsPlayMusic() const;
  void PlayActionMusic();
  void PlayRandomMusic();
  std::vector<std::string> GetAreaMusics(RuntimeZoneType zone) const;
  std::string GetRandomAreaMusic(RuntimeZoneType zone) const;

  // The port's second argument is the delay in whole seconds.
  void PlayUISound(const std::string& soundName, int delaySeconds) override {
    PlayUISoundDelayed(soundName, static_cast<float>(delaySeconds));
  }
  void PlayUISoundDelayed(const std::string& clipName, float delay);
  void PlayVoice(const std::string& clipName, float delay);
  void PlaySounds(const std::vector<std::string>& clips, float delay, int maxSound, bool isLimitedByAllSound,
                  bool isLimited) override;
  void SpawnSound(const std::string& soundName, float delay, int maxSound, bool isLimitedByAllSound) override;
  void DeSpawnSound(KDR::Scene::SoundPool& source) override;
  void StopAllSound();
  void ClearSounds();

  // Requests of a sound whose clip is still loading; they count against its cap.
  int LoadingCount(std::string_view soundName) const;
  // Sources made since start (each new source, not a reuse).
  int createdSources() const { return createdSources_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool HasLoader() const;
  platform::AudioClipRef LoadClip(const std::string& name) const;
  platform::Routine MusicChange(std::string name, bool isLoop, float delay);
  platform::Routine FadeOutAndStop();
  platform::Routine FadeOut(float volume);
  platform::Routine LoadUISound(std::string clipName, float delay, platform::Ref<platform::AudioSource> source);
  platform::Routine LoadPooledSound(std::string soundName, float delay);
  platform::GameObject* MakeSource();
  // The rule for team battle 5; answers whether it ran the timer step this frame.
  bool TeamBattleRule(ILocalPlayer& me);
  // Answers false when the frame ends here.
  bool LocalArenaRule(ILocalPlayer& me);
  void TimerStep(float dt);

  std::map<std::string, int, std::less<>> loading_;
  int createdSources_ = 0;
  std::unique_ptr<platform::ServiceBinding<ISoundManager>> binding_;
};
