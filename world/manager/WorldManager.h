#pragma once
// The one owner of the world on every side: the world configuration in use (received from the
// server, else the built-in default), one generated land per configured land for the season, and
// every lookup by cell, position or land name. On a client it also applies the tile health the
// server replicates, and it finds walking paths on a land.
//
// Lookups by cell or position take the first land, in the order the lands were built, that answers;
// lands are not expected to overlap. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/CharacterKinds.h"
#include "data/records/WorldLandRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"
#include "ui/ports/IWorldView.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/BreakMapOutcome.h"
#include "world/manager/WorldConfigDownloader.h"

class IPlayerBehavior;

// How far path finding grows the areas of one type; a passable type listed here blocks as well.
struct PathfindingImpassable {
  KDR::DataModels::BaseModels::RuntimeAreaType type = KDR::DataModels::BaseModels::RuntimeAreaType::Zone;
  float extend = 0;
};

class WorldManager : public platform::Component {
 public:
  using WorldConfig = KDR::DataModels::BaseModels::WorldConfig;
  using LandConfigStruct = KDR::DataModels::BaseModels::LandConfigStruct;
  using LandType = KDR::DataModels::BaseModels::LandType;
  using MapData = KDR::DataModels::BaseModels::MapData;
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using AreaList = RuntimeLandData::AreaList;
  using LandPtr = std::shared_ptr<RuntimeLandData>;

  static constexpr std::string_view BEGINNER_LAND_NAME = LandNames::BEGINNER_LAND_NAME;
  static constexpr std::string_view CENTER_LAND_NAME = LandNames::CENTER_LAND_NAME;
  static constexpr std::string_view UNDEAD_LAND_NAME = LandNames::UNDEAD_LAND_NAME;
  static constexpr std::string_view WAR_LAND_NAME = LandNames::WAR_LAND_NAME;
  static constexpr std::string_view MAZE_LAND_NAME = LandNames::MAZE_LAND_NAME;
  static constexpr std::string_view SURVIVAL_LAND_NAME = LandNames::SURVIVAL_LAND_NAME;
  static constexpr std::string_view SHIP_LAND_NAME = LandNames::SHIP_LAND_NAME;
  static constexpr std::string_view TOURNEMENT_LAND_NAME = LandNames::TOURNEMENT_LAND_NAME;

  // The most cells all lands of one world may have together. The configuration comes from the
  // server, and a few bytes of it can ask for millions of tiles: lands beyond this are refused.
  static constexpr int64_t kMaxWorldCells = 4 * RuntimeLandData::kMaxLandCells;
  // A side may hold its worlds to less.
  void SetMaxWorldCells(int64_t cells) { maxWorldCells_ = cells; }

  // The registered manager; else the first one in the scene; else a new object "WorldManager"
  // carrying a new one. A second manager destroys its own object.
  static WorldManager* Instance();
  // The registered manager, or null; never makes one (for teardown paths).
  static WorldManager* Existing();

