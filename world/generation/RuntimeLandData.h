#pragma once
// One land at run time: its configuration, a tile and a ring for every cell, its runtime areas and
// villages, and on the server its network chunks and spawned mobs. Every side generates a land from
// the same configuration and season and obtains the same tiles and areas; no tile is ever sent.
//
// Grid: R = the configuration's LandRadius and c = the land centre; the grid is (2R.x + 1) wide and
// (2R.y + 1) high, row-major from the cell (c.x - R.x, c.y - R.y), x fastest.
//
// The tiles and rings as generated are shared with every other world of the process that holds the
// same land (GeneratedLand); this land keeps beside them only the tiles it changed, and its own
// areas, villages, chunks and mobs. Every tile record it hands out stays valid for the land's
// lifetime; one of a tile not yet changed is the generated record, which a change of the tile
// leaves behind: ask again after a change (EditMapData's record is the changed one for good).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records/MapRecords.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "world/generation/DamagedTileHandler.h"
#include "world/generation/GeneratedLand.h"
#include "world/generation/ILandConfig.h"
#include "world/generation/LandNames.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/SpatialBuckets.h"
#include "world/generation/TileArray.h"

class MobBehavior;
class MapBehavior;

// Which runtime areas a list query keeps. A filter that is not given keeps every area; a given one
// keeps the areas whose value it lists (an empty list keeps none). A single value is a list of one.
struct AreaFilter {
  using RuntimeAreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  using CombatZoneType = KDR::DataModels::BaseModels::CombatZoneType;

  std::optional<std::vector<RuntimeAreaType>> types;
  std::optional<std::vector<CombatZoneType>> combatZones;
  // An area without an id matches no id.
  std::optional<std::vector<std::string>> ids;
  // Areas holding the position (no inset).
  std::optional<platform::Vector2> position;
  // By priority, ascending; equal priorities keep list order.
  bool sorted = false;
  bool inactiveIncluded = false;
  std::function<bool(const RuntimeAreaController&)> predicate;
};

