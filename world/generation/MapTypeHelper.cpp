/*
 * Decides tile kinds for two layouts that share their helpers. The land rules take a ZoneConfig:
 * EdgeTile lays the wall, gates and openings of the village square, and a weighted roll fills its
 * inside with the kinds that KindsOf gives for the ring. The single-map rules take a MapConfig and
 * compare the cell with a frame or a zone, or compare a number supplied by the caller with rising
 * limits. The overloads without a generator argument and UndeadDraw use the shared
 * platform::Random, so their results depend on what was drawn before.
 */
#include "world/generation/MapTypeHelper.h"

#include <array>

#include "core/utils/Numeric.h"
#include "platform/engine/Random.h"
#include "world/generation/LandNames.h"
#include "world/generation/ZoneTileWeights.h"

using KDR::DataModels::BaseModels::MapConfig;
using KDR::DataModels::BaseModels::MapType;
using KDR::DataModels::BaseModels::RuntimeZoneType;
using KDR::DataModels::BaseModels::ZoneConfig;
using KDR::DataModels::BaseModels::ZoneTileWeight;

namespace {

using Kinds = std::array<MapType, 7>;

// The position in these tables is the position of the weight in TileByRoll, so the two orders must
// change together. Index 4, for example, is the tree weight and gives Tree, Undead_Tree,
// White_Tree or Village_Tree.
constexpr Kinds kPlainKinds = {MapType::None, MapType::Wheat,  MapType::Grass,        MapType::Rock,
                               MapType::Tree, MapType::Flower, MapType::Village_Floor};
constexpr Kinds kUndeadKinds = {MapType::None,         MapType::Undead_Wheat, MapType::Undead_Grass,
                                MapType::Undead_Rock,  MapType::Undead_Tree,  MapType::Undead_Flower,
                                MapType::Village_Floor};
constexpr Kinds kWhiteKinds = {
    MapType::None,       MapType::White_Wheat,  MapType::White_Grass,        MapType::White_Rock,
    MapType::White_Tree, MapType::White_Flower, MapType::White_Village_Floor};
// Differs from the plain kinds in its tree and flower alone.
constexpr Kinds kVillageKinds = {MapType::None,         MapType::Wheat,          MapType::Grass,        MapType::Rock,
                                 MapType::Village_Tree, MapType::Village_Flower, MapType::Village_Floor};

// The tables have static storage, so the returned reference stays valid. Grass and any ring
// without a case of its own get the plain kinds.
const Kinds& KindsOf(RuntimeZoneType areaType) {
  switch (areaType) {
    case RuntimeZoneType::Undead: return kUndeadKinds;
    case RuntimeZoneType::White: return kWhiteKinds;
    case RuntimeZoneType::Village: return kVillageKinds;
    default: return kPlainKinds;
  }
}

// The tiles of one walled square.
struct SquareTiles {
  MapType upRight, downRight, upLeft, downLeft, gate, right, left, up, down;
};

constexpr SquareTiles kMainVillageTiles = {
    MapType::Main_Village_Border_UR, MapType::Main_Village_Border_DR, MapType::Main_Village_Border_UL,
    MapType::Main_Village_Border_DL, MapType::Main_Village_Gate,      MapType::Main_Village_Border_R,
    MapType::Main_Village_Border_L,  MapType::Main_Village_Border_U,  MapType::Main_Village_Border_D};
constexpr SquareTiles kNormalVillageTiles = {
    MapType::Village_Border_UR, MapType::Village_Border_DR, MapType::Village_Border_UL,
    MapType::Village_Border_DL, MapType::Village_Gate,      MapType::Village_Border_R,
    MapType::Village_Border_L,  MapType::Village_Border_U,  MapType::Village_Border_D};

// A side of the square at side offset `i`: a three-cell opening framed by two gates, else the wall.
MapType SideTile(int32_t i, MapType gate, MapType wall) {
  // From i = -4 to 4 a side reads wall, wall, gate, floor, floor, floor, gate, wall, wall.
  if (i == -2 || i == 2) return gate;
  if (i >= -1 && i <= 1) return MapType::Village_Floor;
  return wall;
}

// The edge tile of the square of half-size s at (x, y), or None for an interior cell. Columns are
// tested before rows, so they hold the corners. In 64 bits, so a configured MinValue negates.
MapType EdgeTile(int64_t sx, int64_t sy, int64_t x, int64_t y, const SquareTiles& t, bool& edge) {
  // Set up front and cleared only when no edge matched. With a half-size of 5, (5, 5) is the upper
  // right corner, (5, -2) a gate, (5, 0) floor, (3, 5) upper wall and (3, 3) interior.
  edge = true;
  if (x == sx || x == -sx) {
    const bool right = x == sx;
    // Corners come before SideTile, which knows nothing of the square's size. At a half-size of 2
    // the corner cells fall on the gate positions, and the corner tile wins.
    if (y == sy) return right ? t.upRight : t.upLeft;
    if (y == -sy) return right ? t.downRight : t.downLeft;
    return SideTile(static_cast<int32_t>(y), t.gate, right ? t.right : t.left);
  }
  if (y == sy) return SideTile(static_cast<int32_t>(x), t.gate, t.up);
  if (y == -sy) return SideTile(static_cast<int32_t>(x), t.gate, t.down);
  edge = false;
  return MapType::None;
}

// Shared by both village rules. A cell is refused when the rule does not apply to the land, when a
// half-size is zero or when it lies outside the square; mapType was reset first, so a refusal
// leaves None and draws nothing.
bool VillageSquare(bool applies, int32_t x, int32_t y, const ZoneConfig& zone, const SquareTiles& tiles,
                   MapType& mapType, platform::RandomGenerator& random) {
  mapType = MapType::None;
  const int64_t sx = zone.SizeRadius.x, sy = zone.SizeRadius.y;
  if (!applies || sx == 0 || sy == 0 || x < -sx || x > sx || y < -sy || y > sy) return false;
  bool edge = false;
  mapType = EdgeTile(sx, sy, x, y, tiles, edge);
  // The roll may itself give None. The function still returns true then, meaning the cell is
  // decided and empty, so callers must test the return value and not the kind.
  if (!edge) mapType = MapTypeHelper::GetRandomTileByWeight_Fast(zone.TileWeight, RuntimeZoneType::Village, random);
  return true;
}

// Filled by position, in an order that differs from SquareTiles; `beyond` comes last.
struct FrameTiles {
  MapType upRight, downRight, right, upLeft, downLeft, left, up, down, beyond;
};

// The square frame at distance h on each axis; cells of its rows and columns beyond the corners take
// `beyond`. False off the frame.
bool FrameTile(int64_t hx, int64_t hy, int64_t x, int64_t y, const FrameTiles& t, MapType& mapType) {
  mapType = MapType::None;
  // With h = (5, 5), (5, 5) is the upper right corner and (5, 2) the right edge, while (5, 8) lies
  // on the same column past the corner and takes `beyond`.
  if (x == hx || x == -hx) {
    const bool right = x == hx;
    if (y == hy)
      mapType = right ? t.upRight : t.upLeft;
    else if (y == -hy)
      mapType = right ? t.downRight : t.downLeft;
    else if (y < hy && y > -hy)
      mapType = right ? t.right : t.left;
    else
      mapType = t.beyond;
    return true;
  }
  // Cells on the two columns have already returned, so x is either strictly between the corners or
  // past them, as at (8, 5).
  if (y == hy || y == -hy) {
    mapType = (x < hx && x > -hx) ? (y == hy ? t.up : t.down) : t.beyond;
    return true;
  }
  return false;
}

// Half the map less the padding on each axis, with the halves truncated: a size of 101 and a
// padding of 10 give 40. The subtraction wraps, so extreme settings cause no signed overflow.
platform::Vector2Int SeaFrame(const MapConfig& c) {
  return {KDR::Numeric::WrapSub(c.sizeX / 2, c.seaPading), KDR::Numeric::WrapSub(c.sizeY / 2, c.seaPading)};
}

// The limits are cumulative over 10000 values: 5% tree, 5% flower, 65% None, 14% grass, 7% wheat
// and 4% rock. Each call takes one number from the shared generator.
MapType UndeadDraw() {
  const int32_t r = platform::Random::Range(0, 10000);
  if (r < 500) return MapType::Undead_Tree;
  if (r < 1000) return MapType::Undead_Flower;
  if (r < 7500) return MapType::None;
  if (r < 8900) return MapType::Undead_Grass;
  if (r < 9600) return MapType::Undead_Wheat;
  return MapType::Undead_Rock;
}

// `size` is the full width, so the corners sit at plus and minus size / 2: 10 and -10 for a size
// of 21. They are tested before the gates for the same reason as in EdgeTile.
MapType VillageColumn(int32_t j, int32_t size, MapType upCorner, MapType downCorner, MapType gate, MapType wall) {
  if (j == size / 2) return upCorner;
  if (j == -(size / 2)) return downCorner;
  return SideTile(j, gate, wall);
}

}  // namespace

