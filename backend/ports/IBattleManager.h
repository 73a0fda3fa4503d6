#pragma once
// What the backend asks of the data hub (`BattleManager`): its clocks and the season's day.
#include <cstdint>

#include "platform/records/DateTime.h"

namespace KDR::Mmo {

class IBattleManager {
 public:
  virtual ~IBattleManager() = default;
  // The game's clock (`BattleManager.Now`).
  virtual platform::DateTime Now() const = 0;
  // The server's clock on the client (`BattleManager.ServerNow`).
  virtual platform::DateTime ServerNow() const = 0;
  // Whole days since the season started.
  virtual int32_t GetSeasonDays() const = 0;
};

}  // namespace KDR::Mmo
