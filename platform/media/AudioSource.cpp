/*
 * Moves a sound from stopped through an optional delay to playing, with each Update counting the
 * delay or the position on by game time.
 */
#include "platform/media/AudioSource.h"

#include "platform/engine/Time.h"

namespace platform {

void AudioSource::PlayDelayed(float delay) {
  if (!clip) return;
  time_ = 0;
  delay_ = delay > 0 ? delay : 0;
  state_ = delay_ > 0 ? State::Delayed : State::Playing;
  ++playCount_;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  time_ = 0;
}

void AudioSource::Update() {
  float dt = Time::deltaTime();
  if (state_ == State::Delayed) {
    delay_ -= dt;
    if (delay_ > 0) return;
    state_ = State::Playing;
    // The overshoot goes to the clip: 0.1 s of delay left and a 0.25 s frame start it at 0.15 s.
    dt = -delay_;
  }
  if (state_ != State::Playing || !clip) return;
  time_ += dt;
  if (time_ < clip->length) return;
  if (loop && clip->length > 0) {
    while (time_ >= clip->length) time_ -= clip->length;
  } else {
    Stop();
  }
}

}  // namespace platform
