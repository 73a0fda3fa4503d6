/*
 * Holds one list of built lands and answers for the world by walking it in build order.
 * InitializeMapData empties the list, drops the chosen configuration and refills the list through
 * BuildLand; GenerateNewLand and RemoveLand then change it one land at a time. The configuration
 * is chosen lazily by CurrentWorldConfig and, once found, stays until the next InitializeMapData.
 * Tile changes find their land through GetTileLand, alter it and then have the view, if there is
 * one, redraw from it. FindPath turns one land's areas into obstacles for a finder made for that
 * single search.
 */
#include "world/manager/WorldManager.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "data/ports/IClientClanManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "world/generation/LandConfig.h"
#include "world/manager/MazeWalls.h"
#include "world/pathfinding/LazyThetaStar.h"

using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::LandConfigStruct;
using KDR::DataModels::BaseModels::LandType;
using KDR::DataModels::BaseModels::RuntimeAreaType;
using KDR::DataModels::BaseModels::WorldConfig;
using KDR::Scene::VectorExtensions::ToVector2;
using KDR::Scene::VectorExtensions::ToVector2Int;
using platform::Vector2;
using platform::Vector2Int;

namespace {

// The slot is a function-local static, made at the first call, so a manager that wakes early does
// not depend on the initialisation order of other globals. The reference is const, yet its Get
// hands out a slot that Awake and OnDestroy write through.
const platform::ContextLocal<platform::Ref<WorldManager>>& Registered() {
  static const platform::ContextLocal<platform::Ref<WorldManager>> slot;
  return slot;
}

IWorldView* View() { return platform::Service<IWorldView>::Get(); }

void LogError(const std::string& text) { BattleManagerLog::Log(GameLogType::Error, "[WorldManager] " + text); }

// A radius counts the cells on either side of the centre cell, so an axis holds 2r + 1: radius
// (10, 20) gives 21 * 41 = 861. The 64-bit factors keep products beyond 32 bits exact, such as
// 100001 * 100001 for a radius of 50000.
int64_t CellsOf(const LandConfigStruct& config) {
  const Vector2Int r = LandConfig(config).LandRadius();
  if (r.x < 0 || r.y < 0) return 0;  // generation refuses such a land itself
  return (2 * int64_t{r.x} + 1) * (2 * int64_t{r.y} + 1);
}

}  // namespace

// ---- life

WorldManager* WorldManager::Instance() {
  if (WorldManager* m = Registered().Get().get()) return m;
  // Covers a manager that sits in the scene but is not in the slot yet. It is stored at once, so
  // later calls skip the scene search.
  if (auto* found = platform::ObjectOps::FindObjectOfType<WorldManager>()) {
    Registered().Set(platform::Ref<WorldManager>(found));
    return found;
  }
  // The slot is not written here; registering is the work of the new component's Awake.
  return platform::GameObject::Create("WorldManager")->AddComponent<WorldManager>();
}

WorldManager* WorldManager::Existing() { return Registered().Get().get(); }

void WorldManager::Awake() {
  platform::Ref<WorldManager>& registered = Registered().Get();
  // The first manager keeps the slot. A later one returns before the assignment below, so it takes
  // its own object down without replacing the registered world.
  if (registered && registered.get() != this) {
    gameObject().SetActive(false);
    platform::ObjectOps::Destroy(&gameObject());
    return;
  }
  registered = platform::Ref<WorldManager>(this);
}

void WorldManager::OnDestroy() {
  platform::Ref<WorldManager>& registered = Registered().Get();
  // A duplicate that Awake turned away is destroyed too, and must not clear the slot of the
  // manager still in use; hence the comparison.
  if (registered.get() == this) registered = nullptr;
}

// ---- configuration

std::shared_ptr<const WorldConfig> WorldManager::CurrentWorldConfig() {
  // Once a choice is made, a later reply waits in the downloader until InitializeMapData clears
  // this field, so the lands and chunk size of one world come from the same configuration. If even
  // the default is null, nothing is remembered and the next call looks again.
  if (currentWorldConfig) return currentWorldConfig;
  if (auto downloaded = configDownloader.AvailableConfig()) {
    platform::Debug::Log("[WorldManager]: Using the dowloaded config");
    currentWorldConfig = std::move(downloaded);
  } else {
    platform::Debug::Log("[WorldManager]: Using default config");
    currentWorldConfig = defaultWorldConfig;
  }
  return currentWorldConfig;
}

