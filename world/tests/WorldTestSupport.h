/*
 * Turns short argument lists into land, ring and area-rule records and generates lands from them,
 * with fakes for the session and world view services. Weights and Ring feed Land, rules are put
 * into a land's areaConfigs, and World wraps lands for WorldManager, while Generate builds one
 * RuntimeLandData without the manager. Tests may change the returned records before they build.
 * Generation needs a running engine scope, and CellOfZone also a world built by the manager.
 */
#pragma once
// Small builders for land configurations, a generated land in its own engine context, and a world
// view that records what generation asked of it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/WorldLandRecords.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldView.h"
#include "ui/testing/NullWorldView.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace world_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector2Int;
using SpawnMode = BM::LandAreaConfigStruct::SpawnMode;
using SpawnAction = BM::LandAreaConfigStruct::SpawnAction;

// Seven ints in a row, so a swapped pair compiles unnoticed. Weights(100, 15, 15, 15, 20, 5, 0)
// means none 100, wheat, grass and rock 15, tree 20, flower 5 and floor 0.
inline BM::ZoneTileWeight Weights(int none, int wheat, int grass, int rock, int tree, int flower, int floor) {
  BM::ZoneTileWeight w;
  w.noneWeight = none;
  w.wheatWeight = wheat;
  w.grassWeight = grass;
  w.rockWeight = rock;
  w.treeWeight = tree;
  w.flowerWeight = flower;
  w.floorWeight = floor;
  return w;
}

// The radii are the ring's own width and not its distance from the centre; Land's rings add up, so
// 2, 3, 3, 2 and 2 end at 12.
inline BM::ZoneConfig Ring(int rx, int ry, BM::ZoneTileWeight weights = {}) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {rx, ry};
  zone.TileWeight = weights;
  return zone;
}

// A land of five rings with no weights and no area rules.
inline BM::LandConfigStruct Land(std::string name, Vector2Int centre, int village, int grass, int undead, int white,
                                 int sea) {
  BM::LandConfigStruct land;
  land.landName = name;
  land.landCenter = centre;
  land.zoneSize = 10;
  land.mainVillageArea = Ring(village, village);
  land.grassArea = Ring(grass, grass);
  land.undeadArea = Ring(undead, undead);
  land.whiteArea = Ring(white, white);
  land.seaArea = Ring(sea, sea);
  return land;
}

inline BM::LandAreaConfigStruct SingleRule(std::string id, Vector2Int position, Vector2 radius,
                                           SpawnAction action = SpawnAction::NONE) {
  BM::LandAreaConfigStruct rule;
  rule.areaId = id;
  rule.spawnMode = SpawnMode::Single;
  rule.position = position;
  rule.radius = radius;
  rule.spawnAction = action;
  // Passable by default, so a test that wants a blocking area must clear this after the call, as
  // the fire craft rule does.
  rule.passable = true;
  return rule;
}

// `valid` bounds where areas may be placed, while `radius` is the size of one area. Spawn action,
// type and distances are left for the caller to set.
inline BM::LandAreaConfigStruct MultipleRule(std::string id, RectShape_New valid, Vector2 radius, uint16_t amount) {
  BM::LandAreaConfigStruct rule;
  rule.areaId = id;
  rule.spawnMode = SpawnMode::Multiple;
  rule.multiple_validSpawnArea = valid;
  rule.multiple_spawnAmount = amount;
  rule.radius = radius;
  rule.passable = true;
  return rule;
}

// Constructs the land but does not run GenerateLandInternal; Generate does both.
inline std::shared_ptr<RuntimeLandData> MakeLand(const BM::LandConfigStruct& config, int32_t mapBehaviorSize = 10) {
  return std::make_shared<RuntimeLandData>(std::make_shared<LandConfig>(config), config.landCenter, mapBehaviorSize);
}

// A world configuration of these lands, chunk size 10.
inline std::shared_ptr<BM::WorldConfig> World(std::vector<BM::LandConfigStruct> lands) {
  auto world = std::make_shared<BM::WorldConfig>();
  world->mapBehaviorSize = 10;
  world->landConfigs = platform::List<BM::LandConfigStruct>(std::move(lands));
  return world;
}

