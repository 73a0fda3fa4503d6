#pragma once
// The stateless tile-kind rules: the weighted pick of a ring's interior, the walled village square at
// the centre of a land, and the older rules of the single-map layout (MapConfig).
//
// The "Is..." rules return true when they decide a tile and write it to `mapType`; otherwise
// `mapType` is None. Only the weighted pick and the undead draws take numbers from the generator.
#include <cstdint>
#include <string_view>

#include "data/records/MapRecords.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Random.h"

class MapTypeHelper {
 public:
  using MapType = KDR::DataModels::BaseModels::MapType;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using ZoneTileWeight = KDR::DataModels::BaseModels::ZoneTileWeight;
  using ZoneConfig = KDR::DataModels::BaseModels::ZoneConfig;
  using MapConfig = KDR::DataModels::BaseModels::MapConfig;

  // One draw r in 0..W (W the full weight), walked over none, wheat, grass, rock, tree, flower,
  // floor; r == W gives None. A full weight of 0 gives None and draws nothing.
  static MapType GetRandomTileByWeight_Fast(const ZoneTileWeight& weight, RuntimeZoneType areaType);
  static MapType GetRandomTileByWeight_Fast(const ZoneTileWeight& weight, RuntimeZoneType areaType,
                                            platform::RandomGenerator& random);
  // The walk of the pick for a drawn r (0..W).
  static MapType TileByRoll(const ZoneTileWeight& weight, RuntimeZoneType areaType, int32_t r);
  // The kind each weight stands for in a ring; index 0..6 in the order above.
  static MapType WeightKind(int index, RuntimeZoneType areaType);

  // The walled main village; only in the land named "CenterLand".
  static bool IsMainVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                            MapType& mapType);
  // The same square with village tiles; in every other land.
  static bool IsNormalVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                              MapType& mapType);
  static bool IsMainVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                            MapType& mapType, platform::RandomGenerator& random);
  static bool IsNormalVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                              MapType& mapType, platform::RandomGenerator& random);

  // ---- the single-map layout
  static bool IsSea(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom);
  static bool IsSeaBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom, MapType& mapType);
  static bool IsGrassBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom, MapType& mapType);
  static bool IsUndeathBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom, MapType& mapType);
  static bool IsMainVillage(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t n, MapType& mapType);
  static MapType GetMapTypeMainVillageElement(int32_t n, const MapConfig& mapConfig);
  static MapType GetMapTypeMainVillageD(int32_t i);
  static MapType GetMaptypeMainVillageU(int32_t i);
  static MapType GetMapTypeMainVillageL(int32_t j, int32_t mainVillageSize);
  static MapType GetMapTypeMainVillageR(int32_t j, int32_t mainVillageSize);
  static MapType GetMapTypeNormalVillageD(int32_t i);
  static MapType GetMaptypeNormalVillageU(int32_t i);
  static MapType GetMapTypeNormalVillageL(int32_t j, int32_t mainVillageSize);
  static MapType GetMapTypeNormalVillageR(int32_t j, int32_t mainVillageSize);
  static MapType GetMapTypeOther(int32_t n, const MapConfig& mapConfig);
  static bool IsUndeathZone(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom, MapType& mapType);
  static bool IsUndeathLand(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t nRandom, MapType& mapType);
};
