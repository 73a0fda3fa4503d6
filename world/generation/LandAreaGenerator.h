#pragma once
// The runtime areas of a freshly tiled land: one zone area per ring, then the areas of the land's
// placement rules. Placement draws from the shared generator right after the tiles, so every side
// places the same areas.
class RuntimeLandData;

class LandAreaGenerator {
 public:
  static void Generate(RuntimeLandData& land, bool isClient);

 private:
  static void AddZoneAreas(RuntimeLandData& land);
  static void AddConfiguredAreas(RuntimeLandData& land, bool isClient);
};