// Areas a clamp leaves alone: any area whose type, combat zone or id is listed, or that the
// predicate (when given) refuses.
struct AreaIgnore {
  std::vector<KDR::DataModels::BaseModels::RuntimeAreaType> types;
  std::vector<KDR::DataModels::BaseModels::CombatZoneType> combatZones;
  std::vector<std::string> ids;
  std::function<bool(const RuntimeAreaController&)> predicate;
};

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
  // The chunk side used when a configuration gives none (a size below 1).
  static constexpr int32_t kDefaultMapBehaviorSize = 10;

  RuntimeLandData(std::shared_ptr<const ILandConfig> config, platform::Vector2Int landCenter, int32_t mapBehaviorSize);
  RuntimeLandData(const RuntimeLandData&) = delete;
  RuntimeLandData& operator=(const RuntimeLandData&) = delete;
  ~RuntimeLandData();

  // Seeds the running context's shared generator from landCenter.x + seasonId + landCenter.y
  // (wrapping), decides every cell's ring and tile kind in grid order, creates the tile records in
  // parallel, then places the areas. Nothing else may draw from the generator meanwhile. When a
  // world of the process holds this land already, its tiles, rings and areas' values are taken
  // instead and the generator is left where generating them would have left it. A land is
  // generated once; a configuration too large or reaching outside the 32-bit grid is refused with
  // an error line and leaves the land without tiles and areas. `isClient` changes only what area
  // creation does outside the land (client visuals, server objects).
  bool GenerateLandInternal(bool isClient, int32_t seasonId, const LandGenerationOptions& options = {});
  bool GenerateLand(bool isClient, int32_t seedId) { return GenerateLandInternal(isClient, seedId); }
  // Teardown before the land is dropped: on a client nothing; on the server the mobs go back to
  // their pool and the network chunks are destroyed (through the world view), then the mob, chunk
  // and area lists are emptied. Tiles, rings and villages stay.
  void Reset(bool isClient);
  // Server: one networked chunk per `mapBehaviorSize` square holding a cell of the land, under its
  // origin cell, spawned when the server runs; nothing when the chunks exist already. Defined with
  // the chunk (world/view/MapBehavior.cpp), as is the teardown of the chunks below.
  void GenerateMapBehavior(int32_t mapBehaviorSize);
  // Server: the chunks leave the network, then the parent object of the first one that has one.
  static void DestroyServerChunks(const std::vector<MapBehavior*>& chunks);

  const platform::Str& LandName() const { return landName; }
  const ILandConfig& Config() const { return *config; }
  int32_t ZoneSize() const { return config->ZoneSize(); }
  bool UsingCollisiion() const { return config->UsingCollision(); }
  platform::Vector2Int LandCenter() const { return landCenter; }
  platform::Vector2Int LandRadius() const { return config->LandRadius(); }
  platform::Vector2Int LandRadiusWithoutSea() const { return config->LandRadiusWithoutSea(); }
  // Each ring's own width, and the cumulative radii from the centre out.
  platform::Vector2Int MainVillageRadius() const { return config->ZoneMainVillage().SizeRadius; }
  platform::Vector2Int GrassRadius() const { return config->ZoneGrass().SizeRadius; }
  platform::Vector2Int UndeadRadius() const { return config->ZoneUndead().SizeRadius; }
  platform::Vector2Int WhiteRadius() const { return config->ZoneSnow().SizeRadius; }
  platform::Vector2Int SeaRadius() const { return config->ZoneSea().SizeRadius; }
  platform::Vector2Int MainVillageTotalRadius() const { return config->MainVillageTotalRadius(); }
  platform::Vector2Int GrassTotalRadius() const { return config->GrassTotalRadius(); }
  platform::Vector2Int UndeadTotalRadius() const { return config->UndeadTotalRadius(); }
  platform::Vector2Int WhiteTotalRadius() const { return config->WhiteTotalRadius(); }
  platform::Vector2Int SeaTotalRadius() const { return config->SeaTotalRadius(); }
  // Always 1 or more: a configured size below 1 is replaced by the default, with a warning.
  int32_t MapBehaviorSize() const { return mapBehaviorSize; }
  KDR::DataModels::BaseModels::LandType GetLandType() const { return LandNames::LandTypeOf(landName); }
  bool IsGenerated() const { return generated_; }
  int32_t GridWidth() const { return width_; }
  int32_t GridHeight() const { return height_; }
  int32_t DestroyedMapNumber() const { return static_cast<int32_t>(damagedTileController.DestroyedTiles().size()); }

  // Cells of the grid: 0 before generation.
  std::size_t TileCount() const { return base_ ? base_->tiles.size() : 0; }
  // The tile of grid index i as this land holds it now; i < TileCount().
  const MapData& TileAt(std::size_t i) const;
  // The tiles as generated, shared with every world holding the land.
  std::span<const MapData> GeneratedTiles() const;
  std::span<const RuntimeZoneType> AreaLookup() const;
  // Tiles this land holds changed from the generated ones.
  std::size_t ChangedTileCount() const { return edits_.size(); }
  // Taken anew whenever a tile of this land may have changed, and never the same for two lands of
  // the process: what a reader kept of a tile holds while the land's stamp is the one it read.
  uint64_t TileStamp() const { return tileStamp_; }
  const AreaList& RuntimeAreas() const { return runtimeAreas; }
  // What breaking one of the land's tiles yields; null when the land's tiles yield nothing.
  IMapBreaker* MapBreaker() const { return mapBreaker.get(); }
  // Replaces the configuration's breaker (tests script the loot draws through it).
  void SetMapBreaker(std::unique_ptr<IMapBreaker> breaker) { mapBreaker = std::move(breaker); }
  DamagedTileHandler& DamagedTileController() { return damagedTileController; }
  const DamagedTileHandler& DamagedTileController() const { return damagedTileController; }

  // |cell - c| <= R on both axes.
  bool Contains(platform::Vector2Int cell) const;
  // No range check; 64-bit so that any cell has an index.
  int64_t WorldPosToIndex(platform::Vector2Int cell) const;
  int64_t LocalPosToIndex(platform::Vector2Int offset) const;
  // Null for a cell outside the land, or before generation.
  const MapData* GetMapData(platform::Vector2Int cell) const;
  // The same record, held jointly: a changed tile's record, or the generated one (keeping the
  // generated land alive). A later change of the tile makes a new record.
  std::shared_ptr<const MapData> SharedMapData(platform::Vector2Int cell) const;
  // The record of the cell this land may change, made beside the generated tiles on the first
  // change and kept from then on; null outside the land or before generation.
  MapData* EditMapData(platform::Vector2Int cell);
  // No value outside the land (distinct from None).
  std::optional<RuntimeZoneType> GetZoneType(platform::Vector2Int cell) const;
  // Puts a copy of `tile` at the cell; false, with no change, outside the land or before generation.
  bool SetMapData(platform::Vector2Int cell, const MapData& tile);
  // The tile's kind (and that kind's full health), its health, or its kind's full health; false,
  // with no change, outside the land or before generation. A tile left as it is gets no record.
  bool SetMapType(platform::Vector2Int cell, MapType type);
  bool SetTileHealth(platform::Vector2Int cell, int32_t health);
  bool ResetTileHealth(platform::Vector2Int cell);
  // The cells of the grid, inclusive; only meaningful once generated.
  platform::Vector2Int MinCell() const;
  platform::Vector2Int MaxCell() const;
  // A cell of the land without its sea ring, as a position: two draws from the shared generator,
  // x first, each over -Rws .. Rws inclusive.
  platform::Vector2 GetRandomPosition() const;

  // The network chunk covering the cell: the one registered under (N floor(x / N), N floor(y / N)),
  // so negative cells fall in the chunk below; null when none is registered there.
  MapBehavior* GetMapBehavior(platform::Vector2Int cell) const;
  MapBehavior* GetMapBehaviorRaw(platform::Vector2Int origin) const;
  platform::Vector2Int MapBehaviorOrigin(platform::Vector2Int cell) const;

  // ---- clamping and blocking (what movement validation asks, many times a frame)
  // Into the land without its sea ring: x into [c.x - R.x + S.x + 0.5, c.x + R.x - S.x - 0.5], y
  // into [c.y - R.y + S.y, c.y + R.y - S.y]. A component that is not a number goes to the centre.
  platform::Vector2 GetClampLandPosition(platform::Vector2 position) const;
  // The land clamp, then out of each active impassable area in list order (ClampOutside); a later
  // push may enter an earlier area again.
  platform::Vector2 ClampLandPosition(platform::Vector2 position) const;
  // As ClampLandPosition, leaving alone the areas that `ignore` names.
  platform::Vector2 GetClampMapPositionWithFilter(platform::Vector2 curPos, const AreaIgnore& ignore) const;
  // Into the first area with that id (ClampInside); unchanged when there is none.
  platform::Vector2 ClampInsidePosition(std::string_view areaId, platform::Vector2 position) const;
  // Some active impassable area blocks the straight move.
  bool IsPathBlocked(platform::Vector2 oldPos, platform::Vector2 newPos) const;
  // Some active impassable area holds the position (no inset).
  bool IsInsideImpassableArea(platform::Vector2 position) const;

  // A new area with these values (clamp insets zero, team changes None, spawn action NONE),
  // initialised with `isClient` and appended to the area list.
  std::shared_ptr<RuntimeAreaController> CreateAreaController(bool isClient, platform::Str id, RuntimeAreaType areaType,
                                                              int32_t priority, bool passable, bool active,
                                                              int32_t equipmentLostRate, platform::Vector2 position,
                                                              platform::Vector2 sizeRadius, float goldLostRate,
                                                              CombatZoneType combatZoneType, bool lostTrophy,
                                                              bool isCircle, bool ignoreAuto);
  // Removes the first occurrence; false when the area is not the land's. A removed area no longer
  // names this land (nor does any area once the land is reset or gone).
  bool RemoveAreaController(const RuntimeAreaController* area);
  // The first area with the id, or every one of them; false when there was none.
  bool RemoveAreaController(std::string_view areaID, bool removeAllFromSameId);
  // The first area with that id, active or not; null when none.
  RuntimeAreaController* GetAreaController(std::string_view id) const;
  // The first active area holding the position whose priority is strictly above every earlier such
  // area's, so equal priorities go to the area that joined first; null when none holds it.
  RuntimeAreaController* GetAreaController(platform::Vector2 position) const;
  // A new list of the areas the filter keeps, in list order unless sorted.
  AreaList GetAreaControllers(const AreaFilter& filter) const;
  // An area's centre, size, shape or clamp inset changed: the next query re-reads the areas.
  void OnAreaShapeChanged() { areaIndexDirty_ = true; }

  // Villages by centre cell; a second one at a cell replaces the first and keeps its place in the
  // registration order.
  void AddOrcVillage(platform::Vector2Int center, std::shared_ptr<VillageData> village);
  void AddWhiteVillage(platform::Vector2Int center, std::shared_ptr<VillageData> village);
  void AddOrcVillageBreakbaleTile(platform::Vector2Int cell);
  const VillageMap& OrcVillageData() const { return orcVillageData; }
  const VillageMap& WhiteVillageData() const { return whiteVillageData; }
  const std::set<platform::Vector2Int>& OrcVillageBreakableTiles() const;
  // The village centred exactly at the cell, or null.
  std::shared_ptr<VillageData> GetOrcVillageData(platform::Vector2Int cell) const;
  std::shared_ptr<VillageData> GetWhiteVillageData(platform::Vector2Int cell) const;
  // New lists in registration order.
  std::vector<std::shared_ptr<VillageData>> GetOrcVillagesData() const;
  std::vector<std::shared_ptr<VillageData>> GetWhiteVillagesData() const;
  bool IsOrcVillageExist(platform::Vector2Int cell) const { return orcVillageData.count(cell) != 0; }
  bool IsWhiteVillageExist(platform::Vector2Int cell) const { return whiteVillageData.count(cell) != 0; }
  bool IsOrcVillageBreakableTile(platform::Vector2Int cell) const {
    return OrcVillageBreakableTiles().count(cell) != 0;
  }

  // Server: the land's network chunks by origin cell and the mobs spawned for it.
  std::map<platform::Vector2Int, platform::Ref<MapBehavior>>& NetworkMapBehaviors() { return networkMapBehaviors; }
  // A copy of the list.
  std::vector<platform::Ref<MobBehavior>> SpawnedMobs() const { return spawnedMobs; }
  void AddSpawnedMob(platform::Ref<MobBehavior> mob);
  // False for a null mob or one not in the list.
  bool RemoveSpawnedMob(const MobBehavior* mob);

  // Server repair: brings up to `limit` tiles back to full health (destroyed ones oldest first,
  // damaged ones by cell) and forgets them in the damaged-tile record. Returns the cells repaired,
  // for the network chunks to publish.
  std::vector<platform::Vector2Int> RestoreDestroyedTiles(int32_t limit);
  std::vector<platform::Vector2Int> RestoreDamagedTiles(int32_t limit);

  // The tile records of a grid `width` wide whose first cell is `origin`: record i is MapData at
  // its cell with kind kinds[i] and that kind's full health. Runs on `threads` threads (0: all);
  // each iteration writes only its own record.
  static TileArray CreateTileRecords(std::span<const MapType> kinds, int32_t width, platform::Vector2Int origin,
                                     unsigned threads);

 private:
  friend class LandAreaGenerator;

  bool CheckGrid() const;
  // The tiles, rings and areas of this land made here, from the seed.
  std::shared_ptr<GeneratedLand> Generate(uint32_t seed, const LandGenerationOptions& options);
  void GenerateTiles(GeneratedLand& made, const LandGenerationOptions& options);
  // The grid index of a cell of the land; none outside it or before generation.
  std::optional<uint32_t> IndexOf(platform::Vector2Int cell) const;
  // The generated record at a grid index (the one being made, during generation).
  const MapData& GeneratedAt(uint32_t index) const;
  void AddArea(std::shared_ptr<RuntimeAreaController> area);
  void ReleaseAreas(const AreaList& areas);
  const SpatialBuckets& Index() const;
  template <class Skip>
  platform::Vector2 PushOutOfAreas(platform::Vector2 position, Skip skip) const;

  platform::Str landName;
  VillageMap orcVillageData;
  VillageMap whiteVillageData;
  std::vector<platform::Vector2Int> orcVillageOrder_;
  std::vector<platform::Vector2Int> whiteVillageOrder_;
  // The generated land's until this land adds one of its own.
  std::shared_ptr<const std::set<platform::Vector2Int>> orcVillageBreakableTiles;
  std::map<platform::Vector2Int, platform::Ref<MapBehavior>> networkMapBehaviors;
  std::vector<platform::Ref<MobBehavior>> spawnedMobs;
  AreaList runtimeAreas;
  DamagedTileHandler damagedTileController;
  std::shared_ptr<const ILandConfig> config;
  std::unique_ptr<IMapBreaker> mapBreaker;
  platform::Vector2Int landCenter;
  int32_t mapBehaviorSize = 0;
  // The generated tiles and rings (shared), and the tiles this land changed, by grid index.
  std::shared_ptr<const GeneratedLand> base_;
  std::unordered_map<uint32_t, std::shared_ptr<MapData>> edits_;
  // The land being made during generation: its tiles are changed in place.
  GeneratedLand* making_ = nullptr;

  bool generated_ = false;
  uint64_t tileStamp_ = NextTileStamp();
  static uint64_t NextTileStamp();
  int32_t width_ = 0;
  int32_t height_ = 0;

  // Rebuilt on the first query after the area list or an area's shape changed.
  mutable SpatialBuckets areaIndex_;
  mutable bool areaIndexDirty_ = true;
};
