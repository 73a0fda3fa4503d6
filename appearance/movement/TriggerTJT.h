#pragma once
// The impact area of a projectile, shown once its flight time is over.
#include "platform/engine/Component.h"

namespace KDRMovement {

class TriggerTJT : public platform::Component {
 public:
  platform::Ref<platform::GameObject> triggerHolder;
  float timeDelayHit = 0;
  bool canTrigger = false;

  float TimeDelayHit() const { return timeDelayHit; }
  bool CanTrigger() const { return canTrigger; }

  void Init(platform::GameObject* holder) { triggerHolder = holder; }
  void CheckForHit(float time, float duration);
  void SetActiveHit(bool active);

 protected:
  void OnEnable() override { SetActiveHit(false); }
  void Start() override { SetActiveHit(false); }
};

// Turns its object each frame by `dirRotate` degrees per second about its own axes.
class RotationTJT : public platform::Component {
 public:
  platform::Vector3 dirRotate;
  void Init(platform::Vector3 degreesPerSecond) { dirRotate = degreesPerSecond; }

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 angles_;
};

}  // namespace KDRMovement