MapType MapTypeHelper::WeightKind(int index, RuntimeZoneType areaType) {
  // The guard keeps a bad index from reading outside the seven entries.
  if (index < 0 || index >= 7) return MapType::None;
  return KindsOf(areaType)[static_cast<std::size_t>(index)];
}

MapType MapTypeHelper::TileByRoll(const ZoneTileWeight& weight, RuntimeZoneType areaType, int32_t r) {
  const std::array<int32_t, 7> weights = {weight.noneWeight, weight.wheatWeight,  weight.grassWeight, weight.rockWeight,
                                          weight.treeWeight, weight.flowerWeight, weight.floorWeight};
  const Kinds& kinds = KindsOf(areaType);
  // Each weight owns the stretch of rolls just below its running sum. With none 50, wheat 30 and
  // grass 20, rolls 0..49 give None, 50..79 wheat and 80..99 grass, and 100 passes every sum. A
  // zero weight leaves the sum unchanged and is not picked.
  int32_t sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum = KDR::Numeric::WrapAdd(sum, weights[i]);
    if (sum > r) return kinds[i];
  }
  return MapType::None;
}

MapType MapTypeHelper::GetRandomTileByWeight_Fast(const ZoneTileWeight& weight, RuntimeZoneType areaType,
                                                  platform::RandomGenerator& random) {
  const int32_t full = ZoneTileWeights::FullWeight(weight);
  if (full == 0) return MapType::None;
  // The upper bound is left out of the range, hence the added 1. At a full weight of 100 there are
  // 101 possible rolls, so a wheat weight of 30 means 30 in 101, and None gains the one extra
  // roll.
  return TileByRoll(weight, areaType, random.Range(0, KDR::Numeric::WrapAdd(full, 1)));
}