int32_t WorldManager::MapBehaviorSize() {
  const auto config = CurrentWorldConfig();
  if (config && config->mapBehaviorSize >= 1) return config->mapBehaviorSize;
  if (config)
    BattleManagerLog::Log(GameLogType::Warning, "[WorldManager] The world configuration gives chunk size " +
                                                    std::to_string(config->mapBehaviorSize) + "; using " +
                                                    std::to_string(RuntimeLandData::kDefaultMapBehaviorSize) + ".");
  return RuntimeLandData::kDefaultMapBehaviorSize;
}

// ---- building

void WorldManager::ResetLands(bool isClient) {
  IWorldView* view = View();
  // The view is handed the land by reference after its reset, so the list, which may hold the last
  // handle to it, is cleared only after the loop.
  for (const NamedLand& entry : landData) {
    entry.land->Reset(isClient);
    if (view) view->RemoveLandBackground(*entry.land);
  }
  landData.clear();
  if (view) view->ClearMapPositions();
}

WorldManager::LandPtr WorldManager::BuildLand(const LandConfigStruct& config, Vector2Int landCenter, bool isClient,
                                              int32_t seed, const LandGenerationOptions& options, int64_t cellBudget) {
  const std::string name = config.landName.str();
  if (config.landName.IsNullOrEmpty()) {
    LogError("A land without a name is skipped: no one could find it by name.");
    return nullptr;
  }
  // Tested before the allocation, so an oversized land is refused without building its grid. A
  // land of exactly the remaining budget passes. Listing a finished land is left to the caller, as
  // is charging its cells.
  if (CellsOf(config) > cellBudget) {
    LogError("Land " + name + " is skipped: the world would exceed " + std::to_string(maxWorldCells_) + " cells.");
    return nullptr;
  }
  auto land = std::make_shared<RuntimeLandData>(std::make_shared<LandConfig>(config), landCenter, MapBehaviorSize());
  if (!land->GenerateLandInternal(isClient, seed, options)) return nullptr;  // generation said why
  return land;
}

void WorldManager::InitializeMapData(bool isClient, int32_t seasonId, const LandGenerationOptions& options) {
  ResetLands(isClient);
  // Clearing the choice lets the next CurrentWorldConfig pick up a newer reply; without it a
  // rebuild would repeat the previous configuration. It has to happen before BuildLand runs, which
  // reads the chunk size through the same choice.
  currentWorldConfig = nullptr;
  mapInitialized_ = false;
  BattleManagerLog::Log(GameLogType::GameInit, "Initialize Mapdata - season: " + std::to_string(seasonId));

  const auto config = CurrentWorldConfig();
  int64_t budget = maxWorldCells_;
  if (config) {
    for (const LandConfigStruct& landConfig : config->landConfigs) {
      // Checked before anything is built, so one bad entry costs only itself.
      if (!landConfig.landName.IsNullOrEmpty() && LandByName(landConfig.landName)) {
        LogError("A second land named " + landConfig.landName.str() + " is skipped: land names must be unique.");
        continue;
      }
      auto land = BuildLand(landConfig, landConfig.landCenter, isClient, seasonId, options, budget);
      if (!land) continue;
      // Only a land that was built is charged. With 1000 cells left, a land of 861 leaves 139; one
      // of 209 is then refused and costs nothing, and a following one of 99 still fits, leaving
      // 40.
      budget -= CellsOf(landConfig);
      landData.push_back({landConfig.landName.str(), std::move(land)});
    }
  }

  IWorldView* view = View();
  if (isClient && view)
    for (const NamedLand& entry : landData) view->BuildLandBackground(*entry.land);
  mapInitialized_ = true;
  if (isClient)
    if (RuntimeLandData* maze = LandByName(MAZE_LAND_NAME)) MazeWalls::EnsureIn(*maze, MazeWalls::kRimWidth);
  if (isClient && view) {
    // Tile health comes last because a change is dropped when no land has a tile at its cell,
    // which would be the case for every cell before the build. The changes sit in a local while
    // applying them calls back into the view for redraws.
    const std::vector<TileHealthChange> changes = view->ChangedTiles();
    ApplyTileChanges(changes);
  }
}

