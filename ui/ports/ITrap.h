#pragma once
// A trap as the repair button sees it; implemented by the trap's networked object (`TrapBehavior`,
// mobs/).
#include <cstdint>
#include <string>

#include "platform/engine/Vector.h"

class ITrap {
 public:
  static constexpr int32_t kAwaitingRepair = 5;  // TrapState
  virtual ~ITrap() = default;
  virtual std::string trapId() const = 0;
  virtual std::string ownerId() const = 0;
  virtual int32_t trapState() const = 0;
  virtual platform::Vector2 position() const = 0;
  virtual bool IsWithinRepairRange(platform::Vector2 playerPosition) const = 0;
  // The end of the repair window in UTC Unix seconds; 0 when the trap is not awaiting repair.
  virtual int64_t repairDeadline() const = 0;
};