// Takes its draw from the shared generator, so it advances the sequence for every other user of
// that generator.
MapType MapTypeHelper::GetRandomTileByWeight_Fast(const ZoneTileWeight& weight, RuntimeZoneType areaType) {
  return GetRandomTileByWeight_Fast(weight, areaType, platform::Random::Generator());
}

bool MapTypeHelper::IsMainVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                                  MapType& mapType, platform::RandomGenerator& random) {
  // The name test is the exact opposite of the one in IsNormalVillage, so a caller may try both
  // rules in turn and at most one will answer true.
  return VillageSquare(landName == LandNames::CENTER_LAND_NAME, x, y, areaConfig, kMainVillageTiles, mapType, random);
}

bool MapTypeHelper::IsNormalVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                                    MapType& mapType, platform::RandomGenerator& random) {
  return VillageSquare(landName != LandNames::CENTER_LAND_NAME, x, y, areaConfig, kNormalVillageTiles, mapType, random);
}

bool MapTypeHelper::IsMainVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                                  MapType& mapType) {
  return IsMainVillage(landName, x, y, areaConfig, mapType, platform::Random::Generator());
}

bool MapTypeHelper::IsNormalVillage(std::string_view landName, int32_t x, int32_t y, const ZoneConfig& areaConfig,
                                    MapType& mapType) {
  return IsNormalVillage(landName, x, y, areaConfig, mapType, platform::Random::Generator());
}

// ---- the single-map layout

