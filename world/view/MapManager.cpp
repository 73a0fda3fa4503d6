/*
 * Draws the part of the world around the camera with a limited set of tile objects, and switches
 * the larger map objects on and off by distance. Update notices a new local player and starts
 * StartUp, which waits for the world's map, builds the tile pool and fills it; per-frame updates
 * begin only once that is done. Tile data is read from lands_, a copy of the world's land list
 * that has to be refreshed before a pass over the tiles. Tiles are reused as the camera moves, so
 * mapObjectLookup is updated whenever a tile changes its cell. Event skins replace sprites,
 * colours and prebuilt objects on top of the defaults gathered in Awake.
 */
#include "world/view/MapManager.h"

#include <algorithm>
#include <cmath>

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Screen.h"
#include "ui/UIManager.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/WorldManager.h"
#include "world/view/BuildingBaseBehavior.h"
#include "world/view/DistanceManager.h"
#include "world/view/MapBehavior.h"

using KDR::DataModels::BaseModels::IDataHub;

using KDR::DataModels::BaseModels::ArenaResponse;
using KDR::DataModels::BaseModels::ArenaResponseType;
using KDR::DataModels::BaseModels::ArenaState;
using KDR::DataModels::BaseModels::GameLogType;
using platform::GameObject;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;
namespace Numeric = KDR::Numeric;

namespace {

std::string UtcText() { return KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::UtcNow()); }

// The name is used both to take a decoration and to give it back, so both must be built here from
// the same element.
std::string EventPoolName(std::string_view element) {
  std::string name(MapManager::kEventPool);
  name += '/';
  name += element;
  return name;
}

// Takes 64 bits so that a large product is clamped before it is narrowed. The lower bound of 1
// keeps the window from becoming empty.
int32_t Extent(int64_t cells) {
  return static_cast<int32_t>(std::clamp<int64_t>(cells, 1, MapManager::kMaxWindowExtent));
}

// Skips the call when the object already has the wanted state, as it mostly does when a zone is
// refreshed.
void SetActiveIfChanged(GameObject& go, bool on) {
  if (go.activeSelf() != on) go.SetActive(on);
}

}  // namespace

// ---- life

void MapManager::Awake() {
  if (Instance() && Instance() != this) {
    // The component goes at once, or until the end of the frame it would stand as the context's
    // world view. Its object goes after the frame: the object is still being switched on.
    GameObject* go = &gameObject();
    platform::Destroy(go);
    platform::DestroyImmediate(this);
    return;
  }
  SetInstance(this);
  // Of several sprites with one name the first is kept.
  for (const platform::SpriteRef& sprite : sprites)
    if (sprite) dictionarySprite.try_emplace(sprite->name, sprite);
  // The entry for no event supplies the colours and prebuilt objects that an event's own entry
  // leaves out.
  if (skinMapDataHolder)
    if (const SkinMapEvent* none = skinMapDataHolder->GetSkinMapEvent(SeasonEventType::None))
      defaultSkinMapEvent = *none;
  if (!mapBackground.parent) mapBackground.parent = &gameObject();
  Camera();
  // The map is not initialised yet, so this only works out the window's size; the pool is built
  // later by Initialize.
  Reload();
  ClearClanID();
}

// Clears the instance only if it is this one, so a duplicate removed in Awake does not unseat the
// manager in use.
void MapManager::OnDestroy() { ClearInstanceIf(this); }

void MapManager::Update() {
  // Each local player the session is given starts the start-up once: the map data comes with its
  // login's initialisation.
  if (ISession* session = platform::Service<ISession>::Get()) {
    // The local player's networked object, held by reference, which reads null once it is gone: a
    // new one never passes for it.
    platform::NetworkIdentity* player = session->HasLocalPlayer() ? platform::NetworkClient::localPlayer() : nullptr;
    if (player && player != startedFor_.get()) LoadMapTile();
    // Stored even when null, so a player who leaves and comes back counts as new and the start-up
    // runs again.
    startedFor_ = platform::Ref<platform::NetworkIdentity>(player);
  }
  if (!isInitialize) return;
  // Without a session (a tool, a test) the view follows the camera all the same.
  if (const ISession* session = platform::Service<ISession>::Get())
    if (!session->HasLocalPlayer()) return;
  UpdateMapTile();
}

// Looks up the main camera again whenever the held one is gone, and may still return null.
platform::Camera* MapManager::Camera() {
  if (!MainCamera) MainCamera = platform::Camera::main();
  return MainCamera.get();
}

// Gives the origin when there is no camera, so callers that must tell the two apart check Camera()
// first.
Vector2 MapManager::CameraPosition() {
  platform::Camera* camera = Camera();
  return camera ? Vector2(camera->transform().position()) : Vector2();
}

// ---- the tile window

