/*
 * Plays music, interface sounds, voices and pooled sounds. Each frame Update chooses between area
 * music, drawn at random for the player's zone when a timer passes the track length, and action
 * music, started by two arena rules that share the isActionMusic flag. Track changes run as
 * coroutines that fade out, load and fade in. Pooled sounds move between two tables keyed by
 * object name, one for playing sources and one for idle ones. Initialize must run first, or Update
 * does nothing.
 */
#include "appearance/SoundManager.h"

#include <algorithm>

#include "core/scene/SoundPool.h"
#include "core/storage/DeviceLocalSetting.h"
#include "events/ports/ILocalPlayer.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/manager/CameraWatch.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace {
using KDR::DataModels::BaseModels::RuntimeAreaType;

// A clip as the pooled sound component reads it.
class SoundClipView : public KDR::Scene::IAudioClip {
 public:
  explicit SoundClipView(platform::AudioClipRef clip) : clip_(std::move(clip)) {}
  float length() const override { return clip_ ? clip_->length : 0.0f; }
  const platform::AudioClipRef& clip() const { return clip_; }

 private:
  platform::AudioClipRef clip_;
};

// The audio source of a pooled sound as the pooled sound component drives it.
class SoundPoolSource : public platform::Component, public KDR::Scene::IAudioSource {
 public:
  platform::Ref<platform::AudioSource> source;
  void SetClip(std::shared_ptr<const KDR::Scene::IAudioClip> clip) override {
    // Only a SoundClipView carries an engine clip, so a null or another kind of IAudioClip clears
    // the source.
    auto* view = dynamic_cast<const SoundClipView*>(clip.get());
    if (source) source->clip = view ? view->clip() : nullptr;
  }
  void SetVolume(float volume) override {
    if (source) source->volume = volume;
  }
  void PlayDelayed(float delaySeconds) override {
    if (source) source->PlayDelayed(delaySeconds);
  }
};

// Scaled frame time; the fades advance once per frame.
float SoundFrameTime() { return platform::Time::deltaTime(); }
}  // namespace

// ---- lifecycle

void SoundManager::Awake() {
  // A second manager removes itself before it creates sources or binds the service, so the first
  // one stays in charge.
  if (SoundManager* other = Instance(); other && other != this) {
    platform::ObjectOps::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  if (!gameObject().parent()) platform::ObjectOps::DontDestroyOnLoad(&gameObject());
  auto makeSource = [this](const char* name) {
    return platform::GameObject::Create(name, &gameObject())->AddComponent<platform::AudioSource>();
  };
  if (!soundSource) soundSource = makeSource("SoundSource");
  if (!musicSource) musicSource = makeSource("MusicSource");
  if (!voiceSource) voiceSource = makeSource("VoiceSource");
  binding_ = std::make_unique<platform::ServiceBinding<ISoundManager>>(this);
}

void SoundManager::OnDestroy() {
  binding_.reset();
  // Clears the instance only if it is this object: a duplicate destroyed in Awake must not
  // unregister the live manager.
  ClearInstanceIf(this);
}

bool SoundManager::HasLoader() const { return clipLoader || AssetManager::instance(); }

platform::AudioClipRef SoundManager::LoadClip(const std::string& name) const {
  // A loader that has been set takes over completely: if it finds nothing, AssetManager is not
  // asked.
  if (clipLoader) return clipLoader(name);
  if (AssetManager* assets = AssetManager::instance()) return assets->Find<platform::AudioClip>(name);
  return nullptr;
}

// ---- volumes

void SoundManager::Initialize() {
  isInitialized = true;
  musicVolume = GetMusicValue();
  soundVolume = GetSoundValue();
  ResetMusicTime();
}

// Puts the timer just short of the track length so that new music starts soon. With a length of 60
// and a draw of 0.5 it stands at 59.5, and TimerStep starts a track about half a second later.
void SoundManager::ResetMusicTime() { musicTime = maxMusicTime - platform::Random::Range(0.2f, 1.0f); }

float SoundManager::GetMusicValue() {
  UIManager* ui = UIManager::instance();
  DeviceLocalSetting* setting = ui ? ui->deviceSetting() : nullptr;
  return setting ? setting->MusicVolume() : 0.5f;
}

float SoundManager::GetSoundValue() {
  UIManager* ui = UIManager::instance();
  DeviceLocalSetting* setting = ui ? ui->deviceSetting() : nullptr;
  return setting ? setting->SoundVolume() : 0.5f;
}

void SoundManager::SetMusicValue(float v) {
  musicVolume = v;
  if (musicSource) musicSource->volume = v;
  UIManager* ui = UIManager::instance();
  if (DeviceLocalSetting* setting = ui ? ui->deviceSetting() : nullptr) setting->SetMusicVolume(v);
}

void SoundManager::SetSoundValue(float v) {
  // No source is touched here; PlayUISoundDelayed applies the volume on its next call.
  soundVolume = v;
  UIManager* ui = UIManager::instance();
  if (DeviceLocalSetting* setting = ui ? ui->deviceSetting() : nullptr) setting->SetSoundVolume(v);
}

// ---- music

std::vector<std::string> SoundManager::GetAreaMusics(RuntimeZoneType zone) const {
  std::vector<std::string> out;
  for (const AreaMusic& a : areaMusics)
    if (a.runtimeZoneType == zone) out.push_back(a.musicName);
  return out;
}

std::string SoundManager::GetRandomAreaMusic(RuntimeZoneType zone) const {
  std::vector<std::string> names = GetAreaMusics(zone);
  if (names.empty()) return {};
  // The upper end of the integer range is excluded: three names give index 0, 1 or 2.
  return names[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(names.size())))];
}

