#pragma once
// Shows a projectile's head and trail while it flies; on landing hides the head, stops the trail
// particles and shows the impact area until the move's total time.
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace platform

namespace KDRMovement {

class ElementTriggerTJT : public platform::Component {
 public:
  platform::Ref<platform::GameObject> headHolder;
  platform::Ref<platform::GameObject> trailHolder;
  platform::Ref<platform::GameObject> triggerHolder;
  std::vector<platform::Ref<platform::TrailRenderer>> trails;
  std::vector<platform::Ref<platform::SpriteRenderer>> sprites;
  std::vector<platform::Ref<platform::ParticleSystem>> trailParticals;
  float duration = 0;
  bool canTrigger = false;
  platform::Vector3 startPos;
  float totalTime = 0;

  void SetUp();
  void FindChildOfHolder();
  void CheckLifeTime();
  void Init(float flightTime, float total, platform::Vector3 start);
  void ResetElement(platform::Vector3 start);
  void OnUpdate(float time);
  void SetActiveHit(bool active);
  static void SetActiveParent(platform::GameObject* holder, bool active);
  // Stops every trail particle emitter (with its children).
  void CheckTrailPartical();
};

}  // namespace KDRMovement
