/*
 * Reads and checks a world configuration, builds the server's lands from it and restores their
 * tiles. ReadConfig loads a file and hands its text to ParseConfig; Create takes such a
 * configuration and puts a ServerWorld on the WorldManager's own game object. InitializeMapData
 * then has that manager generate the lands, and either keeps and hashes them or removes them and
 * reports why. Later look-ups and restorations work on the manager's lands, and a restored tile
 * goes through ResetChangedTile so that its chunk drops it too.
 */
#include "world/ServerWorld.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "world/ServerWorldView.h"
#include "world/generation/WorldHash.h"
#include "world/manager/MazeWalls.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapBehavior.h"

namespace BM = KDR::DataModels::BaseModels;

// A configured spawn rectangle in a configuration file: its centre and size, as on the wire; the
// corners are rebuilt.
template <>
struct platform::JsonCodec<RectShape_New, void> {
  static void Write(Json& j, const RectShape_New& v) {
    JsonWrite(j["center"], v.Center());
    JsonWrite(j["size"], v.Size());
  }
  static void Read(const Json& j, RectShape_New& v) {
    if (!j.is_object()) throw JsonReadError("expected a rectangle object");
    // Starts from the rectangle's present values, so a missing key keeps its part: an object with
    // only "size" resizes the rectangle about the centre it had.
    platform::Vector2 center = v.Center(), size = v.Size();
    if (auto it = j.find("center"); it != j.end()) JsonRead(*it, center);
    if (auto it = j.find("size"); it != j.end()) JsonRead(*it, size);
    v = RectShape_New(center, size);
  }
};

// ---- the configuration

std::shared_ptr<const ServerWorld::WorldConfig> ServerWorld::ParseConfig(std::string_view text, std::string& error) {
  auto config = std::make_shared<WorldConfig>();
  try {
    const platform::Json json = platform::ParseJson(text);
    if (!json.is_object()) {
      error = "the text is not a JSON object";
      return nullptr;
    }
    platform::JsonRead(json, *config);
  } catch (const std::exception& e) {
    error = std::string("the text does not read as a world configuration: ") + e.what();
    return nullptr;
  }
  // A null list and an empty one are both refused here, so the loop below has at least one land to
  // check.
  if (config->landConfigs.IsNull() || config->landConfigs.empty()) {
    error = "it names no land";
    return nullptr;
  }
  // Lands are looked up by name later on, so a name has to be present and unique. Messages count
  // from 1: a nameless first entry is reported as "land 1".
  std::set<std::string> names;
  for (std::size_t i = 0; i < config->landConfigs.size(); ++i) {
    const BM::LandConfigStruct& land = config->landConfigs[i];
    if (land.landName.IsNullOrEmpty()) {
      error = "land " + std::to_string(i + 1) + " has no name";
      return nullptr;
    }
    if (!names.insert(land.landName.str()).second) {
      error = "two lands are named " + land.landName.str();
      return nullptr;
    }
  }
  return config;
}

std::shared_ptr<const ServerWorld::WorldConfig> ServerWorld::ReadConfig(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the world configuration " + path;
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // ParseConfig writes its reason to a separate string so that the message can put the path before
  // it; on success the caller's error stays untouched.
  std::string reason;
  auto config = ParseConfig(text.str(), reason);
  if (!config) error = "the world configuration " + path + " is not usable: " + reason;
  return config;
}

ServerWorld* ServerWorld::Create(std::shared_ptr<const WorldConfig> config) {
  WorldManager* manager = WorldManager::Existing();
  if (!manager) manager = platform::GameObject::Create("WorldManager")->AddComponent<WorldManager>();
  manager->SetDefaultWorldConfig(config);
  // The component must share the manager's object, because Manager() looks for the WorldManager
  // beside it.
  auto* world = manager->gameObject().AddComponent<ServerWorld>();
  world->config_ = std::move(config);
  // The areas' networked objects (totems, jails, ...) are made by the server's view.
  if (!manager->gameObject().GetComponent<ServerWorldView>()) manager->gameObject().AddComponent<ServerWorldView>();
  return world;
}

void ServerWorld::Awake() {
  if (!GetComponent<WorldManager>())
    platform::Debug::LogError("[ServerWorld] No world manager on " + gameObject().name());
}

// Null when no WorldManager is on this object; callers test for that before using it.
WorldManager* ServerWorld::Manager() const { return GetComponent<WorldManager>(); }

// ---- building

void ServerWorld::InitializeMapData(bool isClient, int32_t seasonId) {
  WorldManager* manager = Manager();
  if (!manager) return;
  // Cleared before building, so a failed build leaves an empty hash rather than the previous
  // world's.
  hash_.clear();
  manager->InitializeMapData(isClient, seasonId);
  const std::vector<WorldManager::LandPtr> lands = manager->Lands();
  std::vector<std::string> missing;
  // Compares what was asked for with what was built. With lands A and B configured and only A
  // generated, missing holds B, the reason ends in "no land B", and A is removed below. Without a
  // configuration only an empty world counts as a failure.
  if (config_)
    for (const BM::LandConfigStruct& land : config_->landConfigs)
      if (!manager->GetLandData(land.landName.str())) missing.push_back(land.landName.str());
  if (lands.empty() || !missing.empty()) {
    std::string reason = "the world was not built: ";
    if (missing.empty()) {
      reason += "no land was configured";
    } else {
      reason += "no land ";
      for (std::size_t i = 0; i < missing.size(); ++i) reason += (i ? ", " : "") + missing[i];
    }
    // The loop walks this method's own list, so removing lands from the manager does not disturb
    // it. The failure callback runs after the removal and finds these lands gone.
    for (const auto& land : lands) manager->RemoveLand(land->LandName().str(), isClient);
    platform::Debug::LogError("[ServerWorld] " + reason);
    if (onGenerationFailed) onGenerationFailed(reason);
    return;
  }
  // The maze's walls stand from the start, as on a client that builds the maze land: both sides then
  // hold the same areas, and a capture finds them laid.
  if (RuntimeLandData* maze = manager->GetLandData(WorldManager::MAZE_LAND_NAME))
    MazeWalls::EnsureIn(*maze, MazeWalls::kRimWidth);
  // The hash is taken after the maze's walls are laid, over plain pointers that the lands list
  // keeps valid.
  std::vector<const RuntimeLandData*> raw;
  for (const auto& land : lands) raw.push_back(land.get());
  hash_ = WorldHash::ToText(WorldHash::OfWorld(raw));
  // The clients log the same digest for the lands they build from this configuration.
  platform::Debug::Log("[ServerWorld] World hash " + hash_ + " over " + std::to_string(lands.size()) +
                       " lands, season " + std::to_string(seasonId));
}