void SoundManager::PlayMusic(const std::optional<std::string>& music, bool isLoop, float delay) {
  // No name means silence: the current track fades out and nothing follows it.
  if (!music) {
    StartCoroutine(FadeOutAndStop());
    return;
  }
  StartCoroutine(MusicChange(*music, isLoop, delay));
}

void SoundManager::PlayMusic() {
  // Starts the current track again through the full change, with its fades and without looping.
  if (musicSource && musicSource->clip) PlayMusic(musicSource->clip->name, false, 0);
}

void SoundManager::StopMusic() { StartCoroutine(FadeOutAndStop()); }

bool SoundManager::IsPlayMusic() const { return musicSource && musicSource->isPlaying(); }

void SoundManager::PlayActionMusic() {
  // With no action track there is nothing to draw: the area music plays on.
  if (actionMusics.empty()) return;
  std::size_t pick = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(actionMusics.size())));
  PlayMusic(actionMusics[pick], true, 0);
}

void SoundManager::PlayRandomMusic() {
  if (!UIManager::LocalPlayer()) return;
  std::string name = GetRandomAreaMusic(runtimeZoneType);
  // A zone without music of its own leaves the present track alone.
  if (!name.empty()) PlayMusic(name, false, 0);
}

platform::Routine SoundManager::FadeOut(float volume) {
  // Each step is divided by the volume: at volume 0 there is nothing to fade and nothing to divide.
  if (!(volume > 0) || !musicSource) co_return;
  float v = volume;
  musicSource->volume = v;
  while (v > 0) {
    co_yield platform::WaitForEndOfFrame{};
    if (!musicSource) co_return;
    // The step grows as the volume shrinks. From 0.5 with an endSoundDuration of 1 and frames of
    // 0.1 s, each step is 0.1 / 0.5 = 0.2, so v runs 0.5, 0.3, 0.1, -0.1 and the last is written
    // as 0. The fade lasts about volume * volume * endSoundDuration seconds.
    v -= SoundFrameTime() / volume / endSoundDuration;
    musicSource->volume = std::max(v, 0.0f);
  }
}