void MapManager::Reload() {
  platform::Camera* camera = Camera();
  if (!camera) return;
  const int64_t halfHeight = int64_t{Numeric::ToInt32(camera->orthographicSize)} + kWindowMargin;
  // The height is clamped before the width is derived from it, so the width follows the height
  // really used.
  const int32_t y = Extent(halfHeight);
  const int64_t halfWidth = int64_t{platform::Screen::width()} * y / platform::Screen::height() + kWindowMargin;
  const int32_t x = Extent(halfWidth);
  if (x != halfWidth || y != halfHeight)
    platform::Debug::LogWarning("[MapManager] The tile window is held to " + std::to_string(x) + " x " +
                                std::to_string(y) + " cells from the camera.");
  maxScreenX = x;
  maxScreenY = y;
  // Three times the longer half extent, 42 for a half width of 14, so map objects are already on
  // well before the camera reaches them.
  radius = 3.0f * static_cast<float>(std::max(x, y));
  if (!isInitialize) return;
  // The order matters: the pool must cover the new window before the spare tiles are parked, and
  // ResetMap then assigns a cell to every tile still in use.
  GrowPool(static_cast<std::size_t>(4) * x * y);
  ParkSpareTiles();
  ResetMap();
}

// The pool never shrinks, so after the window gets smaller the tiles past this count are spare.
// The smaller of the two numbers is also a valid bound for indexing maps.
std::size_t MapManager::WindowTileCount() const {
  const auto window = static_cast<std::size_t>(4) * std::max(maxScreenX, 0) * std::max(maxScreenY, 0);
  return std::min(maps.size(), window);
}

void MapManager::GenerateMapTile() { GrowPool(static_cast<std::size_t>(4) * maxScreenX * maxScreenY); }

void MapManager::GrowPool(std::size_t count) {
  while (maps.size() < count) {
    // Without a usable template a bare object with a sprite renderer takes its place, so the pool
    // still reaches its size.
    GameObject* go = mapTemplate ? mapTemplate.Instantiate({}, &transform()) : nullptr;
    if (!go) {
      go = GameObject::Create("MapObject", &gameObject());
      go->AddComponent<platform::SpriteRenderer>();
    }
    MapObject* tile = go->GetComponent<MapObject>();
    if (!tile) tile = go->AddComponent<MapObject>();
    maps.emplace_back(tile);
  }
}

void MapManager::ParkSpareTiles() {
  const std::size_t window = WindowTileCount();
  for (std::size_t i = 0; i < maps.size(); ++i) {
    MapObject* tile = maps[i].get();
    if (!tile) continue;
    const bool used = i < window;
    if (!used && tile->mapData) {
      const auto it = mapObjectLookup.find(tile->mapData->id);
      // The id may already belong to another tile, so the entry is erased only if it still points
      // to this one.
      if (it != mapObjectLookup.end() && it->second.get() == tile) mapObjectLookup.erase(it);
      // A parked tile without data cannot be found by the scan in GetMapObject.
      tile->mapData.reset();
    }
    SetActiveIfChanged(tile->gameObject(), used);
  }
}

void MapManager::LoadMapTile() { StartCoroutine(StartUp()); }

// Runs again for each new local player. Initialize then returns at once, but the tiles are filled
// again from the world's current data.
platform::Routine MapManager::StartUp() {
  while (true) {
    co_yield platform::WaitForEndOfFrame{};
    const WorldManager* world = WorldManager::Existing();
    if (world && world->IsMapInitialized()) break;
  }
  // The pool has to exist before it can be filled.
  Initialize();
  ForceUpdateAllMapObject();
  BakeIngredientNeutralZone();
  std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config;
  while (true) {
    const IDataHub* hub = platform::Service<IDataHub>::Get();
    if (!hub) co_return;  // no hub on this side: no tuning values will come
    if ((config = hub->GetGameDataConfig())) break;
    // The config may arrive later than the map, so it is asked for once a frame, and the hub is
    // looked up anew each time.
    co_yield nullptr;
  }
  ShowEventDecoration(config->seasonEventType);
}

void MapManager::ShowEventDecoration(SeasonEventType eventType) {
  std::string element = KDR::EnumName(eventType) + "Element";
  // The same event as before keeps its decoration.
  if (eventBackgroundRemote && eventElement_ == element) return;
  // Returned under the old element's name, so eventElement_ must not change before this.
  if (GameObject* old = eventBackgroundRemote.get())
    platform::ObjectPools::Current().Return(EventPoolName(eventElement_), old);
  eventBackgroundRemote = nullptr;
  // Cleared before the new decoration is requested. If the pool has none, the element stays empty
  // and a later call with the same event tries again.
  eventElement_.clear();
  if (eventType == SeasonEventType::None) return;
  if (GameObject* decoration = platform::ObjectPools::Current().Get(EventPoolName(element))) {
    eventBackgroundRemote = decoration;
    eventElement_ = std::move(element);
  }
}

