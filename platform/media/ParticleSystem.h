#pragma once
// A particle emitter as state: start size and lifetime (the constant forms), whether it plays and
// whether it still emits. Headless: no particles are simulated; a stopped emitter counts as alive
// for its start lifetime, so callers can wait for it to die out.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  float startSize = 1;
  float startLifetime = 5;  // seconds a particle lives
  Color startColor = Color::white();
  bool playOnAwake = true;

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Emitting, or stopped less than one start lifetime ago.
  bool IsAlive() const;

  // Each also acts on the emitters of the children when `withChildren`.
  void Play(bool withChildren = true);
  // Stops emitting; the particles already out live their time unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf(bool clear);
  bool playing_ = false;
  bool emitting_ = false;
  float sinceStop_ = 0;
};

}  // namespace platform
