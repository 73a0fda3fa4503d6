/*
 * Turns a cell's offset into a ring and then into a tile kind. The constructor copies the
 * cumulative radii, the weights and a few flags; after that RingOf tests the squares from the
 * inside out, and Decide passes the ring it is given to that ring's own rule. The grass, undead
 * and white rules first look for the outer edge of their square and draw a weighted kind for the
 * remaining cells. Since the draws come from the caller's generator, the order in which cells are
 * decided is part of the result.
 */
#include "world/generation/LandTileRules.h"

#include "core/utils/Numeric.h"
#include "platform/engine/Random.h"
#include "world/generation/LandNames.h"
#include "world/generation/MapTypeHelper.h"

using KDR::DataModels::BaseModels::MapType;
using KDR::DataModels::BaseModels::RuntimeZoneType;
using platform::Vector2Int;

namespace {

struct BorderTiles {
  MapType left, right, up, down, upLeft, upRight, downLeft, downRight;

  // Expects components of -1, 0 or 1, with positive y as up. The caller must rule out (0, 0)
  // first, because it would come out as `right`. For example (-1, 1) gives upLeft.
  MapType For(Vector2Int d) const {
    if (d.y == 0) return d.x < 0 ? left : right;
    if (d.x == 0) return d.y > 0 ? up : down;
    if (d.y > 0) return d.x < 0 ? upLeft : upRight;
    return d.x < 0 ? downLeft : downRight;
  }
};

// These tables are filled by position, so their order must match the fields of BorderTiles. Each
// is named for the ring that owns the edge and for what lies beyond it.
constexpr BorderTiles kGrassTowardSea = {MapType::Grass_Border_L,  MapType::Grass_Border_R,  MapType::Grass_Border_U,
                                         MapType::Grass_Border_D,  MapType::Grass_Border_UL, MapType::Grass_Border_UR,
                                         MapType::Grass_Border_DL, MapType::Grass_Border_DR};
constexpr BorderTiles kGrassTowardUndead = {MapType::Undead_L,  MapType::Undead_R,  MapType::Undead_U,
                                            MapType::Undead_D,  MapType::Undead_UL, MapType::Undead_UR,
                                            MapType::Undead_DL, MapType::Undead_DR};
constexpr BorderTiles kUndeadTowardSea = {MapType::UD_Border_L0, MapType::UD_Border_R0, MapType::UD_Border_U0,
                                          MapType::UD_Border_D1, MapType::UD_Border_UL, MapType::UD_Border_UR,
                                          MapType::UD_Border_DL, MapType::UD_Border_DR};
constexpr BorderTiles kUndeadTowardWhite = {MapType::White_L,  MapType::White_R,  MapType::White_U,  MapType::White_D,
                                            MapType::White_UL, MapType::White_UR, MapType::White_DL, MapType::White_DR};
constexpr BorderTiles kWhiteTowardSea = {MapType::Border_L,  MapType::Border_R,  MapType::Border_U,
                                         MapType::Border_D,  MapType::Border_UL, MapType::Border_UR,
                                         MapType::Border_DL, MapType::Border_DR};

bool IsZero(Vector2Int v) { return v.x == 0 && v.y == 0; }

}  // namespace

// Both bounds are included: a radius of 3 holds -3..3, seven cells per axis. A negative radius
// holds nothing, and in 64 bits even the lowest 32-bit radius can be negated.
bool LandTileRules::Square::Holds(Vector2Int q) const {
  if (x == 0 || y == 0) return false;
  const int64_t qx = q.x, qy = q.y;
  return qx >= -x && qx <= x && qy >= -y && qy <= y;
}

// Everything needed later is copied here, so the configuration may be gone by the time cells are
// decided.
LandTileRules::LandTileRules(const ILandConfig& config)
    : landName_(config.LandName().str()),
      mainVillage_(config.ZoneMainVillage()),
      grassWeight_(config.ZoneGrass().TileWeight),
      undeadWeight_(config.ZoneUndead().TileWeight),
      whiteWeight_(config.ZoneSnow().TileWeight) {
  const auto square = [](Vector2Int r) { return Square{r.x, r.y}; };
  village_ = square(config.MainVillageTotalRadius());
  grass_ = square(config.GrassTotalRadius());
  undead_ = square(config.UndeadTotalRadius());
  white_ = square(config.WhiteTotalRadius());
  sea_ = square(config.SeaTotalRadius());
  const Vector2Int undeadSize = config.ZoneUndead().SizeRadius, whiteSize = config.ZoneSnow().SizeRadius;
  // Sea follows the grass directly when the undead and white sizes add up to zero on both axes;
  // this picks the grass ring's edge table and is also a condition for the quays.
  seaBeyondGrass_ =
      IsZero({KDR::Numeric::WrapAdd(undeadSize.x, whiteSize.x), KDR::Numeric::WrapAdd(undeadSize.y, whiteSize.y)});
  seaBeyondUndead_ = IsZero(whiteSize);
  harbours_ = landName_ == LandNames::SHIP_LAND_NAME;
}