// Builds the pool and the zone index once. Setting isInitialize is what lets Update start moving
// tiles.
void MapManager::Initialize() {
  if (isInitialize) return;
  BattleManagerLog::Log(GameLogType::Debug, "Start Map Initialize " + UtcText());
  GenerateMapTile();
  RebuildVisibilityZoneIndex();
  BattleManagerLog::Log(GameLogType::Debug, "Complete Map Initialize" + UtcText());
  initTime = 0;
  isInitialize = true;
  // Far from the camera, so the first update runs a wrap pass; and past the refresh interval, so it
  // also switches the zones' objects (else, until the first refresh, the objects of the camera's
  // zones belong to no active zone, and leaving them never switches them off).
  lastPosition = CameraPosition() + Vector2(10, 10);
  timeUpdate = kVisibilityRefreshSeconds + 1;
}

// Copies shared pointers, so the lands stay alive until the next refresh even if the world lets go
// of them. Without a world the view has no lands.
void MapManager::RefreshLands() {
  const WorldManager* world = WorldManager::Existing();
  if (world)
    lands_ = world->Lands();
  else
    lands_.clear();
}

// Where lands overlap, the first in the list with a tile there wins. A cell outside all of them
// gets an empty tile that still knows its position, so the object can be placed. Reads lands_ as
// it stands.
std::shared_ptr<const MapManager::MapData> MapManager::TileForCell(Vector2Int cell) const {
  for (const auto& land : lands_)
    if (auto tile = land->SharedMapData(cell)) return tile;
  return std::make_shared<const MapData>(cell.x, cell.y);
}

void MapManager::LoadMapObjectData(MapObject* object, std::shared_ptr<const MapData> data) {
  if (!object || !data) return;
  // The old id is dropped before the new data arrives; otherwise it would go on pointing to an
  // object that shows another cell.
  if (object->mapData && !object->mapData->id.empty()) mapObjectLookup.erase(object->mapData->id);
  // Copied now, because data is moved away on the next line.
  const std::string id = data->id;
  object->LoadData(std::move(data));
  if (!id.empty()) mapObjectLookup[id] = object;
}

// Assigns every tile in the window afresh, whatever it showed before. With the camera at (10.7,
// -3.2) and half extents of 14 and 7, the columns run from -4 to 23 and the rows from -11 to 2.
// UpdateMapTile afterwards moves only the tiles that fall outside.
void MapManager::ForceUpdateAllMapObject() {
  if (!Camera()) return;
  const Vector2 camera = CameraPosition();
  const int64_t fx = Numeric::FloorToInt(camera.x), fy = Numeric::FloorToInt(camera.y);
  const int64_t width = 2 * int64_t{maxScreenX}, height = 2 * int64_t{maxScreenY};
  const std::size_t window = WindowTileCount();
  RefreshLands();
  for (int64_t r = 0; r < height; ++r)
    for (int64_t c = 0; c < width; ++c) {
      const auto index = static_cast<std::size_t>(r * width + c);
      // The pool may hold fewer tiles than the window has cells; the cells beyond it are left out.
      if (index >= window) continue;
      // The sums are made in 64 bits and wrapped back to the 32-bit grid, so the edge of the world
      // does not overflow.
      const Vector2Int cell(Numeric::Wrap(fx - maxScreenX + c), Numeric::Wrap(fy - maxScreenY + r));
      LoadMapObjectData(maps[index].get(), TileForCell(cell));
    }
}

void MapManager::UpdateMapTile() {
  timeUpdate += platform::Time::deltaTime();
  if (!Camera()) return;
  const Vector2 camera = CameraPosition();
  // The zones are refreshed when the camera enters another zone, when there is no index yet, or
  // when the interval has passed. The last case catches distances that changed within one zone.
  if (!visibilityZonesInitialized || GetVisibilityZone(camera, visibilityZoneSize) != lastVisibilityZone ||
      timeUpdate > kVisibilityRefreshSeconds) {
    timeUpdate = 0;
    UpdateMapObjectsActiveState(camera, radius * radius);
    DistanceManager::CheckDisable(camera);
  }
  // Tiles are looked at only after the camera has moved more than one unit since the last pass,
  // which spares most frames the loop.
  if ((lastPosition - camera).sqrMagnitude() <= 1) return;

  // An object leaves by one edge of the window and comes back by the opposite one. The comparison
  // is against the camera truncated toward zero, the same on both sides of the origin.
  const int64_t icx = Numeric::ToInt32(camera.x), icy = Numeric::ToInt32(camera.y);
  const int64_t w = maxScreenX, h = maxScreenY;
  const std::size_t window = WindowTileCount();
  RefreshLands();
  for (std::size_t i = 0; i < window; ++i) {
    MapObject* tile = maps[i].get();
    if (!tile) continue;
    const Vector3 at = tile->transform().position();
    const int64_t tx = Numeric::ToInt32(at.x), ty = Numeric::ToInt32(at.y);
    int64_t column = tx, row = ty;
    // With the camera's cell at x 10 and a half width of 14, a tile at -5 lies left of -4 and
    // moves 28 columns to 23. Tiles exactly on either limit stay, so small movements do not send
    // them back and forth.
    if (at.y > static_cast<double>(icy + h))
      row = ty - 2 * h;
    else if (at.y < static_cast<double>(icy - h))
      row = ty + 2 * h;
    if (at.x > static_cast<double>(icx + w))
      column = tx - 2 * w;
    else if (at.x < static_cast<double>(icx - w))
      column = tx + 2 * w;
    // Most tiles stay where they are and keep their data; only those that wrapped are loaded
    // again.
    if (column == tx && row == ty) continue;
    LoadMapObjectData(tile, TileForCell({Numeric::Wrap(column), Numeric::Wrap(row)}));
  }
  // Updated only after a pass, so slow movement adds up until it exceeds one unit.
  lastPosition = camera;
}