  // ---- configuration
  // The built-in default, set by the scene; used when nothing was received.
  void SetDefaultWorldConfig(std::shared_ptr<const WorldConfig> config) { defaultWorldConfig = std::move(config); }
  // Chosen once per world build: the one already chosen; else the downloader's (newest reply, else
  // the one before it); else the default. Null when there is none at all.
  std::shared_ptr<const WorldConfig> CurrentWorldConfig();
  // The chosen configuration's chunk side; a size below 1 (or no configuration) gives the default.
  int32_t MapBehaviorSize();
  bool IsDownloadingWorldConfig() const { return configDownloader.IsDownloading(); }
  void OnRequestWorldConfig() { configDownloader.OnRequestWorldConfig(); }
  void ReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) {
    configDownloader.ReceiveWorldConfig(std::move(config));
  }
  const WorldConfigDownloader& Downloader() const { return configDownloader; }

  // ---- building
  // Tears the old world down and builds every configured land for the season. A land without a
  // name, with the name of an earlier land, refused by generation or beyond the world's cell
  // budget is logged and skipped; the rest are built. Then the map counts as initialised.
  void InitializeMapData(bool isClient, int32_t seasonId, const LandGenerationOptions& options = {});
  // Server: every land's network chunks (a client is told of tile health only through them);
  // defined with the chunk, in world/view/MapBehavior.cpp.
  void GenerateNetworkObjects(bool isClient);
  bool IsMapInitialized() const { return mapInitialized_; }
  // A land outside the configuration, with the current chunk size. An existing land of that name
  // comes back unchanged; null when the land has no name or generation refused it.
  LandPtr GenerateNewLand(const LandConfigStruct& config, platform::Vector2Int landCenter, bool isClient, int32_t seed);
  void RemoveLand(std::string_view id, bool isClient);
  // Server: one hit of `damage` by the player on the tile at the cell, with the loot of a break given
  // (MapHitProcessor); health 0 and nothing for a cell outside every land. The player object's hit
  // request calls it.
  MapHitResult ProcessHitMap(platform::Vector2Int cell, IPlayerBehavior& player, int32_t damage = 1);
  // Server: the named land restores up to `limit` destroyed tiles; nothing for an unknown land.
  std::vector<platform::Vector2Int> RestoreMaps(std::string_view landName, int32_t limit);
  // The lands in build order.
  std::vector<LandPtr> Lands() const;
  // The shared handle of one of the lands (for a weak reference to it); null for any other.
  LandPtr SharedLand(const RuntimeLandData* land) const;

  // ---- lookups
  RuntimeLandData* GetLandData(platform::Vector2Int cell) const;
  // Null for an empty or unknown name.
  RuntimeLandData* GetLandData(std::string_view landName) const;
  // False for an empty or unknown name; with checkRadius also for a land whose LandRadius has a
  // zero component.
  bool TryGetLandData(std::string_view landName, RuntimeLandData*& land, bool checkRadius) const;
  std::optional<RuntimeZoneType> GetLandZone(platform::Vector2Int cell) const;
  // CenterLand when no land holds the cell.
  LandType GetLandType(platform::Vector2Int cell) const;
  bool UndeadLandExist() const;
  // The current configuration's first land of that name has a LandRadius non-zero on both axes.
  bool IsConfigExist(std::string_view landName);
  const MapData* GetMapData(platform::Vector2Int cell) const;
  const MapData* GetMapData(int32_t x, int32_t y) const { return GetMapData({x, y}); }
  // The tile GetMapData answers, held jointly (RuntimeLandData::SharedMapData); null without one.
  std::shared_ptr<const MapData> SharedMapData(platform::Vector2Int cell) const;
  // The first land with a tile at the cell; null when none has one.
  RuntimeLandData* GetTileLand(platform::Vector2Int cell) const;
  MapBehavior* GetMapBehavior(platform::Vector2Int cell) const;

  std::shared_ptr<VillageData> GetOrcVillageData(platform::Vector2Int cell) const;
  // The orc village of an id made of its centre's x and y joined by '_' ("12_-40"); none for an id
  // that does not read as exactly two whole numbers, or no village there.
  std::shared_ptr<VillageData> FindOrcVillage(std::string_view villageId) const;
  std::shared_ptr<VillageData> GetWhiteVillageData(platform::Vector2Int cell) const;
  // Empty for an unknown land.
  std::vector<std::shared_ptr<VillageData>> GetOrcVillageDatas(std::string_view landName) const;
  std::vector<std::shared_ptr<VillageData>> GetWhiteVillageDatas(std::string_view landName) const;
  std::vector<std::shared_ptr<VillageData>> GetAllOrcVillageDatas() const;
  std::vector<std::shared_ptr<VillageData>> GetAllWhiteVillageDatas() const;
  bool IsOrcVillageExist(platform::Vector2Int cell) const;
  bool IsWhiteVillageExist(platform::Vector2Int cell) const;
  // The cell is a breakable orc-village tile of some land.
  bool IsInOrcVillage(platform::Vector2Int cell) const;
  static bool IsInOrcVillage(const RuntimeAreaController& area);
  // The area's centre is the local player's clan base (within a squared distance of 1e-10).
  bool InInMyBase(const RuntimeAreaController& area) const;
  // Some active area holding the position asks auto-play to ignore it.
  bool IsInIgnoreAutoArea(platform::Vector2 position) const;
  // In the land at the position's cell; null outside every land.
  RuntimeAreaController* GetAreaController(platform::Vector2 position) const;
  // The land at the position's cell, areas holding the position; empty outside every land.
  AreaList GetAreaControllers(platform::Vector2 position, AreaFilter filter) const;
  // The named land, no position filter; empty for an unknown land.
  AreaList GetAreaControllers(std::string_view landId, const AreaFilter& filter) const;

  // ---- tile changes the server replicates (client)
  // The tile's health, then its on-screen object redrawn; nothing for a cell without a tile.
  void UpdateMapData(platform::Vector2Int cell, int32_t health);
  // Back to full health, then redrawn.
  void RemoveMapData(platform::Vector2Int cell);
  // Takes over changes that network map chunks hold.
  void ApplyTileChanges(std::span<const TileHealthChange> changes);

  // ---- path finding
  // A walking path on a land around its active impassable areas (and the passable ones of the
  // listed types), empty when there is none: the client token is not the session's, the land is
  // unknown (without a land name both ends must lie in the same land), or the finder finds none.
  std::vector<platform::Vector2> FindPath(platform::Vector2 start, platform::Vector2 end, std::string_view landName,
                                          float cellSize, float agentRadius,
                                          const std::vector<PathfindingImpassable>* impassables,
                                          bool ignoreImpassableDest, bool useBakeFull, std::string_view clientToken);

  // Fisher-Yates from the end with the shared generator: while n > 1, draw k in 0 .. n - 1,
  // decrease n, swap items k and n.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
      const int32_t k = platform::Random::Range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct NamedLand {
    std::string name;
    LandPtr land;
  };

  RuntimeLandData* LandByName(std::string_view name) const;
  // Builds and generates one land; null, with an error line, when refused.
  LandPtr BuildLand(const LandConfigStruct& config, platform::Vector2Int landCenter, bool isClient, int32_t seed,
                    const LandGenerationOptions& options, int64_t cellBudget);
  void ResetLands(bool isClient);

  std::shared_ptr<const WorldConfig> defaultWorldConfig;
  std::shared_ptr<const WorldConfig> currentWorldConfig;
  std::vector<NamedLand> landData;
  WorldConfigDownloader configDownloader;
  bool mapInitialized_ = false;
  int64_t maxWorldCells_ = kMaxWorldCells;
};
