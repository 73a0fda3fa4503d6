#pragma once
// The ring and tile kind of each cell of one land, from its local offset q to the land centre: the
// village square in the middle, a border along the outer edge of each ring, a weighted pick inside
// a ring, the sea outside. Built once per land from its configuration, so the per-cell work reads
// no configuration.
#include <cstdint>
#include <string>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"
#include "world/generation/ILandConfig.h"

class LandTileRules {
 public:
  using MapType = KDR::DataModels::BaseModels::MapType;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;

  explicit LandTileRules(const ILandConfig& config);

  // The innermost cumulative square holding q (village, grass, undead, white, sea), else None. A
  // square with a zero radius component holds no cell at all.
  RuntimeZoneType RingOf(platform::Vector2Int q) const;
  // The kind of a cell of ring `ring`; only weighted picks draw from `random`.
  MapType Decide(RuntimeZoneType ring, platform::Vector2Int q, platform::RandomGenerator& random) const;

  MapType DecideMainVillageTile(platform::Vector2Int q, platform::RandomGenerator& random) const;
  MapType DecideGrassTile(platform::Vector2Int q, platform::RandomGenerator& random) const;
  MapType DecideUndeadTile(platform::Vector2Int q, platform::RandomGenerator& random) const;
  MapType DecideWhiteTile(platform::Vector2Int q, platform::RandomGenerator& random) const;
  MapType DecideSeaile(platform::Vector2Int q) const;

  // Cells on each side of the middle row that the ship land's shore gives to a quay.
  static constexpr int64_t kHarbourHalfWidth = 2;

 private:
  struct Square {
    int64_t x = 0, y = 0;
    bool Holds(platform::Vector2Int q) const;
  };
  // The outward side of the ring's edge that q lies on: (0, 0) off the edge.
  static platform::Vector2Int BorderDirection(platform::Vector2Int q, const Square& k);

  std::string landName_;
  KDR::DataModels::BaseModels::ZoneConfig mainVillage_;
  KDR::DataModels::BaseModels::ZoneTileWeight grassWeight_, undeadWeight_, whiteWeight_;
  Square village_, grass_, undead_, white_, sea_;
  bool seaBeyondGrass_ = false;
  bool seaBeyondUndead_ = false;
  bool harbours_ = false;
};
