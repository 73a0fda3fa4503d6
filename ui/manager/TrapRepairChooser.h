#pragma once
// The player's own traps in reach, the one the repair button acts on, and the pending repair.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/PlayerActionRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "ui/ports/ITrap.h"

using TrapRepairResult = KDR::DataModels::BaseModels::TrapRepairResult;

class TrapRepairChooser {
 public:
  static constexpr float kRefreshInterval = 0.1f;  // unscaled seconds
  static constexpr float kPendingSeconds = 10;

  // Only the local player's own traps count; true when it was not listed yet.
  bool Enter(platform::Component* trap, const std::string& localUser);
  bool Exit(platform::Component* trap);
  // The nearest repairable trap in range (ties: the smaller id by ordinal comparison), or null.
  platform::Component* Choose(platform::Vector2 playerPosition, const std::string& localUser) const;
  void Clear();
  std::size_t NearbyCount() const { return nearby.size(); }

  platform::Ref<platform::Component> current;
  bool pending = false;
  float pendingUntil = 0;
  float nextRefresh = 0;

 private:
  std::vector<platform::Ref<platform::Component>> nearby;
};