// ---- lookups

const MapManager::MapData* MapManager::GetMapData(int32_t x, int32_t y) const {
  const WorldManager* world = WorldManager::Existing();
  return world ? world->GetMapData(x, y) : nullptr;
}

bool MapManager::SetTileHealth(Vector2Int cell, int32_t health) {
  const WorldManager* world = WorldManager::Existing();
  RuntimeLandData* land = world ? world->GetTileLand(cell) : nullptr;
  if (!land) return false;
  land->SetTileHealth(cell, health);
  // The land holds a new record for the changed tile, so the shown object is handed that one in
  // place of its old record. Only the record is swapped; nothing is redrawn here.
  if (MapObject* shown = GetMapObject(cell.x, cell.y)) shown->mapData = land->SharedMapData(cell);
  return true;
}

// The cell is turned into its text id, the key by which the tiles are looked up.
MapObject* MapManager::GetMapObject(int32_t x, int32_t y) { return GetMapObject(WorldHelper::ConvertPosition({x, y})); }

MapObject* MapManager::GetMapObject(std::string_view id) {
  if (id.empty()) return nullptr;
  const std::string key(id);
  if (const auto it = mapObjectLookup.find(key); it != mapObjectLookup.end()) {
    MapObject* tile = it->second.get();
    // An entry counts only if the tile still shows that id, since tiles are reused for other
    // cells. A stale one is removed.
    if (tile && tile->mapData && tile->mapData->id.str() == id) return tile;
    mapObjectLookup.erase(it);
  }
  // When a pass hands an id from one object to another, the old holder can erase the entry the new
  // one just wrote. The scan finds such a tile and restores its entry.
  for (const auto& ref : maps) {
    MapObject* tile = ref.get();
    if (tile && tile->mapData && tile->mapData->id.str() == id) {
      mapObjectLookup[key] = tile;
      return tile;
    }
  }
  return nullptr;
}

// Without a hub that has game logic the answer is false, whatever the world holds. A tile with no
// health left does not count as map.
bool MapManager::HaveMap(int32_t x, int32_t y) const {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  if (!hub || !hub->HasGameLogic()) return false;
  const MapData* tile = GetMapData(x, y);
  return tile && tile->health > 0;
}

// Being const, this reads the held camera without looking for one, so it answers false until
// Camera() has found it. The limits are those of the tile window, margin included.
bool MapManager::IsInView(Vector3 position) const {
  const platform::Camera* camera = MainCamera.get();
  if (!camera) return false;
  const Vector3 c = camera->transform().position();
  return std::fabs(position.x - c.x) <= static_cast<float>(maxScreenX) &&
         std::fabs(position.y - c.y) <= static_cast<float>(maxScreenY);
}

// Collects the living tiles of a square around the centre: a distance of 2 covers 5 x 5 = 25
// cells, and a negative distance none. The list is emptied first. The pointers refer to the
// world's records and own nothing.
void MapManager::GetMapObjects(int32_t distance, std::vector<const MapData*>& list, Vector2 center) const {
  list.clear();
  const Vector2Int c = KDR::Scene::VectorExtensions::ToVector2Int(center);
  // Counting in 64 bits keeps cells near the edge of the grid from overflowing before the check
  // below drops them.
  for (int64_t i = -int64_t{distance}; i <= distance; ++i)
    for (int64_t j = -int64_t{distance}; j <= distance; ++j) {
      const int64_t x = c.x + i, y = c.y + j;
      if (x != Numeric::Wrap(x) || y != Numeric::Wrap(y)) continue;  // past the 32-bit grid
      const MapData* tile = GetMapData(static_cast<int32_t>(x), static_cast<int32_t>(y));
      if (tile && tile->health > 0) list.push_back(tile);
    }
}

