#include "core/scene/SoundPool.h"

#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Engine.h"

namespace KDR::Scene {

namespace {
const platform::ContextLocal<ISoundManager*>& ManagerSlot() {
  static const platform::ContextLocal<ISoundManager*> slot;
  return slot;
}
}  // namespace

void SoundPool::SetSoundManager(ISoundManager* manager) { ManagerSlot().Set(manager); }

ISoundManager* SoundPool::SoundManager() { return ManagerSlot().Get(); }

void SoundPool::Load(std::shared_ptr<const IAudioClip> clip, float startDelay) {
  if (!clip) {
    DataModel::Utils::DataUtils::Log("Clip not found");
    return;
  }
  float length = clip->length();
  if (audioSource) audioSource->SetClip(std::move(clip));
  delay = startDelay;
  duration = length + startDelay;
}

void SoundPool::Play() {
  ISoundManager* manager = SoundManager();
  if (audioSource) audioSource->SetVolume(manager ? manager->GetSoundValue() : 1.0f);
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
    time += platform::Time::deltaTime();
  }
}

}  // namespace KDR::Scene
