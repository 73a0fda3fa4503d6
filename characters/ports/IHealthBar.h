#pragma once
// The health bar over a character's body (`HealthBar`, hud/): the body binds it to its character
// when it is bound itself. A body whose template has no bar binds nothing.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Component;
}
namespace KDR::DataModels::BaseModels {
struct Effect;
}

class IHealthBar {
 public:
  virtual ~IHealthBar() = default;
  // Clears the effect icons and the display cache, takes the health and the character, draws at once.
  virtual void Link(platform::Component* healthSource, platform::Component* character) = 0;
  // The effect icons of the effects running now.
  virtual void ShowEffects(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>& effects) = 0;
  // Mobs: the life-time counter and the level text.
  virtual void ShowMobCounters(float liveTime, int32_t level) = 0;
};
