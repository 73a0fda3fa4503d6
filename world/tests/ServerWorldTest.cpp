// The server's world provider: its built-in configuration, the lands it builds from it (which a
// client given the same configuration builds alike) and its refusal of what it cannot serve.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "world/ServerWorld.h"
#include "world/generation/WorldHash.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"
#include "world/view/MapBehavior.h"

namespace server_world_test {

using namespace world_test;
using IWorld = BM::IWorld;

// Resolved through the current engine's environment, so an engine scope must be active.
std::string BuiltInPath() {
  return platform::Engine::Current().environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile);
}

// Hashes the lands in the order the manager holds them and gives the same text form as
// WorldHashText, so the two can be compared directly. The raw pointers are only borrowed for the
// call.
std::string HashOf(const WorldManager& manager) {
  std::vector<const RuntimeLandData*> raw;
  for (const auto& land : manager.Lands()) raw.push_back(land.get());
  return WorldHash::ToText(WorldHash::OfWorld(raw));
}

class ServerWorldTest : public ::testing::Test {
 protected:
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  // Must stay below engine_, which it is initialised from. It also ends before the engine does.
  platform::EngineScope scope_{engine_};
};

TEST_F(ServerWorldTest, TheBuiltInConfigurationReadsAndEveryClientBuildsTheSameWorld) {
  std::string error;
  const auto config = ServerWorld::ReadConfig(BuiltInPath(), error);
  ASSERT_NE(config, nullptr) << error;
  EXPECT_EQ(error, "");

  // Captures from here on, so it has to exist before the lands are built and their hash is logged.
  platform::LogCapture log;
  ServerWorld* world = ServerWorld::Create(config);
  EXPECT_EQ(platform::Service<IWorld>::Get(), world) << "the provider binds the world port";
  world->InitializeMapData(false, 4);
  const std::string serverHash = world->WorldHashText();
  ASSERT_EQ(serverHash.size(), 16u);
  EXPECT_EQ(serverHash, HashOf(*WorldManager::Existing()));
  EXPECT_TRUE(log.Contains("World hash " + serverHash + " over " + std::to_string(config->landConfigs.size()) +
                           " lands, season 4"));
  // The configuration it answers a client's request with is the one it built from.
  EXPECT_EQ(WorldManager::Existing()->CurrentWorldConfig(), config);

  // A client receives that configuration at log-in and generates for the same season.
  std::string clientHash, otherSeason;
  {
    platform::Engine client({.name = "client", .manualClock = true});
    platform::EngineScope clientScope(client);
    EXPECT_EQ(platform::Service<IWorld>::Get(), nullptr) << "a client context has its own providers";
    WorldManager* manager = WorldManager::Instance();
    manager->OnRequestWorldConfig();
    manager->ReceiveWorldConfig(config);
    manager->InitializeMapData(true, 4);
    clientHash = HashOf(*manager);
    // Generating again on the same manager replaces its lands, so the next hash covers season 5
    // alone.
    manager->InitializeMapData(true, 5);
    otherSeason = HashOf(*manager);
  }
  EXPECT_EQ(clientHash, serverHash);
  EXPECT_NE(otherSeason, serverHash) << "the season seeds the lands";
}

TEST_F(ServerWorldTest, AnswersTheGameLogicFromItsLands) {
  // Each land has radius 2 + 3 + 3 + 2 + 2 = 12, so they span x from -12 to 12 and from 48 to 72
  // with open sea between.
  ServerWorld* world = ServerWorld::Create(
      World({Land("CenterLand", {0, 0}, 2, 3, 3, 2, 2), Land("UndeadLand", {60, 0}, 2, 3, 3, 2, 2)}));
  // The calls go through the interface, as the game logic makes them.
  IWorld& port = *world;
  platform::Rect bounds;
  EXPECT_FALSE(port.TryGetWorldBounds(bounds)) << "no bounds before the lands are built";
  world->InitializeMapData(false, 1);

  EXPECT_EQ(port.GetLandType({61, 1}), BM::LandType::UndeadLand);
  // x = 30 belongs to neither land, and the answer falls back to CenterLand instead of failing.
  EXPECT_EQ(port.GetLandType({30, 0}), BM::LandType::CenterLand) << "the sea between lands";
  EXPECT_TRUE(port.HasLand("UndeadLand"));
  EXPECT_FALSE(port.HasLand("WarLand"));
  EXPECT_TRUE(port.IsConfigExist("UndeadLand"));
  EXPECT_FALSE(port.IsConfigExist("WarLand"));
  // Radius 12 with a sea ring of 2: x from -9.5 to 69.5 (half a cell in), y from -10 to 10.
  ASSERT_TRUE(port.TryGetWorldBounds(bounds));
  // One rectangle spans both lands. Without its sea ring a land reaches 10 from its centre, so x
  // would run from -10 to 70 before the half cell comes off each end; y gets no such inset.
  EXPECT_FLOAT_EQ(bounds.xMin(), -9.5f);
  EXPECT_FLOAT_EQ(bounds.xMax(), 69.5f);
  EXPECT_FLOAT_EQ(bounds.yMin(), -10.0f);
  EXPECT_FLOAT_EQ(bounds.yMax(), 10.0f);
  EXPECT_EQ(port.ResetChangedTile({500, 500}), IWorld::ChangedTileReset::NoMapObject);
  port.RestoreDestroyedTiles("NoSuchLand", 5);  // nothing to restore, nothing fails
  port.RestoreDamagedTiles("NoSuchLand", 5);
}

