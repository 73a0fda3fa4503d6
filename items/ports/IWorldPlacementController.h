#pragma once
// The client's placement controller of the world (buildings and traps, a later folder), as the
// item actions use it: it starts a trap placement for a summon and takes the server's verdict.
#include <cstdint>
#include <string_view>

enum class TrapPlacementResult : uint8_t;

class IWorldPlacementController {
 public:
  virtual ~IWorldPlacementController() = default;
  // The building placement controller handles traps; other controllers get no trap results.
  virtual bool IsBuildingPlacementController() const = 0;
  // Starts placing the trap of `trapCardId` for the summon item; false when it cannot (no local
  // character on the centre land, no ghost).
  virtual bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) = 0;
  // Ends the waiting placement, or keeps it open for another cell.
  virtual void HandleUseTrapResponse(TrapPlacementResult result) = 0;
};
