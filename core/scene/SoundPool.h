#pragma once
// The component behind one pooled sound. It counts a sound as finished once its clip length plus
// start delay has passed and then hands itself back to the sound manager; it never stops the
// source itself.
//
// The audio source comes from a later layer and meets this component through the small interface
// below; the sound manager is the running context's ISoundManager (core/ports/ISoundManager.h).
#include <memory>

#include "core/ports/ISoundManager.h"
#include "platform/engine/Component.h"

namespace KDR::Scene {

class SoundPool;

class IAudioClip {
 public:
  virtual ~IAudioClip() = default;
  virtual float length() const = 0;  // seconds
};

class IAudioSource {
 public:
  virtual ~IAudioSource() = default;
  virtual void SetClip(std::shared_ptr<const IAudioClip> clip) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void PlayDelayed(float delaySeconds) = 0;
};

class SoundPool : public platform::Component {
 public:
  // The sound manager of the running engine context; null: none.
  static ISoundManager* SoundManager();

  // A missing clip changes nothing.
  void Load(std::shared_ptr<const IAudioClip> clip, float delay);
  // Sets the volume every call; starts the sound (after its delay) only when it is not playing.
  void Play();
  void UnLoad();

  IAudioSource* audioSource = nullptr;  // set on the template the sound manager copies
  float duration = 0;                   // clip length plus start delay
  float time = 0;                       // since the last Play
  float delay = 0;
  bool isPlay = false;

 protected:
  void Update() override;
};

}  // namespace KDR::Scene