// ---- lookups and tile restoration

ServerWorld::LandType ServerWorld::GetLandType(platform::Vector2Int position) const {
  const WorldManager* manager = Manager();
  return manager ? manager->GetLandType(position) : LandType::CenterLand;
}

bool ServerWorld::TryGetWorldBounds(platform::Rect& bounds) const {
  const WorldManager* manager = Manager();
  return manager && WalkableBounds(*manager, bounds);
}

std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> ServerWorld::GetOrcVillage(
    std::string_view villageId) const {
  const WorldManager* manager = Manager();
  return manager ? manager->FindOrcVillage(villageId) : nullptr;
}

// Gives the smallest rectangle around the walkable parts of the lands, or returns false and leaves
// bounds alone when there are none.
bool ServerWorld::WalkableBounds(const WorldManager& world, platform::Rect& bounds) {
  const WorldManager* manager = &world;
  bool any = false;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (const auto& land : manager->Lands()) {
    // The walkable part, as the land clamps a position: without the sea ring, x half a cell in.
    const platform::Vector2Int c = land->LandCenter(), r = land->LandRadius(), sea = land->SeaRadius();
    // Sums are made in 64 bits so that large coordinates cannot overflow. For centre 0, radius 100
    // and sea 10 on both axes, x runs from -89.5 to 89.5 and y from -90 to 90, a rectangle 179
    // wide and 180 high.
    const float lowX = static_cast<float>(int64_t{c.x} - r.x + sea.x) + 0.5f;
    const float highX = static_cast<float>(int64_t{c.x} + r.x - sea.x) - 0.5f;
    const float lowY = static_cast<float>(int64_t{c.y} - r.y + sea.y);
    const float highY = static_cast<float>(int64_t{c.y} + r.y - sea.y);
    // A land whose sea ring uses up its radius has no walkable part: radius 5 with sea 5 gives x
    // from 0.5 to -0.5, and the land is skipped.
    if (highX < lowX || highY < lowY) continue;
    // The first land kept sets the limits outright. Taking the minimum with the initial zeros
    // would stretch a world lying between 100 and 200 back to 0.
    xMin = any ? std::min(xMin, lowX) : lowX;
    yMin = any ? std::min(yMin, lowY) : lowY;
    xMax = any ? std::max(xMax, highX) : highX;
    yMax = any ? std::max(yMax, highY) : highY;
    any = true;
  }
  if (any) bounds = platform::Rect{xMin, yMin, xMax - xMin, yMax - yMin};
  return any;
}

bool ServerWorld::HasLand(std::string_view landName) const {
  const WorldManager* manager = Manager();
  return manager && manager->GetLandData(landName) != nullptr;
}

bool ServerWorld::IsConfigExist(std::string_view landName) const {
  WorldManager* manager = Manager();
  return manager && manager->IsConfigExist(landName);
}

// A restored tile is reset as a changed tile is: its entry leaves its chunk, which tells the
// clients (a client would otherwise go on showing it broken or damaged).
void ServerWorld::RestoreDestroyedTiles(std::string_view landName, int32_t limit) {
  WorldManager* manager = Manager();
  if (!manager) return;
  for (const platform::Vector2Int cell : manager->RestoreMaps(landName, limit)) ResetChangedTile(cell);
}

void ServerWorld::RestoreDamagedTiles(std::string_view landName, int32_t limit) {
  WorldManager* manager = Manager();
  RuntimeLandData* land = manager ? manager->GetLandData(landName) : nullptr;
  if (!land) return;
  // The land picks the tiles and restores them, up to the limit passed on; the reset then clears
  // the matching chunk entries.
  for (const platform::Vector2Int cell : land->RestoreDamagedTiles(limit)) ResetChangedTile(cell);
}

// Without a chunk at the position nothing is changed, not even the tile's health. With a chunk but
// no land the entry is still removed, and the result is NoMapData instead of Reset.
ServerWorld::ChangedTileReset ServerWorld::ResetChangedTile(platform::Vector2Int position) {
  WorldManager* manager = Manager();
  MapBehavior* chunk = manager ? manager->GetMapBehavior(position) : nullptr;
  if (!chunk) return ChangedTileReset::NoMapObject;
  RuntimeLandData* land = manager->GetTileLand(position);
  if (land) land->ResetTileHealth(position);
  chunk->changedMapDatas.Remove(position);
  return land ? ChangedTileReset::Reset : ChangedTileReset::NoMapData;
}