// The repair passes: a damaged tile is restored only after a whole pass without a hit (a tile still
// being broken is left to its miner), a destroyed one at the next pass; either leaves its chunk's
// entries, so the clients see it whole again.
TEST_F(ServerWorldTest, RepairLeavesATileBeingBrokenAndTellsTheClientsOfWhatItRestores) {
  std::string error;
  const auto config = ServerWorld::ReadConfig(BuiltInPath(), error);
  ASSERT_NE(config, nullptr) << error;
  ServerWorld* world = ServerWorld::Create(config);
  world->InitializeMapData(false, 1);
  IWorld& port = *world;
  RuntimeLandData* land = WorldManager::Existing()->GetLandData("CenterLand");
  ASSERT_NE(land, nullptr);
  // Makes the chunks. The strikes below write through GetMapBehavior without a null check, so the
  // cells picked must have one.
  land->GenerateMapBehavior(8);
  std::vector<Vector2Int> cells;
  // Health must exceed 20 because the second strike leaves the damaged tile at its full health
  // less 20, which has to stay above zero for it to count as damaged and not destroyed.
  for (int x = 3; x < 40 && cells.size() < 2; ++x)
    if (const BM::MapData* tile = land->GetMapData({x, 9}); tile && tile->health > 20 && land->GetMapBehavior({x, 9}))
      cells.push_back({x, 9});
  ASSERT_EQ(cells.size(), 2u) << "two breakable tiles with a chunk";
  const Vector2Int damaged = cells[0], destroyed = cells[1];
  BM::MapData* hit = land->EditMapData(damaged);
  BM::MapData* broken = land->EditMapData(destroyed);
  // Read before the first strike, as it is the value the repair must bring back.
  const int32_t full = hit->health;
  // Does the three things a hit consists of here: it sets the tile's health, reports the cell to
  // the damage controller, and records the new health in the chunk's changed entries. It takes the
  // health to leave, not the damage to deal.
  const auto strike = [&](Vector2Int cell, BM::MapData* tile, int32_t health) {
    tile->health = health;
    land->DamagedTileController().OnDamagedTile(cell, health);
    land->GetMapBehavior(cell)->changedMapDatas.Set(cell, static_cast<int16_t>(health));
  };
  const auto entry = [&](Vector2Int cell) { return land->GetMapBehavior(cell)->changedMapDatas.ContainsKey(cell); };
  strike(damaged, hit, full - 10);
  strike(destroyed, broken, 0);

  port.RestoreDamagedTiles("CenterLand", 100);
  EXPECT_EQ(hit->health, full - 10) << "hit since the last pass: left to its miner";
  EXPECT_TRUE(entry(damaged));
  // A fresh hit between two passes starts the wait again, so the next pass must skip the tile as
  // the first one did.
  strike(damaged, hit, full - 20);
  port.RestoreDamagedTiles("CenterLand", 100);
  EXPECT_EQ(hit->health, full - 20) << "still being broken";
  port.RestoreDamagedTiles("CenterLand", 100);
  EXPECT_EQ(hit->health, full) << "a pass without a hit";
  EXPECT_FALSE(entry(damaged)) << "the clients are told";

  port.RestoreDestroyedTiles("CenterLand", 100);
  // Compared with the tile's default health, as its value before the strike was not kept.
  EXPECT_EQ(broken->health, broken->GetDefaultHealth());
  EXPECT_FALSE(entry(destroyed)) << "the clients are told";
}