// ---- map objects

GameObject* MapManager::SpawnMapObject(std::string_view name, Vector3 position) {
  const auto found = std::find_if(mapObjectTemplates.begin(), mapObjectTemplates.end(),
                                  [&](const ObjectTemplate& t) { return t.name == name; });
  if (found == mapObjectTemplates.end()) return nullptr;
  GameObject* go = found->Instantiate(position, &transform());
  if (!go) return nullptr;
  mapObjects.emplace_back(go);
  // The zone is taken from the position at this moment and is not updated if the object moves
  // later.
  RegisterObjectInVisibilityZone(go);
  // Sets the state at once, so a distant object does not stay on until the next refresh. Height is
  // ignored in the distance.
  if (visibilityZonesInitialized && Camera())
    SetActiveIfChanged(*go, (Vector2(position) - CameraPosition()).sqrMagnitude() <= radius * radius);
  return go;
}

GameObject* MapManager::SpawnFireCraftObject(Vector2 position) {
  GameObject* go = SpawnMapObject(kFireCraftTemplate, {position.x, position.y, 0});
  // Recorded only when the object exists, so the list holds no position without one.
  if (go) FireCraftLocation.emplace_back(position.x, position.y, 0);
  return go;
}

GameObject* MapManager::SpawnWhiteVillage(Vector2 position) {
  GameObject* go = SpawnMapObject(kWhiteVillageTemplate, {position.x, position.y, 0});
  if (go) WhiteVillage.emplace_back(position.x, position.y, 0);
  return go;
}

GameObject* MapManager::SpawnOrcVillage(Vector2 position) {
  GameObject* go = SpawnMapObject(kOrcVillageTemplate, {position.x, position.y, 0});
  if (go) OrcVillage.emplace_back(position.x, position.y, 0);
  return go;
}

void MapManager::SpawnBuildingBase(const std::shared_ptr<VillageBuilding>& building) {
  if (!building) return;
  const Vector3 at(static_cast<float>(building->posX), static_cast<float>(building->posY), 0);
  GameObject* go = SpawnMapObject(kBuildingBaseTemplate, at);
  if (!go) return;
  BuildingBaseBehavior* base = go->GetComponent<BuildingBaseBehavior>();
  if (!base) {
    platform::Debug::LogWarning("[MapManager] The building base template has no BuildingBaseBehavior.");
    return;
  }
  base->LoadData(building);
  // Keyed by cell in the same form as GetBuildingBase uses; a second building on a cell replaces
  // the first entry.
  buildingBaseBehaviors[WorldHelper::ConvertPosition({building->posX, building->posY})] = base;
}

BuildingBaseBehavior* MapManager::GetBuildingBase(int32_t x, int32_t y) const {
  const auto it = buildingBaseBehaviors.find(WorldHelper::ConvertPosition({x, y}));
  return it == buildingBaseBehaviors.end() ? nullptr : it->second.get();
}

// Sizes below 1 count as 1, which rules out division by zero. Flooring keeps zones equally wide
// across the origin: with a size of 20, x 45 is in zone 2 and x -5 in zone -1, where truncation
// would put it in zone 0.
Vector2Int MapManager::GetVisibilityZone(Vector2 position, float zoneSize) {
  const float s = zoneSize < 1 ? 1.0f : zoneSize;
  return {Numeric::FloorToInt(position.x / s), Numeric::FloorToInt(position.y / s)};
}

void MapManager::UpdateMapObjectsActiveState(Vector2 camera, float radiusSqr) {
  if (!visibilityZonesInitialized) RebuildVisibilityZoneIndex();
  const float s = visibilityZoneSize < 1 ? 1.0f : visibilityZoneSize;
  const Vector2Int cz = GetVisibilityZone(camera, visibilityZoneSize);
  // A radius of 42 with zones of 20 gives n = 3. The loops add one more ring, so they cover -4 to
  // 4, or 9 x 9 = 81 zones around the camera's.
  const int64_t n = Numeric::CeilToInt(std::sqrt(radiusSqr) / s);
  nextVisibilityZones.clear();
  for (int64_t i = -(n + 1); i <= n + 1; ++i)
    for (int64_t j = -(n + 1); j <= n + 1; ++j)
      nextVisibilityZones.insert({Numeric::Wrap(cz.x + i), Numeric::Wrap(cz.y + j)});

  // Zones that dropped out of range are switched off whole, without measuring. This relies on the
  // active set naming every zone whose objects may be on.
  for (const Vector2Int& zone : activeVisibilityZones) {
    if (nextVisibilityZones.count(zone)) continue;
    const auto it = visibilityZones.find(zone);
    if (it == visibilityZones.end()) continue;
    for (const auto& ref : it->second)
      if (GameObject* go = ref.get()) SetActiveIfChanged(*go, false);
  }
  // Zones in range are measured object by object, because a zone near the rim can lie partly
  // outside the radius.
  for (const Vector2Int& zone : nextVisibilityZones) {
    const auto it = visibilityZones.find(zone);
    if (it == visibilityZones.end()) continue;
    for (const auto& ref : it->second)
      if (GameObject* go = ref.get())
        SetActiveIfChanged(*go, (Vector2(go->transform().position()) - camera).sqrMagnitude() <= radiusSqr);
  }
  // The sets trade places and the old one is emptied at the next call, which reuses its storage.
  std::swap(activeVisibilityZones, nextVisibilityZones);
  lastVisibilityZone = cz;
  visibilityZonesInitialized = true;
}

