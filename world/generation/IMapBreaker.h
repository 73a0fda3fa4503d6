#pragma once
// What a land asks when one of its tiles breaks: the loot the break yields for the player who broke
// it. The land gets its breaker from its configuration (ILandConfig::BuildMapBreaker); the rules
// themselves live with the loot tables (world/manager/StaticLandMapBreaker.h).
#include <memory>

#include "platform/engine/Vector.h"

class IPlayerBehavior;
class RuntimeLandData;
struct BreakMapOutcome;

class IMapBreaker {
 public:
  virtual ~IMapBreaker() = default;
  // Null when the land's type has no rules.
  virtual std::shared_ptr<BreakMapOutcome> BreakMap(const RuntimeLandData& land, platform::Vector2Int cell,
                                                    IPlayerBehavior& player) = 0;
};
