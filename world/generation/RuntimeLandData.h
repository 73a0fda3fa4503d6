#pragma once
// One land at run time: its configuration, a tile and a ring for every cell, its runtime areas and
// villages, and on the server its network chunks and spawned mobs. Every side generates a land from
// the same configuration and season and obtains the same tiles and areas; no tile is ever sent.
//
// Grid: R = the configuration's LandRadius and c = the land centre; the grid is (2R.x + 1) wide and
// (2R.y + 1) high, row-major from the cell (c.x - R.x, c.y - R.y), x fastest. Both per-cell arrays
// are allocated once, by generation, and never change size.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "data/records/MapRecords.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "world/generation/DamagedTileHandler.h"
#include "world/generation/ILandConfig.h"
#include "world/generation/LandNames.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/TileArray.h"

class MobBehavior;
class MapBehavior;

struct LandGenerationOptions {
  // Threads that create the tile records: 0 all of the machine's, 1 the calling thread only. The
  // land comes out the same with any number.
  unsigned fillThreads = 0;
};

class RuntimeLandData {
 public:
  using MapData = KDR::DataModels::BaseModels::MapData;
  using MapType = KDR::DataModels::BaseModels::MapType;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using RuntimeAreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  using CombatZoneType = KDR::DataModels::BaseModels::CombatZoneType;
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using AreaList = std::vector<std::shared_ptr<RuntimeAreaController>>;
  using VillageMap = std::map<platform::Vector2Int, std::shared_ptr<VillageData>>;

  // The most cells a land may have (a land of radius 1023); a configuration asking for more is
  // refused rather than allowed to exhaust memory.
  static constexpr int64_t kMaxLandCells = int64_t{2047} * 2047;

  RuntimeLandData(std::shared_ptr<const ILandConfig> config, platform::Vector2Int landCenter, int32_t mapBehaviorSize);
  RuntimeLandData(const RuntimeLandData&) = delete;
  RuntimeLandData& operator=(const RuntimeLandData&) = delete;
  ~RuntimeLandData();

  // Seeds the running context's shared generator from landCenter.x + seasonId + landCenter.y
  // (wrapping), decides every cell's ring and tile kind in grid order, creates the tile records in
  // parallel, then places the areas. Nothing else may draw from the generator meanwhile. A land is
  // generated once; a configuration too large or reaching outside the 32-bit grid is refused with
  // an error line and leaves the land without tiles and areas. `isClient` changes only what area
  // creation does outside the land (client visuals, server objects).
  bool GenerateLandInternal(bool isClient, int32_t seasonId, const LandGenerationOptions& options = {});
  bool GenerateLand(bool isClient, int32_t seedId) { return GenerateLandInternal(isClient, seedId); }
  // Teardown before the land is dropped: on a client nothing; on the server the mobs go back to
  // their pool and the network chunks are destroyed (through the world view), then the mob, chunk
  // and area lists are emptied. Tiles, rings and villages stay.
  void Reset(bool isClient);

  const platform::Str& LandName() const { return landName; }
  const ILandConfig& Config() const { return *config; }
  platform::Vector2Int LandCenter() const { return landCenter; }
  platform::Vector2Int LandRadius() const { return config->LandRadius(); }
  int32_t MapBehaviorSize() const { return mapBehaviorSize; }
  KDR::DataModels::BaseModels::LandType GetLandType() const { return LandNames::LandTypeOf(landName); }
  bool IsGenerated() const { return generated_; }
  int32_t GridWidth() const { return width_; }
  int32_t GridHeight() const { return height_; }

  std::span<MapData> MapDatas() { return mapDatas.span(); }
  std::span<const MapData> MapDatas() const { return mapDatas.span(); }
  std::span<const RuntimeZoneType> AreaLookup() const { return areaLookup; }
  const AreaList& RuntimeAreas() const { return runtimeAreas; }
  DamagedTileHandler& DamagedTileController() { return damagedTileController; }
  const DamagedTileHandler& DamagedTileController() const { return damagedTileController; }