// Starts both maps from nothing and registers the objects again, skipping references whose object
// is gone. It is needed after objects are replaced or removed, because registration alone only
// adds.
void MapManager::RebuildVisibilityZoneIndex() {
  visibilityZones.clear();
  visibilityObjectZones.clear();
  for (const auto& ref : mapObjects) RegisterObjectInVisibilityZone(ref.get());
  for (const auto& ref : preMapObjects) RegisterObjectInVisibilityZone(ref.get());
  visibilityZonesInitialized = true;
}

void MapManager::RegisterObjectInVisibilityZone(GameObject* object) {
  // The instance id makes a second registration harmless; the object stays in its first zone.
  if (!object || visibilityObjectZones.count(object->GetInstanceID())) return;
  const Vector2Int zone = GetVisibilityZone(object->transform().position(), visibilityZoneSize);
  visibilityZones[zone].emplace_back(object);
  visibilityObjectZones.emplace(object->GetInstanceID(), zone);
}

// ---- backgrounds and skins

void MapManager::GenerateMapBackground(const RuntimeLandData& landData) {
  mapBackground.Generate(landData.LandName(), landData.LandCenter(), landData.MainVillageRadius(),
                         landData.GrassRadius(), landData.UndeadRadius(), landData.WhiteRadius());
}

void MapManager::RemoveMapBackground(std::string_view landName) { mapBackground.Remove(landName); }

void MapManager::InitSkinEvent(SeasonEventType seasonEventType) {
  if (dictionarySkin) return;  // once per connection
  const SkinMapEvent* entry = skinMapDataHolder ? skinMapDataHolder->GetSkinMapEvent(seasonEventType) : nullptr;
  // Both dictionaries are created even when the event has no entry, so the check above stops later
  // calls too. ResetData removes them and allows the next one.
  dictionarySkin.emplace();
  dictionaryPremapObject.emplace();
  if (!entry) return;
  for (const platform::SpriteRef& sprite : entry->sprites)
    if (sprite) dictionarySkin->try_emplace(sprite->name, sprite);
  // An event without prebuilt objects of its own falls back to the default set.
  const std::vector<ObjectTemplate>& premaps =
      entry->premapObject.empty() ? defaultSkinMapEvent.premapObject : entry->premapObject;
  for (const ObjectTemplate& t : premaps)
    if (t) dictionaryPremapObject->try_emplace(t.name, t);
  // The reloads read the dictionaries filled above, so they come last.
  ReloadMapBackground(*entry);
  ReloadPremapObject();
  ReloadSpriteMapObject();
}

platform::SpriteRef MapManager::GetMapSprite(std::string_view name) const {
  // The event's sprites take precedence, and a name the event lacks falls back to the base set. A
  // name in neither gives null.
  if (dictionarySkin && !dictionarySkin->empty())
    if (const auto it = dictionarySkin->find(name); it != dictionarySkin->end()) return it->second;
  const auto it = dictionarySprite.find(name);
  return it == dictionarySprite.end() ? nullptr : it->second;
}

void MapManager::ReloadMapBackground(const SkinMapEvent& skin) {
  // An entry's own colours count only when it both has them and is marked as using them; otherwise
  // the defaults apply.
  const MapBackground* colours = skin.mapBackground && skin.isUsingCustomMapBackground
                                     ? skin.mapBackground.get()
                                     : defaultSkinMapEvent.mapBackground.get();
  if (!colours) return;
  mapBackground.UpdateAllBGColors(colours->villageColor, colours->greenColor, colours->undeadColor,
                                  colours->whiteColor);
}