// The centre passed in, not config.landCenter, is what BuildLand receives, and generation runs
// with default options. When the name is already taken, the centre, seed and size given here have
// no effect.
WorldManager::LandPtr WorldManager::GenerateNewLand(const LandConfigStruct& config, Vector2Int landCenter,
                                                    bool isClient, int32_t seed) {
  for (const NamedLand& entry : landData)
    if (!config.landName.IsNullOrEmpty() && entry.name == config.landName.str()) return entry.land;
  int64_t budget = maxWorldCells_;
  // The budget is worked out afresh from the grids of the lands now listed, so the cells of
  // removed lands are available again. One factor is widened first to make the product 64-bit.
  for (const NamedLand& entry : landData) budget -= int64_t{entry.land->GridWidth()} * entry.land->GridHeight();
  auto land = BuildLand(config, landCenter, isClient, seed, {}, budget);
  if (!land) return nullptr;
  landData.push_back({config.landName.str(), land});
  if (isClient) {
    if (IWorldView* view = View()) view->BuildLandBackground(*land);
    // A client walls the maze as its land is made: a captured player's moves then meet the same
    // walls as on the server, whatever reply the client heard first.
    if (config.landName.str() == MAZE_LAND_NAME) MazeWalls::EnsureIn(*land, MazeWalls::kRimWidth);
  }
  return land;
}

void WorldManager::RemoveLand(std::string_view id, bool isClient) {
  const auto it = std::find_if(landData.begin(), landData.end(), [&](const NamedLand& e) { return e.name == id; });
  if (it == landData.end()) return;
  // This copy of the handle keeps the land alive past the erase, which may drop the last other
  // one, because the view still needs it below. By then the land is off the list, so lookups made
  // during the removal no longer find it.
  const LandPtr land = it->land;
  land->Reset(isClient);
  landData.erase(it);
  // On the server the view takes the land's networked objects away.
  if (IWorldView* view = View()) view->RemoveLandBackground(*land);
}

std::vector<Vector2Int> WorldManager::RestoreMaps(std::string_view landName, int32_t limit) {
  RuntimeLandData* land = LandByName(landName);
  return land ? land->RestoreDestroyedTiles(limit) : std::vector<Vector2Int>{};
}

std::vector<WorldManager::LandPtr> WorldManager::Lands() const {
  std::vector<LandPtr> out;
  out.reserve(landData.size());
  for (const NamedLand& entry : landData) out.push_back(entry.land);
  return out;
}

// The argument is compared by address and the list's own handle is returned. Wrapping the raw
// pointer in a new shared_ptr instead would give the land a second, independent owner and delete
// it twice.
WorldManager::LandPtr WorldManager::SharedLand(const RuntimeLandData* land) const {
  if (!land) return nullptr;
  for (const NamedLand& entry : landData)
    if (entry.land.get() == land) return entry.land;
  return nullptr;
}

// ---- lookups

RuntimeLandData* WorldManager::LandByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const NamedLand& entry : landData)
    if (entry.name == name) return entry.land.get();
  return nullptr;
}

// Asks the land's Contains and does not check that a tile is there; code that is about to touch a
// tile goes through GetTileLand.
RuntimeLandData* WorldManager::GetLandData(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (entry.land->Contains(cell)) return entry.land.get();
  return nullptr;
}

RuntimeLandData* WorldManager::GetLandData(std::string_view landName) const { return LandByName(landName); }

// The out parameter is written on every path. When the radius check is what fails, it still points
// to the land although the answer is false.
bool WorldManager::TryGetLandData(std::string_view landName, RuntimeLandData*& land, bool checkRadius) const {
  land = LandByName(landName);
  if (!land) return false;
  if (!checkRadius) return true;
  const Vector2Int r = land->LandRadius();
  return r.x != 0 && r.y != 0;
}