TEST_F(ServerWorldTest, ABadConfigurationIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The cases go from text that does not parse, through JSON of the wrong shape, to land lists
  // that break a naming rule. Lands are counted from 1 in the messages, so an empty name in the
  // second entry is reported as land 2.
  const Case cases[] = {
      {"", "does not read as a world configuration"},
      {"{\"landConfigs\": [", "does not read as a world configuration"},
      {"[1, 2]", "not a JSON object"},
      {"null", "not a JSON object"},
      {"{}", "names no land"},
      {"{\"landConfigs\": null}", "names no land"},
      {"{\"landConfigs\": []}", "names no land"},
      {"{\"landConfigs\": [{\"landCenter\": {\"x\": 1}}]}", "land 1 has no name"},
      {"{\"landConfigs\": [{\"landName\": \"A\"}, {\"landName\": \"\"}]}", "land 2 has no name"},
      {"{\"landConfigs\": [{\"landName\": \"A\"}, {\"landName\": \"A\"}]}", "two lands are named A"},
      {"{\"landConfigs\": [{\"landName\": \"A\", \"landCenter\": \"east\"}]}", "does not read"},
      {"{\"mapBehaviorSize\": \"ten\", \"landConfigs\": [{\"landName\": \"A\"}]}", "does not read"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_EQ(ServerWorld::ParseConfig(c.text, error), nullptr) << c.text;
    // The reason only has to appear within the message, which leaves room for detail from the
    // parser.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(ServerWorldTest, AnAreaRuleKeepsItsSpawnRectangles) {
  std::string error;
  const auto config = ServerWorld::ParseConfig(R"({"landConfigs": [{"landName": "A", "areaConfigs": [
      {"areaId": "camp", "spawnMode": 1, "multiple_spawnAmount": 3,
       "multiple_validSpawnArea": {"center": {"x": 1, "y": 2}, "size": {"x": 4, "y": 6}}}]}]})",
                                               error);
  ASSERT_NE(config, nullptr) << error;
  const BM::LandAreaConfigStruct& rule = config->landConfigs[0].areaConfigs[0];
  EXPECT_EQ(rule.areaId.str(), "camp");
  EXPECT_EQ(rule.multiple_spawnAmount, 3);
  // The rectangle is given by centre and full size: half of (4, 6) is (2, 3), so around (1, 2) it
  // runs from (-1, -1) to (3, 5).
  EXPECT_EQ(rule.multiple_validSpawnArea.MinPos(), (Vector2{-1, -1}));
  EXPECT_EQ(rule.multiple_validSpawnArea.MaxPos(), (Vector2{3, 5}));
  EXPECT_EQ(rule.multiple_invalidSpawnArea.Size(), (Vector2{0, 0})) << "a rectangle left out is empty";

  // A number where a rectangle belongs refuses the whole configuration; the field is not quietly
  // left empty.
  EXPECT_EQ(ServerWorld::ParseConfig(
                R"({"landConfigs": [{"landName": "A", "areaConfigs": [{"multiple_validSpawnArea": 5}]}]})", error),
            nullptr);
  EXPECT_NE(error.find("expected a rectangle object"), std::string::npos) << error;
}

TEST_F(ServerWorldTest, AMissingOrUnreadableFileIsNamedInTheError) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "server_world_test";
  std::filesystem::create_directories(folder);
  const std::string missing = (folder / "missing.json").string();
  // A file left in the temporary folder by an earlier run would spoil this case.
  std::filesystem::remove(missing);
  std::string error;
  EXPECT_EQ(ServerWorld::ReadConfig(missing, error), nullptr);
  EXPECT_EQ(error, "cannot read the world configuration " + missing);

  const std::string broken = (folder / "broken.json").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read back.
  std::ofstream(broken) << "{\"landConfigs\": []}";
  EXPECT_EQ(ServerWorld::ReadConfig(broken, error), nullptr);
  // A file that can be read but not used gives its path followed by the reason found in parsing,
  // while an unreadable one gives the path alone.
  EXPECT_EQ(error, "the world configuration " + broken + " is not usable: it names no land");
  std::filesystem::remove_all(folder);
}

TEST_F(ServerWorldTest, ALandThatCannotBeBuiltLeavesNoWorldServed) {
  // The second land is beyond the world's cell budget, so generation skips it.
  auto config = World({Land("CenterLand", {0, 0}, 2, 3, 3, 2, 2), Land("Huge", {5000, 0}, 400, 400, 400, 400, 400)});
  ServerWorld* world = ServerWorld::Create(config);
  // Set after Create, which brings the manager into being, and before generation, which applies
  // it. Huge has a radius of 2000 and so needs millions of cells, while CenterLand, with radius
  // 12, fits easily.
  WorldManager::Existing()->SetMaxWorldCells(100000);
  std::vector<std::string> failures;
  // Captures the list by reference, so the list must outlive the generation call below.
  world->onGenerationFailed = [&](const std::string& reason) { failures.push_back(reason); };
  platform::LogCapture log;
  world->InitializeMapData(false, 1);
  // Reported once for the world as a whole, with the land that could not be built named in the
  // reason.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "the world was not built: no land Huge");
  // An empty text means that no world is being served. The bounds are refused below for the same
  // reason, although CenterLand by itself could have been built.
  EXPECT_EQ(world->WorldHashText(), "");
  EXPECT_FALSE(log.Contains("World hash"));
  EXPECT_TRUE(WorldManager::Existing()->Lands().empty()) << "the lands built are torn down";
  platform::Rect bounds;
  EXPECT_FALSE(world->TryGetWorldBounds(bounds));
}

}  // namespace server_world_test
