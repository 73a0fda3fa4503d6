#pragma once
// A provider of ITrap that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITrap.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTrap : public ITrap {
 public:
  std::string trapId() const override { return {}; }
  std::string ownerId() const override { return {}; }
  int32_t trapState() const override { return {}; }
  platform::Vector2 position() const override { return {}; }
  bool IsWithinRepairRange(platform::Vector2 playerPosition) const override { return {}; }
  int64_t repairDeadline() const override { return 0; }
};

#pragma GCC diagnostic pop