bool MapTypeHelper::IsSea(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t) {
  // Strictly outside the frame: with a frame at 40, x = 41 is sea, while x = 40 is left to the
  // border rules. Widening to 64 bits makes the negations below free of overflow.
  const platform::Vector2Int h = SeaFrame(mapConfig);
  const int64_t hx = h.x, hy = h.y;
  return x > hx || x < -hx || y > hy || y < -hy;
}

bool MapTypeHelper::IsSeaBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t, MapType& mapType) {
  const platform::Vector2Int h = SeaFrame(mapConfig);
  // The last entry makes the frame's lines run on as sea past its corners.
  static constexpr FrameTiles kTiles = {MapType::Border_UR, MapType::Border_DR, MapType::Border_R,
                                        MapType::Border_UL, MapType::Border_DL, MapType::Border_L,
                                        MapType::Border_U,  MapType::Border_D,  MapType::Sea};
  return FrameTile(h.x, h.y, x, y, kTiles, mapType);
}

// Uses the very frame of IsSeaBorder and IsUndeathBorder. All three accept the same cells and
// differ in their tiles, so the one asked first decides.
bool MapTypeHelper::IsGrassBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t, MapType& mapType) {
  const platform::Vector2Int h = SeaFrame(mapConfig);
  static constexpr FrameTiles kTiles = {MapType::Grass_Border_UR, MapType::Grass_Border_DR, MapType::Grass_Border_R,
                                        MapType::Grass_Border_UL, MapType::Grass_Border_DL, MapType::Grass_Border_L,
                                        MapType::Grass_Border_U,  MapType::Grass_Border_D,  MapType::Sea};
  return FrameTile(h.x, h.y, x, y, kTiles, mapType);
}

bool MapTypeHelper::IsUndeathBorder(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t, MapType& mapType) {
  const platform::Vector2Int h = SeaFrame(mapConfig);
  static constexpr FrameTiles kTiles = {MapType::UD_Border_UR, MapType::UD_Border_DR, MapType::UD_Border_R0,
                                        MapType::UD_Border_UL, MapType::UD_Border_DL, MapType::UD_Border_L0,
                                        MapType::UD_Border_U0, MapType::UD_Border_D1, MapType::Sea};
  return FrameTile(h.x, h.y, x, y, kTiles, mapType);
}

bool MapTypeHelper::IsMainVillage(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t n, MapType& mapType) {
  mapType = MapType::None;
  // villageSize is a full width, unlike the SizeRadius of the land rules: 21 gives cells -10..10.
  const int64_t v = mapConfig.villageSize / 2;
  if (x < -v || x > v || y < -v || y > v) return false;
  bool edge = false;
  mapType = EdgeTile(v, v, x, y, kMainVillageTiles, edge);
  // The inside is chosen by the caller's n, so this overload draws nothing and the same n gives
  // the same kind.
  if (!edge) mapType = GetMapTypeMainVillageElement(n, mapConfig);
  return true;
}

// The points are cumulative limits and should rise from tree to floor, flower, element, grass and
// wheat; one that does not exceed its predecessor leaves its kind no values. With 100, 300, 400,
// 7000, 8000 and 9000, n = 250 is floor, 5000 is None and 7500 is grass.
MapType MapTypeHelper::GetMapTypeMainVillageElement(int32_t n, const MapConfig& c) {
  if (n < c.elementPoint) {
    if (n < c.treePoint) return MapType::Village_Tree;
    if (n < c.floorPoint) return MapType::Village_Floor;
    if (n < c.flowerPoint) return MapType::Village_Flower;
    return MapType::None;
  }
  if (n < c.grassTilePoint) return MapType::Grass;
  if (n < c.wheatTilePoint) return MapType::Wheat;
  return MapType::Rock;
}