platform::Routine SoundManager::MusicChange(std::string name, bool isLoop, float delay) {
  if (delay > 0) co_yield platform::WaitForSeconds{delay};
  if (musicSource && musicSource->isPlaying()) co_yield FadeOut(musicVolume);
  co_yield nullptr;  // the load completes on a later frame
  platform::AudioClipRef clip = LoadClip("Musics/" + name);
  if (!musicSource) co_return;
  if (!clip) {
    // No such track: the source stays without a clip, silent; the track length is kept.
    musicSource->Stop();
    musicSource->clip = nullptr;
    co_return;
  }
  musicSource->clip = clip;
  musicSource->volume = 0;
  musicSource->loop = isLoop;
  musicSource->Play();
  // Read once, so the divisor cannot become 0 during the fade. A target of 0 skips the loop, and
  // the track plays silently.
  const float target = musicVolume;
  if (target > 0) {
    float v = 0;
    while (v < target) {
      co_yield platform::WaitForEndOfFrame{};
      // The source may be destroyed during any wait, so it is tested again after each one.
      if (!musicSource) co_return;
      v += SoundFrameTime() / target / startSoundDuration;
      musicSource->volume = std::min(v, target);
    }
  }
  musicSource->volume = target;
  // Set only when a track has loaded and faded in; TimerStep compares against it to decide when to
  // draw the next one.
  maxMusicTime = clip->length;
}

platform::Routine SoundManager::FadeOutAndStop() {
  co_yield FadeOut(musicVolume);
  if (!musicSource) co_return;
  // FadeOut returns at once when the music volume is 0, so silence is set here in either case.
  musicSource->volume = 0;
  if (musicSource->isPlaying()) musicSource->Stop();
}

// ---- the music of the frame

void SoundManager::TimerStep(float dt) {
  if (musicTime > maxMusicTime) {
    // Reset before the draw, so a zone without music waits a whole track length before it tries
    // again.
    musicTime = 0;
    PlayRandomMusic();
  } else {
    musicTime += dt;
  }
}

// Returns true only when it has already advanced the timer this frame, which Update needs to know.
// Without a proxy, or inside the team battle arena, it returns false and leaves the timer to the
// later steps.
bool SoundManager::TeamBattleRule(ILocalPlayer& me) {
  auto* arenas = platform::Service<INewArenaManagerClient>::Get();
  const IArenaProxy* proxy = arenas ? arenas->TryGetProxy(kTeamBattleArenaId) : nullptr;
  if (!proxy) return false;
  if (me.arenaId() != kTeamBattleArenaId) {
    // Action music was on and the player is not in this arena: area music takes over and the timer
    // starts from 0.
    if (isActionMusic) {
      musicTime = 0;
      PlayRandomMusic();
      isActionMusic = false;
    }
    TimerStep(SoundFrameTime());
    return true;
  }
  int32_t phase = proxy->phase();
  if ((phase == 2 || phase == 3) && !isActionMusic) {  // matchmaking or battle
    PlayActionMusic();
    isActionMusic = true;
  }
  return false;
}

// Returns whether the area timer may advance this frame. It is held while a match is being
// prepared or played, and for the one frame in which the player is away from the arena and action
// music gives way to area music.
bool SoundManager::LocalArenaRule(ILocalPlayer& me) {
  UIManager* ui = UIManager::instance();
  IEventManager* events = platform::Service<IEventManager>::Get();
  // -1 stands for no interface, and a negative id is never looked up.
  int32_t arenaId = ui ? ui->Camera().GetArenaId() : -1;
  IArenaLocal* arena = events && arenaId >= 0 ? events->GetArenaBehaviorLocal(arenaId) : nullptr;
  bool atLocalArena =
      arena && (me.IsStandingOn(RuntimeAreaType::Arena) || me.IsStandingOn(RuntimeAreaType::RegisterZone));
  if (atLocalArena) {
    int32_t state = arena->ClientGetState();
    if (state == 4 || state == 5) {  // preparing the match or playing
      if (!isActionMusic) {
        PlayActionMusic();
        isActionMusic = true;
      }
      return false;
    }
    // Still at the arena but with no match on: area music returns and the timer goes on from where
    // it stood.
    if (isActionMusic) {
      isActionMusic = false;
      PlayRandomMusic();
    }
    return true;
  }
  if (isActionMusic) {
    musicTime = 0;
    PlayRandomMusic();
    isActionMusic = false;
    return false;
  }
  return true;
}

