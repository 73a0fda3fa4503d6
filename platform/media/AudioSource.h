#pragma once
// A sound source as state: the clip, volume, loop flag and play position on the game clock.
// Headless: nothing is heard; a clip that does not loop ends after its length, counted from the end
// of the start delay.
#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;

  // Starts the clip from its beginning now, or after `delay` seconds of game time; without a clip
  // nothing starts.
  void Play() { PlayDelayed(0); }
  void PlayDelayed(float delay);
  void Stop();
  // Playing or waiting out its delay.
  bool isPlaying() const { return state_ != State::Stopped; }
  // Seconds into the clip.
  float time() const { return time_; }
  int playCount() const { return playCount_; }

 protected:
  void Update() override;

 private:
  enum class State { Stopped, Delayed, Playing };
  State state_ = State::Stopped;
  float delay_ = 0;
  float time_ = 0;
  int playCount_ = 0;
};

}  // namespace platform