// The squares are cumulative, so a village cell lies inside the grass square as well. Testing from
// the smallest outwards is what gives it to the village.
RuntimeZoneType LandTileRules::RingOf(Vector2Int q) const {
  if (village_.Holds(q)) return RuntimeZoneType::Village;
  if (grass_.Holds(q)) return RuntimeZoneType::Grass;
  if (undead_.Holds(q)) return RuntimeZoneType::Undead;
  if (white_.Holds(q)) return RuntimeZoneType::White;
  if (sea_.Holds(q)) return RuntimeZoneType::Sea;
  return RuntimeZoneType::None;
}

MapType LandTileRules::Decide(RuntimeZoneType ring, Vector2Int q, platform::RandomGenerator& random) const {
  switch (ring) {
    case RuntimeZoneType::Village: return DecideMainVillageTile(q, random);
    case RuntimeZoneType::Grass: return DecideGrassTile(q, random);
    case RuntimeZoneType::Undead: return DecideUndeadTile(q, random);
    case RuntimeZoneType::White: return DecideWhiteTile(q, random);
    case RuntimeZoneType::Sea: return DecideSeaile(q);
    default: return MapType::None;
  }
}

// With a radius of (10, 10), (10, 3) gives (1, 0), the corner (10, -10) gives (1, -1) and (4, 4)
// gives (0, 0). The axes are tested apart, so q must already be known to lie inside the square.
Vector2Int LandTileRules::BorderDirection(Vector2Int q, const Square& k) {
  const auto side = [](int64_t v, int64_t r) { return v == -r ? -1 : (v == r ? 1 : 0); };
  return {side(q.x, k.x), side(q.y, k.y)};
}

// The two rules apply to opposite land names, so at most one of them can draw for a cell. A cell
// outside the zone's own SizeRadius is refused by both and stays None.
MapType LandTileRules::DecideMainVillageTile(Vector2Int q, platform::RandomGenerator& random) const {
  MapType type = MapType::None;
  if (MapTypeHelper::IsMainVillage(landName_, q.x, q.y, mainVillage_, type, random)) return type;
  if (MapTypeHelper::IsNormalVillage(landName_, q.x, q.y, mainVillage_, type, random)) return type;
  return MapType::None;
}

MapType LandTileRules::DecideGrassTile(Vector2Int q, platform::RandomGenerator& random) const {
  // The quay test has to precede the plain edge test, which would claim the same cells. It covers
  // rows -2..2, and d.y == 0 keeps the corners as corners.
  const Vector2Int d = BorderDirection(q, grass_);
  // The ship land's quays: the middle of its left and right shores, where the ships lie.
  if (harbours_ && seaBeyondGrass_ && d.x != 0 && d.y == 0 && q.y >= -kHarbourHalfWidth && q.y <= kHarbourHalfWidth)
    return d.x < 0 ? MapType::Harbour_L : MapType::Harbour_R;
  if (!IsZero(d)) return (seaBeyondGrass_ ? kGrassTowardSea : kGrassTowardUndead).For(d);
  return MapTypeHelper::GetRandomTileByWeight_Fast(grassWeight_, RuntimeZoneType::Grass, random);
}

// Same steps as the grass ring without quays; a white ring of zero size means the edge faces the
// sea.
MapType LandTileRules::DecideUndeadTile(Vector2Int q, platform::RandomGenerator& random) const {
  const Vector2Int d = BorderDirection(q, undead_);
  if (!IsZero(d)) return (seaBeyondUndead_ ? kUndeadTowardSea : kUndeadTowardWhite).For(d);
  return MapTypeHelper::GetRandomTileByWeight_Fast(undeadWeight_, RuntimeZoneType::Undead, random);
}

MapType LandTileRules::DecideWhiteTile(Vector2Int q, platform::RandomGenerator& random) const {
  const Vector2Int d = BorderDirection(q, white_);
  // This ring has a single edge table, as the sea is the next square outwards.
  if (!IsZero(d)) return kWhiteTowardSea.For(d);
  return MapTypeHelper::GetRandomTileByWeight_Fast(whiteWeight_, RuntimeZoneType::White, random);
}

MapType LandTileRules::DecideSeaile(Vector2Int) const { return MapType::Sea; }