void SoundManager::Update() {
  if (!isInitialized) return;
  ILocalPlayer* me = UIManager::LocalPlayer();
  if (!me) return;
  runtimeZoneType = me->zoneType().value_or(RuntimeZoneType::None);
  // Entering another zone moves the timer close to its end, so that zone's music begins within
  // about a second. Action music is not cut off by a zone change.
  if (runtimeZoneType != lastRuntimeZoneType && !isActionMusic) ResetMusicTime();
  lastRuntimeZoneType = runtimeZoneType;
  bool timerRan = TeamBattleRule(*me);
  if (!UIManager::instance()) return;
  if (!LocalArenaRule(*me)) return;
  // Team battle 5 may have run the timer already: it advances once a frame.
  if (!timerRan) TimerStep(SoundFrameTime());
}

// ---- interface sounds and voices

void SoundManager::PlayUISoundDelayed(const std::string& clipName, float delay) {
  if (!soundSource) return;
  // Written before the checks, so a call at volume 0 also silences a sound still playing on this
  // source.
  soundSource->volume = soundVolume;
  if (!HasLoader() || clipName.empty() || !(soundVolume > 0)) return;
  StartCoroutine(LoadUISound(clipName, delay, soundSource));
}

void SoundManager::PlayVoice(const std::string& clipName, float delay) {
  if (!voiceSource) return;
  voiceSource->volume = voiceVolume;
  if (clipName.empty() || !(voiceVolume > 0)) return;
  // Voices are named relative to "Sounds/", while interface sounds are passed with their full
  // path.
  StartCoroutine(LoadUISound("Sounds/" + clipName, delay, voiceSource));
}

platform::Routine SoundManager::LoadUISound(std::string clipName, float delay,
                                            platform::Ref<platform::AudioSource> source) {
  co_yield nullptr;
  platform::AudioClipRef clip = LoadClip(clipName);
  if (!clip || !source) co_return;
  // Each source holds one clip, so a later call replaces the sound of an earlier one.
  source->clip = clip;
  source->PlayDelayed(delay);
}

// ---- pooled sounds

void SoundManager::PlaySounds(const std::vector<std::string>& clips, float delay, int maxSound,
                              bool isLimitedByAllSound, bool isLimited) {
  (void)isLimited;  // has no effect
  if (clips.empty()) return;
  const std::string& name =
      clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(clips.size())))];
  if (!name.empty()) SpawnSound(name, delay, maxSound, isLimitedByAllSound);
}

int SoundManager::LoadingCount(std::string_view soundName) const {
  auto it = loading_.find(soundName);
  return it == loading_.end() ? 0 : it->second;
}

