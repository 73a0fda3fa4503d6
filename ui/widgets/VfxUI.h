#pragma once
// Plays a UI particle effect at a target and calls back once when it has died out.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"

// A particle system as the UI effects drive it. The media layer's particle component is driven the
// same way without implementing it.
class IUIParticleSystem {
 public:
  virtual ~IUIParticleSystem() = default;
  virtual void Play() = 0;
  virtual bool IsPlaying() const = 0;
  // Still emitting or showing particles, children included.
  virtual bool IsAlive() const = 0;
  // Stops it and its children and clears their particles at once.
  virtual void StopAndClear() = 0;
};

class VfxUI : public platform::Component {
 public:
  platform::Ref<platform::Component> buffParticle;  // an IUIParticleSystem or a platform::ParticleSystem
  std::function<void()> onFinish;
  platform::RoutineHandle playingRoutine;

  void Process(platform::Transform* target, std::function<void()> callback);
  void ForceFinish();
  // Runs the pending callback at most once.
  void Finish();

 private:
  platform::Routine WaitDead();
};