  // |cell - c| <= R on both axes.
  bool Contains(platform::Vector2Int cell) const;
  // No range check; 64-bit so that any cell has an index.
  int64_t WorldPosToIndex(platform::Vector2Int cell) const;
  int64_t LocalPosToIndex(platform::Vector2Int offset) const;
  // Null for a cell outside the land, or before generation.
  MapData* GetMapData(platform::Vector2Int cell);
  const MapData* GetMapData(platform::Vector2Int cell) const;
  // No value outside the land (distinct from None).
  std::optional<RuntimeZoneType> GetZoneType(platform::Vector2Int cell) const;
  // The cells of the grid, inclusive; only meaningful once generated.
  platform::Vector2Int MinCell() const;
  platform::Vector2Int MaxCell() const;

  // A new area with these values (clamp insets zero, team changes None, spawn action NONE),
  // initialised with `isClient` and appended to the area list.
  std::shared_ptr<RuntimeAreaController> CreateAreaController(bool isClient, platform::Str id, RuntimeAreaType areaType,
                                                              int32_t priority, bool passable, bool active,
                                                              int32_t equipmentLostRate, platform::Vector2 position,
                                                              platform::Vector2 sizeRadius, float goldLostRate,
                                                              CombatZoneType combatZoneType, bool lostTrophy,
                                                              bool isCircle, bool ignoreAuto);
  // Removes the first occurrence; false when the area is not the land's.
  bool RemoveAreaController(const RuntimeAreaController* area);
  // The first active area holding the position whose priority is strictly above every earlier such
  // area's, so equal priorities go to the area that joined first; null when none holds it.
  RuntimeAreaController* GetAreaController(platform::Vector2 position) const;

  // Villages by centre cell; a second one at a cell replaces the first.
  void AddOrcVillage(platform::Vector2Int center, std::shared_ptr<VillageData> village);
  void AddWhiteVillage(platform::Vector2Int center, std::shared_ptr<VillageData> village);
  void AddOrcVillageBreakbaleTile(platform::Vector2Int cell) { orcVillageBreakableTiles.insert(cell); }
  const VillageMap& OrcVillageData() const { return orcVillageData; }
  const VillageMap& WhiteVillageData() const { return whiteVillageData; }
  const std::set<platform::Vector2Int>& OrcVillageBreakableTiles() const { return orcVillageBreakableTiles; }

  // Server: the land's network chunks by origin cell and the mobs spawned for it.
  std::map<platform::Vector2Int, platform::Ref<MapBehavior>>& NetworkMapBehaviors() { return networkMapBehaviors; }
  std::vector<platform::Ref<MobBehavior>>& SpawnedMobs() { return spawnedMobs; }

  // The tile records of a grid `width` wide whose first cell is `origin`: record i is MapData at
  // its cell with kind kinds[i] and that kind's full health. Runs on `threads` threads (0: all);
  // each iteration writes only its own record.
  static TileArray CreateTileRecords(std::span<const MapType> kinds, int32_t width, platform::Vector2Int origin,
                                     unsigned threads);

 private:
  friend class LandAreaGenerator;

  bool CheckGrid() const;
  void GenerateTiles(const LandGenerationOptions& options);

  platform::Str landName;
  VillageMap orcVillageData;
  VillageMap whiteVillageData;
  std::set<platform::Vector2Int> orcVillageBreakableTiles;
  std::map<platform::Vector2Int, platform::Ref<MapBehavior>> networkMapBehaviors;
  std::vector<platform::Ref<MobBehavior>> spawnedMobs;
  AreaList runtimeAreas;
  DamagedTileHandler damagedTileController;
  std::shared_ptr<const ILandConfig> config;
  platform::Vector2Int landCenter;
  int32_t mapBehaviorSize = 0;
  TileArray mapDatas;
  std::vector<RuntimeZoneType> areaLookup;

  bool generated_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