std::optional<WorldManager::RuntimeZoneType> WorldManager::GetLandZone(Vector2Int cell) const {
  const RuntimeLandData* land = GetLandData(cell);
  return land ? land->GetZoneType(cell) : std::nullopt;
}

LandType WorldManager::GetLandType(Vector2Int cell) const {
  const RuntimeLandData* land = GetLandData(cell);
  return land ? land->GetLandType() : LandType::CenterLand;
}

bool WorldManager::UndeadLandExist() const {
  return std::any_of(landData.begin(), landData.end(),
                     [](const NamedLand& e) { return e.land->GetLandType() == LandType::UndeadLand; });
}

// Reads the configuration and not the built lands, so a land the build skipped can still count as
// existing. The first entry of the name decides, even when a later one has a usable radius. The
// method is not const because it may be the call that makes the choice in CurrentWorldConfig.
bool WorldManager::IsConfigExist(std::string_view landName) {
  const auto config = CurrentWorldConfig();
  if (!config) return false;
  for (const LandConfigStruct& land : config->landConfigs) {
    if (land.landName.IsNull() || land.landName.str() != landName) continue;
    const Vector2Int r = LandConfig(land).LandRadius();
    return r.x != 0 && r.y != 0;
  }
  return false;
}

const WorldManager::MapData* WorldManager::GetMapData(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (const MapData* tile = entry.land->GetMapData(cell)) return tile;
  return nullptr;
}

// Goes through GetTileLand, which tests the lands in the same way as GetMapData, so both settle on
// the same tile.
std::shared_ptr<const WorldManager::MapData> WorldManager::SharedMapData(Vector2Int cell) const {
  const RuntimeLandData* land = GetTileLand(cell);
  return land ? land->SharedMapData(cell) : nullptr;
}

RuntimeLandData* WorldManager::GetTileLand(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (entry.land->GetMapData(cell)) return entry.land.get();
  return nullptr;
}

MapBehavior* WorldManager::GetMapBehavior(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (MapBehavior* chunk = entry.land->GetMapBehavior(cell)) return chunk;
  return nullptr;
}

