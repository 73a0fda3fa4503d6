#pragma once
// The runtime areas of a freshly tiled land: one zone area per ring, then the areas of the land's
// placement rules. Placement draws from the shared generator right after the tiles, so every side
// places the same areas. The areas join the land's list; what their spawn actions do is left to
// the caller (RuntimeAreaController::ApplyToTiles and InitInWorld).
#include <string>
#include <vector>

class RuntimeLandData;

class LandAreaGenerator {
 public:
  // The warnings the configuration deserves, for the caller to log.
  static std::vector<std::string> Generate(RuntimeLandData& land);

 private:
  static void AddZoneAreas(RuntimeLandData& land);
  static void AddConfiguredAreas(RuntimeLandData& land, std::vector<std::string>& warnings);
};