// Swaps each prebuilt object for the skin's template of the same name, keeping position, parent,
// rotation and scale. Objects without a matching template stay as they are.
void MapManager::ReloadPremapObject() {
  if (dictionaryPremapObject) {
    for (auto& slot : preMapObjects) {
      GameObject* old = slot.get();
      if (!old) continue;
      const auto found = dictionaryPremapObject->find(old->name());
      if (found == dictionaryPremapObject->end()) continue;
      platform::Transform& was = old->transform();
      GameObject* fresh = found->second.Instantiate(was.position(), was.parent());
      if (!fresh) continue;
      fresh->transform().localRotation = was.localRotation;
      fresh->transform().SetLocalScale(was.localScale());
      // The name is the key for the lookup above, so the replacement has to carry it for a later
      // skin to find it.
      fresh->SetName(old->name());
      const auto labels = fresh->GetComponentsInChildren<platform::TextGraphic>(true);
      // An object with at least two text labels is taken as the clan banner, and its first two
      // labels receive the names. They are blanked until the arena reports its teams.
      if (labels.size() > 1) {
        clan1Name = labels[0];
        clan2Name = labels[1];
        ClearClanID();
      }
      platform::Destroy(old);
      slot = fresh;
    }
  }
  // The replacements are new instances that the zone index does not know yet.
  RebuildVisibilityZoneIndex();
}

// Asks the tiles within the radius to take their sprites again, after the skin's dictionary has
// changed.
void MapManager::ReloadSpriteMapObject() {
  if (!Camera()) return;
  const Vector2 camera = CameraPosition();
  for (std::size_t i = 0, window = WindowTileCount(); i < window; ++i)
    if (MapObject* tile = maps[i].get())
      if (Vector2::Distance(tile->transform().position(), camera) <= radius) tile->ReloadMapSprite();
}

// ---- resets

void MapManager::ResetMap() {
  if (!Camera()) return;
  ForceUpdateAllMapObject();
  // The window is now centred on the camera, so no wrap pass is due until it moves again.
  lastPosition = CameraPosition();
}

// Lets InitSkinEvent run again for the next connection. What is already shown is not changed back
// here.
void MapManager::ResetData() {
  dictionarySkin.reset();
  dictionaryPremapObject.reset();
}

void MapManager::ClearMapObjects() {
  for (const auto& ref : mapObjects)
    if (GameObject* go = ref.get()) platform::Destroy(go);
  // Emptied before the index is rebuilt, because the destroyed objects can last until the end of
  // the frame and would be registered again. Prebuilt objects stay and are indexed anew.
  mapObjects.clear();
  RebuildVisibilityZoneIndex();
  for (const auto& [key, ref] : buildingBaseBehaviors)
    if (BuildingBaseBehavior* base = ref.get()) platform::Destroy(&base->gameObject());
  buildingBaseBehaviors.clear();
}

// ---- ingredients and the clan banner

void MapManager::BakeIngredientNeutralZone() { StartCoroutine(BakeIngredients()); }

// Maps each ingredient id to the centre of a zone in one land, so that a place can be found from
// an id later. It waits for the server's config first; without a session it goes straight on.
platform::Routine MapManager::BakeIngredients() {
  ingredientPositions.clear();
  platform::WaitUntil configured{[] {
    const ISession* session = platform::Service<ISession>::Get();
    return !session || session->HasServerConfig();
  }};
  co_yield std::move(configured);
  BattleManagerLog::Log(GameLogType::Debug, "Start Bake Map");
  // World, land and hub are looked up after the wait, as any of them may have come or gone
  // meanwhile.
  const WorldManager* world = WorldManager::Existing();
  const RuntimeLandData* land = world ? world->GetLandData(kIngredientLand) : nullptr;
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  if (!land || !hub) co_return;
  const int64_t z = land->ZoneSize();
  // The loops below step by the zone size, so a size of 0 or less would never reach their end.
  if (z < 1) {
    BattleManagerLog::Log(GameLogType::Warning, "[MapManager] " + std::string(kIngredientLand) + " has zone size " +
                                                    std::to_string(z) + ": no ingredient zones.");
    co_return;
  }
  const Vector2Int white = land->WhiteTotalRadius();
  // Starts half a zone in from the edge, so the points are zone centres: a radius of 10 with zones
  // of 4 gives -8, -4, 0, 4 and 8.
  for (int64_t x = -int64_t{white.x} + z / 2; x <= white.x; x += z)
    for (int64_t y = -int64_t{white.y} + z / 2; y <= white.y; y += z) {
      const auto px = static_cast<float>(x), py = static_cast<float>(y);
      // When several zones share an ingredient, the first one visited is kept.
      ingredientPositions.try_emplace(hub->GetIngredientId(px, py, *land), Vector2(px, py));
    }
}

Vector2 MapManager::GetIngredientCoordinates(int32_t ingredientId) const {
  const auto it = ingredientPositions.find(ingredientId);
  if (it != ingredientPositions.end()) return it->second;
  BattleManagerLog::Log(GameLogType::Debug, "Ingredient ID not found");
  // An unknown id gives the origin, which a caller cannot tell from a zone that really lies there.
  return {};
}

