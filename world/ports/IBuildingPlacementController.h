#pragma once
// The clan building placement (`BuildingPlacementController`) as a building base asks it. No
// provider while the clans are not running: then nothing is being placed.
class IBuildingPlacementController {
 public:
  virtual ~IBuildingPlacementController() = default;

  // A building is being placed on the world now.
  virtual bool IsPlacing() const = 0;
  // Drops a building or trap placement in progress (the player is leaving).
  virtual void CleanupActivePlacement() {}
};