// Builds and generates a land in the running context.
inline std::shared_ptr<RuntimeLandData> Generate(const BM::LandConfigStruct& config, int32_t season,
                                                 bool isClient = false, unsigned threads = 0) {
  auto land = MakeLand(config);
  land->GenerateLandInternal(isClient, season, {threads});
  return land;
}

// The first cell right of `from`, within 60, whose zone in the running world is `zone`.
inline std::optional<Vector2Int> CellOfZone(Vector2Int from, BM::RuntimeZoneType zone) {
  for (int x = 0; x < 60; ++x) {
    const Vector2Int cell{from.x + x, from.y};
    // A cell outside the lands gives an empty optional, which equals no zone, so the scan runs on
    // across sea. It starts with `from` itself and ends at from.x + 59 on the same row.
    if (WorldManager::Instance()->GetLandZone(cell) == zone) return cell;
  }
  return std::nullopt;
}

// A session whose answers are fields: every token passes, progress signals are dropped.
class SessionStub : public NullSession {
 public:
  bool IsCorrectClientToken(std::string_view) const override { return true; }
  void AddLoadingProgress(std::string_view) override {}

  bool hasLocalPlayer = true;
  bool hasServerConfig = true;
  // std::less<> lets find take the string_view as it is, without building a std::string for the
  // lookup.
  std::map<std::string, BM::CharacterType, std::less<>> characters;

  bool HasLocalPlayer() const override { return hasLocalPlayer; }
  bool HasServerConfig() const override { return hasServerConfig; }
  std::optional<BM::CharacterType> GetCharacterType(std::string_view name) const override {
    const auto it = characters.find(name);
    if (it == characters.end()) return std::nullopt;
    return it->second;
  }
};

// Records every call as one line of text.
class RecordingWorldView : public NullWorldView {
 public:
  // Kept in call order. Tests compare whole lines and prefixes, so changing a text below can break
  // them.
  std::vector<std::string> calls;

  void SpawnNetworkObject(std::string_view name, platform::Vector3 p) override {
    calls.push_back("spawn " + std::string(name) + " " + Text(p.x) + "," + Text(p.y) + "," + Text(p.z));
  }
  void DespawnMob(MobBehavior&) override { calls.push_back("despawn"); }
  void DestroyMapChunks(std::span<MapBehavior* const> chunks) override {
    calls.push_back("chunks " + std::to_string(chunks.size()));
  }
  void ShowOrcVillage(Vector2Int c) override { calls.push_back("orc " + Cell(c)); }
  void ShowWhiteVillage(Vector2Int c) override { calls.push_back("white " + Cell(c)); }
  void ShowFireCraft(Vector2 p) override { calls.push_back("fire " + Text(p.x) + "," + Text(p.y)); }
  void PlaceMapObject(std::string_view name, Vector2 p, float h) override {
    calls.push_back("place " + std::string(name) + " " + Text(p.x) + "," + Text(p.y) + "," + Text(h));
  }
  void BuildLandBackground(const RuntimeLandData& land) override { calls.push_back("background " + land.LandName()); }
  void RemoveLandBackground(const RuntimeLandData& land) override {
    calls.push_back("no background " + land.LandName());
  }
  void ClearMapPositions() override { calls.push_back("clear positions"); }
  void ReloadTile(const BM::MapData& tile) override {
    calls.push_back("reload " + tile.id + " " + std::to_string(tile.health));
  }
  // Returns a copy of `changes`, which a test must fill before the build that reads it.
  std::vector<TileHealthChange> ChangedTiles() const override { return changes; }

  std::vector<TileHealthChange> changes;

 private:
  static std::string Text(float v) {
    // std::to_string prints six decimals. Zeros go first, then a bare point: 2.5 gives 2.500000
    // and then 2.5; 10 gives 10.000000, then "10.", then 10. The point stops the trimming before
    // it can eat the zero of 10.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  static std::string Cell(Vector2Int c) { return std::to_string(c.x) + "_" + std::to_string(c.y); }
};

}  // namespace world_test