// The helpers that take i alone do not know the size and give no corners: an i of 5 is wall
// however long the side is.
MapType MapTypeHelper::GetMapTypeMainVillageD(int32_t i) {
  return SideTile(i, MapType::Main_Village_Gate, MapType::Main_Village_Border_U);
}
MapType MapTypeHelper::GetMaptypeMainVillageU(int32_t i) {
  return SideTile(i, MapType::Main_Village_Gate, MapType::Main_Village_Border_D);
}
// The column helpers take the full village width, not its half, and do place the corners.
MapType MapTypeHelper::GetMapTypeMainVillageL(int32_t j, int32_t size) {
  return VillageColumn(j, size, MapType::Main_Village_Border_UL, MapType::Main_Village_Border_DL,
                       MapType::Main_Village_Gate, MapType::Main_Village_Border_L);
}
MapType MapTypeHelper::GetMapTypeMainVillageR(int32_t j, int32_t size) {
  return VillageColumn(j, size, MapType::Main_Village_Border_UR, MapType::Main_Village_Border_DR,
                       MapType::Main_Village_Gate, MapType::Main_Village_Border_R);
}
MapType MapTypeHelper::GetMapTypeNormalVillageD(int32_t i) {
  return SideTile(i, MapType::Village_Gate, MapType::Village_Border_U);
}
MapType MapTypeHelper::GetMaptypeNormalVillageU(int32_t i) {
  return SideTile(i, MapType::Village_Gate, MapType::Village_Border_D);
}
// Same layout as the main village's columns, with the normal village's tiles.
MapType MapTypeHelper::GetMapTypeNormalVillageL(int32_t j, int32_t size) {
  return VillageColumn(j, size, MapType::Village_Border_UL, MapType::Village_Border_DL, MapType::Village_Gate,
                       MapType::Village_Border_L);
}
MapType MapTypeHelper::GetMapTypeNormalVillageR(int32_t j, int32_t size) {
  return VillageColumn(j, size, MapType::Village_Border_UR, MapType::Village_Border_DR, MapType::Village_Gate,
                       MapType::Village_Border_R);
}

// The fire craft limit is tested first and so eats into the ranges after it. At 50, n of 0..49 is
// FireCraft, 50..299 tree, 300..999 flower, 1000..7499 None, 7500..8899 grass, 8900..9599 wheat
// and the rest rock.
MapType MapTypeHelper::GetMapTypeOther(int32_t n, const MapConfig& c) {
  if (n < c.safeZoneFireCraftPoint) return MapType::FireCraft;
  if (n < 7500) {
    if (n < 300) return MapType::Tree;
    if (n < 1000) return MapType::Flower;
    return MapType::None;
  }
  if (n < 8900) return MapType::Grass;
  if (n < 9600) return MapType::Wheat;
  return MapType::Rock;
}

bool MapTypeHelper::IsUndeathZone(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t, MapType& mapType) {
  const int64_t u = mapConfig.undeadSize;
  // The frame lies one cell outside the inner square. With undeadSize 20, (20, 5) is refused, (21,
  // 0) is the right edge and (30, 0) is drawn.
  const int32_t a = KDR::Numeric::WrapAdd(mapConfig.undeadSize, 1);
  static constexpr FrameTiles kTiles = {MapType::Undead_UR, MapType::Undead_DR, MapType::Undead_R,
                                        MapType::Undead_UL, MapType::Undead_DL, MapType::Undead_L,
                                        MapType::Undead_U,  MapType::Undead_D,  MapType::None};
  // Must run before the range test: frame cells are outside the inner square too and would
  // otherwise get a random kind. Cells such as (21, 30), on a frame line past the corner, return
  // true with None and use no draw.
  if (FrameTile(a, a, x, y, kTiles, mapType)) return true;
  if (x >= -u && x <= u && y >= -u && y <= u) return false;
  mapType = UndeadDraw();
  return true;
}

// The same outside area as IsUndeathZone but without a frame, so at undeadSize 20 the cells at 21
// are drawn like the rest.
bool MapTypeHelper::IsUndeathLand(int32_t x, int32_t y, const MapConfig& mapConfig, int32_t, MapType& mapType) {
  mapType = MapType::None;
  const int64_t u = mapConfig.undeadSize;
  // The bounds belong to the inner square, so a cell at exactly undeadSize is refused and mapType
  // stays None.
  if (!(x < -u || x > u || y < -u || y > u)) return false;
  mapType = UndeadDraw();
  return true;
}