void SoundManager::SpawnSound(const std::string& soundName, float delay, int maxSound, bool isLimitedByAllSound) {
  // Copies still loading count too: a burst before the first load ends cannot make sources without
  // bound.
  auto playing = sounds.find(soundName);
  int count = (playing != sounds.end() ? static_cast<int>(playing->second.size()) : 0) + LoadingCount(soundName);
  // The count is taken before the new copy is added: with maxSound 3, counts 0 to 3 pass and 4 is
  // refused.
  if ((playing != sounds.end() || count > 0) && count > maxSound) return;
  if (auto idle = poolSounds.find(soundName); idle != poolSounds.end()) {
    // Draws 0 to 49 out of 0 to 99 drop the sound, about half of the calls. This applies once the
    // name has an entry among the idle sounds, even an empty one; a name never pooled skips the
    // draw.
    if (isLimitedByAllSound && platform::Random::Range(0, 100) < 50) return;
    SoundList& list = idle->second;
    while (!list.empty() && !list.front()) list.erase(list.begin());
    if (!list.empty()) {
      platform::Ref<KDR::Scene::SoundPool> source = list.front();
      // Taken off the idle list before it joins the playing one, so a source is not offered twice.
      list.erase(list.begin());
      source->Play();
      sounds[soundName].push_back(source);
      return;
    }
  }
  if (!sounds.count(soundName)) sounds[soundName];
  if (!HasLoader()) {
    platform::Debug::LogWarning("[SoundManager] AssetManager.instance is null - cannot load audio in headless mode");
    return;
  }
  // Counted before the coroutine starts, so further calls in the same frame already see this copy.
  ++loading_[soundName];
  StartCoroutine(LoadPooledSound(soundName, delay));
}

// A template supplies the whole object. Otherwise the parts are linked here: SoundPool drives the
// bridge, and the bridge drives the engine's audio source.
platform::GameObject* SoundManager::MakeSource() {
  if (soundPoolTemplate) return soundPoolTemplate();
  platform::GameObject* go = platform::GameObject::Create("SoundPool", &gameObject());
  auto* audio = go->AddComponent<platform::AudioSource>();
  auto* bridge = go->AddComponent<SoundPoolSource>();
  bridge->source = audio;
  auto* pool = go->AddComponent<KDR::Scene::SoundPool>();
  pool->audioSource = bridge;
  return go;
}

platform::Routine SoundManager::LoadPooledSound(std::string soundName, float delay) {
  co_yield nullptr;
  platform::AudioClipRef clip = LoadClip(soundName);
  // Taken off before the clip is tested, so a failed load does not go on using up the limit.
  if (auto it = loading_.find(soundName); it != loading_.end() && --it->second <= 0) loading_.erase(it);
  if (!clip) co_return;
  platform::GameObject* go = MakeSource();
  if (!go) co_return;
  go->SetParent(&gameObject());
  // The name is the key under which DeSpawnSound files the source, so it must equal the sound's
  // name for the source to be found again.
  go->SetName(soundName);
  auto* pool = go->GetComponent<KDR::Scene::SoundPool>();
  if (!pool) {
    platform::ObjectOps::Destroy(go);
    co_return;
  }
  ++createdSources_;
  pool->Load(std::make_shared<SoundClipView>(clip), delay);
  pool->Play();
  sounds[soundName].push_back(pool);
}

void SoundManager::DeSpawnSound(KDR::Scene::SoundPool& source) {
  const std::string& name = source.gameObject().name();
  if (auto it = sounds.find(name); it != sounds.end()) {
    SoundList& list = it->second;
    // A source missing from the playing list is still added to the idle one below.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &source; });
    if (at != list.end()) list.erase(at);
    if (list.empty()) sounds.erase(it);
  }
  poolSounds[name].push_back(&source);
}

void SoundManager::StopAllSound() {
  // Stops the audio but leaves the tables as they are. Objects from a template without a
  // SoundPoolSource are passed over.
  for (auto& [name, list] : sounds)
    for (auto& s : list)
      if (s)
        if (auto* bridge = s->GetComponent<SoundPoolSource>(); bridge && bridge->source) bridge->source->Stop();
}

void SoundManager::ClearSounds() {
  // Both tables are emptied, since idle sources are live objects too and would otherwise stay
  // under the manager. Loads still running are not cancelled and add their source to the emptied
  // table later.
  for (auto* table : {&sounds, &poolSounds})
    for (auto& [name, list] : *table)
      for (auto& s : list)
        if (s) platform::ObjectOps::Destroy(&s->gameObject());
  sounds.clear();
  poolSounds.clear();
  platform::Resources::UnloadUnusedAssets();
}
