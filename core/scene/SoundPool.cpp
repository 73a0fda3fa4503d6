/*
 * Plays a clip after the delay given to Load, counts frame time in Update, and returns itself to
 * the sound manager once both have passed.
 */
#include "core/scene/SoundPool.h"

#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"

namespace KDR::Scene {

ISoundManager* SoundPool::SoundManager() { return platform::Service<ISoundManager>::Get(); }

void SoundPool::Load(std::shared_ptr<const IAudioClip> clip, float startDelay) {
  if (!clip) {
    DataModel::Utils::DataUtils::Log("Clip not found");
    return;
  }
  // Read first, since the move below can empty `clip`.
  float length = clip->length();
  if (audioSource) audioSource->SetClip(std::move(clip));
  delay = startDelay;
  // The timer also covers the delay: a 2 s clip delayed 0.5 s gives 2.5.
  duration = length + startDelay;
}

void SoundPool::Play() {
  ISoundManager* manager = SoundManager();
  if (audioSource) audioSource->SetVolume(manager ? manager->GetSoundValue() : 1.0f);
  // While playing, a repeated call only refreshes the volume.
  if (isPlay) return;
  time = 0;
  if (audioSource) audioSource->PlayDelayed(delay);
  isPlay = true;
}

void SoundPool::UnLoad() {
  isPlay = false;
  if (ISoundManager* manager = SoundManager()) manager->DeSpawnSound(*this);
}

void SoundPool::Update() {
  if (isPlay && time > duration) {
    UnLoad();
    time = 0;
  } else {
    // Also counts while idle; Play restarts it from zero.
    time += platform::Time::deltaTime();
  }
}

}  // namespace KDR::Scene