namespace {

// from_chars stops at the first character it cannot use, so the comparison with the end is what
// refuses "12x". A number beyond 32 bits fails through the error code, and a leading space or plus
// sign is not accepted.
bool ParseWhole(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::shared_ptr<WorldManager::VillageData> WorldManager::FindOrcVillage(std::string_view villageId) const {
  const std::size_t split = villageId.find('_');
  // For "12_-40" the split is at 2, which leaves "12" and "-40" and so the cell (12, -40). A
  // second '_', as in "1_2_3", is refused here; an empty half, as in "_5", is refused by
  // ParseWhole.
  if (split == std::string_view::npos || villageId.find('_', split + 1) != std::string_view::npos) return nullptr;
  int32_t x = 0, y = 0;
  if (!ParseWhole(villageId.substr(0, split), x) || !ParseWhole(villageId.substr(split + 1), y)) return nullptr;
  return GetOrcVillageData({x, y});
}

std::shared_ptr<WorldManager::VillageData> WorldManager::GetOrcVillageData(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (auto village = entry.land->GetOrcVillageData(cell)) return village;
  return nullptr;
}

std::shared_ptr<WorldManager::VillageData> WorldManager::GetWhiteVillageData(Vector2Int cell) const {
  for (const NamedLand& entry : landData)
    if (auto village = entry.land->GetWhiteVillageData(cell)) return village;
  return nullptr;
}

std::vector<std::shared_ptr<WorldManager::VillageData>> WorldManager::GetOrcVillageDatas(
    std::string_view landName) const {
  const RuntimeLandData* land = LandByName(landName);
  return land ? land->GetOrcVillagesData() : std::vector<std::shared_ptr<VillageData>>{};
}

std::vector<std::shared_ptr<WorldManager::VillageData>> WorldManager::GetWhiteVillageDatas(
    std::string_view landName) const {
  const RuntimeLandData* land = LandByName(landName);
  return land ? land->GetWhiteVillagesData() : std::vector<std::shared_ptr<VillageData>>{};
}

// Joined land after land in build order. The handles are shared, so the returned list keeps its
// village records alive even if a land is removed meanwhile.
std::vector<std::shared_ptr<WorldManager::VillageData>> WorldManager::GetAllOrcVillageDatas() const {
  std::vector<std::shared_ptr<VillageData>> out;
  for (const NamedLand& entry : landData) {
    auto villages = entry.land->GetOrcVillagesData();
    out.insert(out.end(), villages.begin(), villages.end());
  }
  return out;
}

std::vector<std::shared_ptr<WorldManager::VillageData>> WorldManager::GetAllWhiteVillageDatas() const {
  std::vector<std::shared_ptr<VillageData>> out;
  for (const NamedLand& entry : landData) {
    auto villages = entry.land->GetWhiteVillagesData();
    out.insert(out.end(), villages.begin(), villages.end());
  }
  return out;
}

bool WorldManager::IsOrcVillageExist(Vector2Int cell) const {
  return std::any_of(landData.begin(), landData.end(),
                     [&](const NamedLand& e) { return e.land->IsOrcVillageExist(cell); });
}

bool WorldManager::IsWhiteVillageExist(Vector2Int cell) const {
  return std::any_of(landData.begin(), landData.end(),
                     [&](const NamedLand& e) { return e.land->IsWhiteVillageExist(cell); });
}

bool WorldManager::IsInOrcVillage(Vector2Int cell) const {
  return std::any_of(landData.begin(), landData.end(),
                     [&](const NamedLand& e) { return e.land->IsOrcVillageBreakableTile(cell); });
}

bool WorldManager::IsInOrcVillage(const RuntimeAreaController& area) {
  return area.Type() == RuntimeAreaType::OrcVillage;
}

bool WorldManager::InInMyBase(const RuntimeAreaController& area) const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  if (!clans) return false;
  const std::optional<Vector2Int> base = clans->BaseCenter();
  // The base is a whole cell turned into a position, and the tolerance amounts to 1e-5 in
  // distance: rounding is forgiven, while an area one cell away, at squared distance 1, is not a
  // match. Without a clan manager or a base the answer is false.
  return base && (area.Position() - ToVector2(*base)).sqrMagnitude() < 1e-10f;
}

// Not limited to the land under the position, unlike GetAreaController: the lands are asked in
// turn until one has a matching area.
bool WorldManager::IsInIgnoreAutoArea(Vector2 position) const {
  AreaFilter filter;
  filter.position = position;
  filter.predicate = [](const RuntimeAreaController& a) { return a.IgnoreAuto(); };
  return std::any_of(landData.begin(), landData.end(),
                     [&](const NamedLand& e) { return !e.land->GetAreaControllers(filter).empty(); });
}

RuntimeAreaController* WorldManager::GetAreaController(Vector2 position) const {
  const RuntimeLandData* land = GetLandData(ToVector2Int(position));
  return land ? land->GetAreaController(position) : nullptr;
}

WorldManager::AreaList WorldManager::GetAreaControllers(Vector2 position, AreaFilter filter) const {
  const RuntimeLandData* land = GetLandData(ToVector2Int(position));
  if (!land) return {};
  // The filter came by value, so the caller's own is untouched; a position already set in it is
  // replaced by the argument.
  filter.position = position;
  return land->GetAreaControllers(filter);
}

WorldManager::AreaList WorldManager::GetAreaControllers(std::string_view landId, const AreaFilter& filter) const {
  const RuntimeLandData* land = LandByName(landId);
  return land ? land->GetAreaControllers(filter) : AreaList{};
}

// ---- tile changes

void WorldManager::UpdateMapData(Vector2Int cell, int32_t health) {
  RuntimeLandData* land = GetTileLand(cell);
  if (!land) return;
  // The health is set before the redraw, so the view reads the new state. GetTileLand picked this
  // land because it has a tile at the cell, which is what the dereference below relies on.
  land->SetTileHealth(cell, health);
  if (IWorldView* view = View()) view->ReloadTile(*land->GetMapData(cell));
}

void WorldManager::RemoveMapData(Vector2Int cell) {
  RuntimeLandData* land = GetTileLand(cell);
  if (!land) return;
  land->ResetTileHealth(cell);
  if (IWorldView* view = View()) view->ReloadTile(*land->GetMapData(cell));
}

void WorldManager::ApplyTileChanges(std::span<const TileHealthChange> changes) {
  // Each change goes through UpdateMapData on its own, in the order given, so one for a cell
  // without a tile is skipped and the rest still apply.
  for (const TileHealthChange& change : changes) UpdateMapData(change.cell, change.health);
}

// ---- path finding

std::vector<Vector2> WorldManager::FindPath(Vector2 start, Vector2 end, std::string_view landName, float cellSize,
                                            float agentRadius, const std::vector<PathfindingImpassable>* impassables,
                                            bool ignoreImpassableDest, bool useBakeFull, std::string_view clientToken) {
  // The dedicated server has no session and no client token; its own searches pass.
  if (const ISession* session = platform::Service<ISession>::Get())
    if (!session->IsCorrectClientToken(clientToken)) return {};

  const RuntimeLandData* land = nullptr;
  if (!landName.empty()) {
    land = LandByName(landName);
  } else {
    const RuntimeLandData* from = GetLandData(ToVector2Int(start));
    if (from && from == GetLandData(ToVector2Int(end))) land = from;
  }
  if (!land) return {};

  std::map<RuntimeAreaType, float> extend;
  if (impassables)
    for (const PathfindingImpassable& entry : *impassables) {
      // emplace keeps the first entry, so a repeated type needs the next line to end with its
      // largest value: 1 then 2.5 gives 2.5, and 2.5 then 1 stays at 2.5.
      auto [it, added] = extend.emplace(entry.type, entry.extend);
      if (!added && entry.extend > it->second) it->second = entry.extend;
    }

  // The radius without sea sets the half-extents of the search area around the land's centre: 50
  // by 40 becomes 49.5 by 40.
  const Vector2Int rws = land->LandRadiusWithoutSea();
  // No half-cell inset on y, as the land clamp has none there.
  Pathfinding::LazyThetaStar finder(ToVector2(land->LandCenter()),
                                    {static_cast<float>(rws.x) - 0.5f, static_cast<float>(rws.y)}, cellSize,
                                    agentRadius, useBakeFull);

  std::vector<Pathfinding::Obstacle> obstacles;
  for (const auto& area : land->RuntimeAreas()) {
    if (!area || !area->Active()) continue;
    const auto listed = extend.find(area->Type());
    // An unlisted type gets 0 and keeps its own size. The offset is used for a positive value
    // only; a negative one shrinks the obstacle below but leaves the inside tests with a zero
    // offset.
    const float e = listed != extend.end() ? listed->second : 0.0f;
    const Vector2 offset = e > 0 ? Vector2(-e, -e) : Vector2(0, 0);
    // An area that already holds the start is left out, since an obstacle there would shut the
    // walker in. The next test does the same for the destination on request. The one after it
    // drops passable areas of unlisted types; listing a type with 0 is enough to make it block.
    if (area->IsInside(start, offset)) continue;
    if (ignoreImpassableDest && area->IsInside(end, offset)) continue;
    if (area->Passable() && listed == extend.end()) continue;
    const Vector2 r = area->Radius();
    if (area->IsCircle()) {
      // A circle uses the x radius alone. Radius 3 with 1.5 becomes 4.5; with -3 it becomes 0 and
      // the obstacle is dropped, as a rectangle is when either axis shrinks to nothing.
      if (e + r.x > 0) obstacles.push_back(Pathfinding::Obstacle::Circle(area->Position(), e + r.x));
    } else if (e + r.x > 0 && e + r.y > 0) {
      obstacles.push_back(Pathfinding::Obstacle::Rect(area->Position(), {e + r.x, e + r.y}));
    }
  }
  finder.SetObstacles(std::move(obstacles));
  // The finder gets clamped ends, while the area tests above used the ends as given. A search
  // without a result becomes an empty list, the same answer as for a refused token or an unknown
  // land.
  auto path = finder.FindPath(land->ClampLandPosition(start), land->ClampLandPosition(end), true, true);
  return path ? std::move(*path) : std::vector<Vector2>{};
}
