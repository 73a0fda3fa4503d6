#pragma once
// The element companion without an impact area: head and trail while flying, the head hidden on
// landing.
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SpriteRenderer;
class TrailRenderer;
}  // namespace platform

namespace KDRMovement {

class ElementTJT : public platform::Component {
 public:
  platform::Ref<platform::GameObject> headHolder;
  platform::Ref<platform::GameObject> trailHolder;
  std::vector<platform::Ref<platform::TrailRenderer>> trails;
  std::vector<platform::Ref<platform::SpriteRenderer>> sprites;
  float duration = 0;

  void SetUp(platform::GameObject* head, platform::GameObject* trail,
             std::vector<platform::Ref<platform::TrailRenderer>> trailList,
             std::vector<platform::Ref<platform::SpriteRenderer>> spriteList);
  void Init(float flightTime) { duration = flightTime; }
  void OnUpdate(float time);
  // Trails off and cleared, the object at `start`, the head hidden; one frame later the trails are
  // back on and head and trail shown.
  void ResetElement(platform::Vector3 start);
  static void SetActiveParent(platform::GameObject* holder, bool active);

 private:
  platform::Routine ShowNextFrame();
};

}  // namespace KDRMovement
