#pragma once
// One land as generation makes it from its configuration, its centre and the season: the tile
// records as generated (with what the areas' spawn actions lay on them), each cell's ring, the
// areas' values in list order, the orc villages' breakable cells, and where the shared generator
// stood after generation's draws. Immutable once made.
//
// Every side makes the same land from the same three inputs, so a process makes each land once:
// every world that asks for it (the server's, each client's, each test's) shares the one made first
// for as long as any of them holds it, and keeps beside it only what it changes (RuntimeLandData).
// Safe to use from several engine contexts on several threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/records/WorldLandRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"
#include "world/generation/TileArray.h"

class RuntimeAreaController;

struct GeneratedLand {
  int32_t width = 0;
  int32_t height = 0;
  // Row-major from the land's smallest cell, x fastest; one record and one ring per cell.
  TileArray tiles;
  std::vector<KDR::DataModels::BaseModels::RuntimeZoneType> rings;
  // The areas in list order, belonging to no land; a world takes copies of its own.
  std::vector<std::shared_ptr<const RuntimeAreaController>> areas;
  std::set<platform::Vector2Int> breakableTiles;
  // The shared generator after the last draw of generation: a world that takes the land leaves its
  // generator here, as generating the land would have.
  platform::RandomGenerator::State generatorAfter{};
  // Warnings about the configuration, logged by every world that takes the land.
  std::vector<std::string> warnings;
};

class GeneratedLandCache {
 public:
  using LandConfigStruct = KDR::DataModels::BaseModels::LandConfigStruct;
  using Make = std::function<std::shared_ptr<GeneratedLand>()>;

  // The land of this configuration, centre and season that some world of the process holds; else
  // the one `make` returns, which the later callers share. `make` runs under the cache's lock, so a
  // land is made once even when several threads ask for it at once; it must not ask the cache.
  // Null when `make` returns null (nothing is kept then).
  static std::shared_ptr<const GeneratedLand> Obtain(const LandConfigStruct& config, platform::Vector2Int landCenter,
                                                     int32_t seasonId, const Make& make);
  // Lands some world still holds.
  static std::size_t LiveCount();
};