void MapManager::HandleArenaResponse(const ArenaResponse& response) {
  if (response.ArenaID != kClanArenaId || response.ResponseType != ArenaResponseType::ChangeState) return;
  const ArenaState state = response.ArenaState;
  // The names are shown from the preparation before the match to the one after it; any other state
  // blanks them.
  if (state == ArenaState::PreparationStartMatch || state == ArenaState::Playing ||
      state == ArenaState::PreparationEndMatch) {
    const IEventManager* arenas = platform::Service<IEventManager>::Get();
    const auto teams = arenas ? arenas->GetArenaTeamDatasLocal(kClanArenaId) : std::nullopt;
    // Without two complete teams control falls through to ClearClanID, so names from an earlier
    // match do not remain.
    if (teams && teams->size() >= 2 && (*teams)[0] && (*teams)[1]) {
      const UIManager* ui = UIManager::instance();
      // Without a UI manager the id is shown as it is, region part included.
      const auto name = [ui](const std::string& stringId) { return ui ? ui->RemoveRegionId(stringId) : stringId; };
      if (platform::TextGraphic* label = clan1Name.get()) label->SetText(name((*teams)[0]->stringId));
      if (platform::TextGraphic* label = clan2Name.get()) label->SetText(name((*teams)[1]->stringId));
      return;
    }
  }
  ClearClanID();
}

void MapManager::ClearClanID() {
  if (platform::TextGraphic* label = clan1Name.get()) label->SetText("");
  if (platform::TextGraphic* label = clan2Name.get()) label->SetText("");
}

// ---- IWorldView

void MapManager::SpawnNetworkObject(std::string_view templateName, Vector3) {
  platform::Debug::LogWarning("[MapManager] " + std::string(templateName) +
                              " is a networked object: the server spawns it, not a client's map view.");
}

void MapManager::DespawnMob(MobBehavior&) {
  platform::Debug::LogWarning("[MapManager] Mobs are despawned by the server, not a client's map view.");
}

void MapManager::DestroyMapChunks(std::span<MapBehavior* const>) {
  platform::Debug::LogWarning("[MapManager] Map chunks are destroyed by the server, not a client's map view.");
}

void MapManager::ShowOrcVillage(Vector2Int cell) {
  SpawnOrcVillage({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

void MapManager::ShowWhiteVillage(Vector2Int cell) {
  SpawnWhiteVillage({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

void MapManager::ShowFireCraft(Vector2 position) { SpawnFireCraftObject(position); }

void MapManager::PlaceMapObject(std::string_view objectName, Vector2 position, float height) {
  SpawnMapObject(objectName, {position.x, position.y, height});
}

void MapManager::RemoveLandBackground(const RuntimeLandData& land) {
  RemoveMapBackground(land.LandName());
  for (const auto& ref : maps) {
    MapObject* tile = ref.get();
    if (!tile || !tile->mapData) continue;
    // Copied, because loading the empty tile below replaces the record it comes from.
    const Vector2Int cell = tile->mapData->pos;
    // Shown from this land: the first of the view's lands with a tile there is this one.
    const auto first = std::find_if(lands_.begin(), lands_.end(),
                                    [&](const std::shared_ptr<RuntimeLandData>& l) { return l->GetMapData(cell); });
    // Uses the same first-match rule as TileForCell, so a tile that shows another land's data in
    // an overlap is left alone.
    if (first != lands_.end() && first->get() == &land)
      LoadMapObjectData(tile, std::make_shared<const MapData>(cell.x, cell.y));
  }
  // Removed after the loop, since the search above still needs this land in the list.
  std::erase_if(lands_, [&](const std::shared_ptr<RuntimeLandData>& l) { return l.get() == &land; });
}

// Clears only the recorded positions; the objects themselves are removed by ClearMapObjects.
void MapManager::ClearMapPositions() {
  FireCraftLocation.clear();
  OrcVillage.clear();
  WhiteVillage.clear();
}

void MapManager::ReloadTile(const MapData& tile) {
  MapObject* shown = GetMapObject(tile.id.str());
  if (!shown) return;
  // The world's record of the cell now: a changed tile's is a new one.
  const WorldManager* world = WorldManager::Existing();
  // The shown tile takes over the world's record only if it is the very one passed in. The
  // reference parameter gives no ownership, so the shared pointer is fetched from the world.
  if (auto current = world ? world->SharedMapData(tile.pos) : nullptr; current && current.get() == &tile)
    shown->mapData = std::move(current);
  shown->LoadData(true);
}

// Gathers the health changes held by the chunks active on this client, including those whose
// objects are switched off. Chunks that exist only on the server side are skipped.
std::vector<TileHealthChange> MapManager::ChangedTiles() const {
  std::vector<TileHealthChange> changes;
  for (const MapBehavior* chunk : platform::FindObjectsOfType<MapBehavior>(true)) {
    if (!chunk->isClient()) continue;
    for (const auto& [cell, health] : chunk->changedMapDatas) changes.push_back({cell, health});
  }
  return changes;
}
