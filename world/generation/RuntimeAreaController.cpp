/*
 * Holds the rules and shape of one area, answers geometric questions about it, and carries out its
 * spawn action. The setters return the area so that calls can be chained, and those that move the
 * shape used by the land's lookups report it to the land. The spawn action has two halves:
 * ApplyToTiles changes tiles only, and InitInWorld registers villages and shows or spawns objects.
 * Tiles come first, and the halves can run apart, because a land's tiles may be shared between
 * worlds while registration and display belong to each one.
 */
#include "world/generation/RuntimeAreaController.h"

#include <cmath>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "core/utils/Numeric.h"
#include "data/records/MapRecords.h"
#include "data/records/RectShape_New.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldView.h"
#include "world/generation/RuntimeLandData.h"
#include "world/generation/WorldHelper.h"

using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::MapType;
using KDR::DataModels::BaseModels::VillageBuilding;
using KDR::DataModels::BaseModels::VillageData;
using KDR::Numeric::WrapAdd;
using KDR::Scene::VectorExtensions::ToVector2Int;
using platform::Vector2;
using platform::Vector2Int;

namespace {

// The engine's min and max: the first operand unless the second is strictly smaller (larger).
float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

float Sqr(float v) { return v * v; }

// Wraps at the 32-bit limit instead of overflowing; EditMapData then decides whether the cell
// belongs to the land.
Vector2Int CellAt(Vector2Int c, int32_t dx, int32_t dy) { return {WrapAdd(c.x, dx), WrapAdd(c.y, dy)}; }

// One Liang-Barsky step; false rejects the segment.
bool Clip(float p, float q, float& t0, float& t1) {
  // The segment runs parallel to this edge, so dividing by p would be meaningless. It survives
  // only if its start is on the inner side.
  if (std::fabs(p) < 1e-12f) return q >= 0;
  const float r = q / p;
  // A negative p means the segment enters through this edge, which raises t0; a positive p means
  // it leaves, which lowers t1. Moving from x = 0 to 10 against a low edge at 4 gives p = -10, q =
  // -4 and r = 0.4, so the inside part starts at 40% of the move.
  if (p < 0) {
    if (r > t1) return false;
    if (r > t0) t0 = r;
  } else {
    if (r < t0) return false;
    if (r < t1) t1 = r;
  }
  return true;
}

// Both village kinds share one layout in FrameTile and differ only in the tiles listed here, in
// this member order.
struct VillageTiles {
  MapType upLeft, upRight, downLeft, downRight, gate, floor, left, right, down, up;
};

constexpr VillageTiles kOrcVillage = {
    MapType::Village_Border_UL, MapType::Village_Border_UR, MapType::Village_Border_DL, MapType::Village_Border_DR,
    MapType::Village_Gate,      MapType::Village_Floor,     MapType::Village_Border_L,  MapType::Village_Border_R,
    MapType::Village_Border_D,  MapType::Village_Border_U};
constexpr VillageTiles kWhiteVillage = {MapType::White_Village_Border_UL, MapType::White_Village_Border_UR,
                                        MapType::White_Village_Border_DL, MapType::White_Village_Border_DR,
                                        MapType::White_Village_Gate,      MapType::White_Village_Floor,
                                        MapType::White_Village_Border_L,  MapType::White_Village_Border_R,
                                        MapType::White_Village_Border_D,  MapType::White_Village_Border_U};

// Cells from the centre to the wall, so the frame spans -9 to 9, which is 19 cells a side.
constexpr int32_t kVillageHalf = 9;

// The wall tile of the village frame at (dx, dy), or None for an interior cell.
MapType FrameTile(int32_t dx, int32_t dy, const VillageTiles& t) {
  const bool left = dx == -kVillageHalf, right = dx == kVillageHalf;
  const bool down = dy == -kVillageHalf, up = dy == kVillageHalf;
  // Corners are settled first, since a corner cell also satisfies two of the side tests below.
  if (left && up) return t.upLeft;
  if (right && up) return t.upRight;
  if (left && down) return t.downLeft;
  if (right && down) return t.downRight;
  if (!left && !right && !up && !down) return MapType::None;
  // Distance along the wall from its middle. Each side has a three-cell floor opening with a gate
  // tile at either end: on the left wall dy = 0 gives floor, dy = 2 gives gate and dy = 5 gives
  // the plain left wall.
  const int32_t sideOffset = (left || right) ? dy : dx;
  if (sideOffset == -2 || sideOffset == 2) return t.gate;
  if (sideOffset >= -1 && sideOffset <= 1) return t.floor;
  if (left) return t.left;
  if (right) return t.right;
  return down ? t.down : t.up;
}

}  // namespace

std::shared_ptr<RuntimeAreaController> RuntimeAreaController::Create() {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<RuntimeAreaController>(new RuntimeAreaController());
}

std::shared_ptr<RuntimeAreaController> RuntimeAreaController::CopyOf(const RuntimeAreaController& area) {
  auto copy = std::shared_ptr<RuntimeAreaController>(new RuntimeAreaController(area));
  // The copy constructor also copied the back reference. Clearing it keeps the copy from reporting
  // shape changes to a land that does not hold it.
  copy->landData = nullptr;
  return copy;
}

RuntimeAreaController& RuntimeAreaController::SetId(platform::Str value) {
  id = std::move(value);
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetLandData(RuntimeLandData* value) {
  landData = value;
  // Runs after the assignment, so the new land is told. The former land is not; RuntimeLandData
  // marks its own index when it drops an area.
  ShapeChanged();
  return *this;
}

void RuntimeAreaController::ShapeChanged() const {
  if (landData) landData->OnAreaShapeChanged();
}
RuntimeAreaController& RuntimeAreaController::SetPosition(Vector2 value) {
  // An equal value sends no notice. The notice goes out before the field is written, so a handler
  // that read the shape during the call would still see the old one.
  if (!(value == center)) ShapeChanged();
  center = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetRadius(Vector2 value) {
  if (!(value == radius)) ShapeChanged();
  radius = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetType(RuntimeAreaType value) {
  type = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetPriority(int32_t value) {
  priority = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetPassable(bool value) {
  passable = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetActive(bool value) {
  active = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetGoldLostRate(float value) {
  goldLostRate = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetEquipmentLostAmount(int32_t value) {
  equipmentLostAmount = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetCombatZoneType(CombatZoneType value) {
  combatZoneType = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetLostTrophy(bool value) {
  lostTrophy = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetIsCircle(bool value) {
  // Needs no shape notice: the box the land indexes is a square around the larger radius, which
  // holds either shape.
  isCircle = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetSpawnAction(SpawnAction value) {
  spawnAction = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetClampOutsideOffset(Vector2 value) {
  if (!(value == clampOutsideOffset)) ShapeChanged();
  clampOutsideOffset = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetClampInsideOffset(Vector2 value) {
  // Needs no shape notice either, because the land's index box is built from the centre, the
  // radius and the outside inset only.
  clampInsideOffset = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetOnEnterAssignTeamType(AssignTeamType value) {
  onEnterAssignTeamType = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetOnExitAssignTeamType(AssignTeamType value) {
  onExitAssignTeamType = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetIgnoreAuto(bool value) {
  ignoreAuto = value;
  return *this;
}
RuntimeAreaController& RuntimeAreaController::SetIdGenerated(bool value) {
  idGenerated_ = value;
  return *this;
}

// ---- geometry

float RuntimeAreaController::EffectiveRadius(Vector2 o) const {
  // Radius (5, 3) with offset (1, 0.5) gives 3 - 1 = 2. A negative offset enlarges the circle only
  // when both components are negative, since the larger one counts.
  return Max(0.0f, Min(radius.x, radius.y) - Max(o.x, o.y));
}

bool RuntimeAreaController::IsInside(Vector2 p, Vector2 o) const {
  // Comparing squares avoids a square root. An effective radius of 0 still contains the exact
  // centre.
  if (isCircle) return Sqr(p.x - center.x) + Sqr(p.y - center.y) <= Sqr(EffectiveRadius(o));
  // The inset moves each pair of edges towards the centre; once it exceeds the radius on an axis,
  // no point satisfies both comparisons.
  return center.x - radius.x + o.x <= p.x && p.x <= center.x + radius.x - o.x && center.y - radius.y + o.y <= p.y &&
         p.y <= center.y + radius.y - o.y;
}

Vector2 RuntimeAreaController::ClampInside(Vector2 p) const {
  const Vector2 o = clampInsideOffset;
  if (isCircle) {
    const float r = EffectiveRadius(o);
    const Vector2 d = p - center;
    // Only a point beyond the radius is moved, along its own direction from the centre; a point
    // already inside is returned bit for bit.
    if (d.magnitude() > r) return center + d.normalized() * r;
    return p;
  }
  const auto clamp = [](float v, float low, float high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
  };
  return {clamp(p.x, center.x - radius.x + o.x, center.x + radius.x - o.x),
          clamp(p.y, center.y - radius.y + o.y, center.y + radius.y - o.y)};
}

Vector2 RuntimeAreaController::ClampOutside(Vector2 p) const {
  const Vector2 o = clampOutsideOffset;
  // Uses the same inset as the push below, so a point outside the inset shape is never moved.
  if (!IsInside(p, o)) return p;
  if (isCircle) {
    Vector2 d = p - center;
    // A point at the centre has no direction to be pushed in, so it goes towards positive x.
    if (d.sqrMagnitude() < 1e-10f) d = {1, 0};
    return center + d.normalized() * EffectiveRadius(o);
  }
  const float left = center.x - radius.x + o.x, right = center.x + radius.x - o.x;
  const float bottom = center.y - radius.y + o.y, top = center.y + radius.y - o.y;
  // Distances to the four edges; the point moves straight to the nearest. With edges at 0 and 10
  // on both axes, (2, 5) has distances 2, 8, 5 and 5 and becomes (0, 5).
  const float toLeft = p.x - left, toRight = right - p.x, toBottom = p.y - bottom, toTop = top - p.y;
  // Ties go left, right, bottom, top.
  if (toLeft <= toRight && toLeft <= toBottom && toLeft <= toTop) return {left, p.y};
  if (toRight <= toBottom && toRight <= toTop) return {right, p.y};
  if (toBottom <= toTop) return {p.x, bottom};
  return {p.x, top};
}

bool RuntimeAreaController::IsPathBlocked(Vector2 a, Vector2 b) const {
  const float reach = Max(0.0f, radius.x);
  // A move no longer than about 1e-6 is tested as a single point, which also keeps the division by
  // Dot(d, d) below away from zero.
  if (Sqr(a.x - b.x) + Sqr(a.y - b.y) <= 1e-12f) {
    if (isCircle) return (a - center).sqrMagnitude() <= Sqr(reach);
    return std::fabs(a.x - center.x) <= radius.x && std::fabs(a.y - center.y) <= radius.y;
  }
  const Vector2 d = b - a;
  if (isCircle) {
    // Projects the centre onto the line through a and b. For a = (0, 0), b = (10, 0) and centre
    // (4, 3), t = 40 / 100 = 0.4, the nearest point is (4, 0) and its distance is 3.
    float t = Vector2::Dot(center - a, d) / Vector2::Dot(d, d);
    // Keeps the nearest point on the segment: a projection past either end becomes that end.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (a + d * t - center).sqrMagnitude() <= Sqr(reach);
  }
  const Vector2 lo = center - radius, hi = center + radius;
  // The part of the move still inside, as fractions of it. Each of the four edges can only narrow
  // this window, and an empty window means the move misses the rectangle.
  float t0 = 0, t1 = 1;
  if (!Clip(-d.x, a.x - lo.x, t0, t1) || !Clip(d.x, hi.x - a.x, t0, t1)) return false;
  if (!Clip(-d.y, a.y - lo.y, t0, t1) || !Clip(d.y, hi.y - a.y, t0, t1)) return false;
  return t0 <= t1 && t0 <= 1 && t1 >= 0;
}

// ---- spawn actions

void RuntimeAreaController::ClearBoundingRectangle() const {
  if (!landData || !landData->IsGenerated()) return;
  // The radius is a half-extent, so the full size is twice that.
  const RectShape_New bounds(center, radius * 2.0f);
  const Vector2Int lo = ToVector2Int(bounds.MinPos()), hi = ToVector2Int(bounds.MaxPos());
  // Only the land's own cells hold tiles, so the rest of the rectangle is skipped outright.
  const Vector2Int landLo = landData->MinCell(), landHi = landData->MaxCell();
  // The rectangle's upper corner is exclusive but MaxCell is inclusive, hence the + 1, taken in 64
  // bits so it cannot overflow. Rows 3 to 8 on a land ending at row 6 give y1 = min(8, 7) = 7, so
  // rows 3 to 6 are cleared.
  const int64_t y0 = std::max<int64_t>(lo.y, landLo.y), y1 = std::min<int64_t>(hi.y, int64_t{landHi.y} + 1);
  const int64_t x0 = std::max<int64_t>(lo.x, landLo.x), x1 = std::min<int64_t>(hi.x, int64_t{landHi.x} + 1);
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x)
      if (auto* tile = landData->EditMapData({static_cast<int32_t>(x), static_cast<int32_t>(y)}))
        tile->SetMapType(MapType::None);
}

void RuntimeAreaController::LayOutVillage(bool orc) const {
  if (!landData) return;
  const Vector2Int c = ToVector2Int(center);
  const VillageTiles& tiles = orc ? kOrcVillage : kWhiteVillage;
  // ApplyToTiles does not clear the rectangle for a white village, so the centre cell is emptied
  // here; other interior cells lose only their White_Tree tiles.
  if (!orc)
    if (auto* tile = landData->EditMapData(c)) tile->SetMapType(MapType::None);
  for (int32_t dx = -kVillageHalf; dx <= kVillageHalf; ++dx) {
    for (int32_t dy = -kVillageHalf; dy <= kVillageHalf; ++dy) {
      const Vector2Int cell = CellAt(c, dx, dy);
      auto* tile = landData->EditMapData(cell);
      if (!tile) continue;  // a village near the land's edge keeps to the land's cells
      const MapType wall = FrameTile(dx, dy, tiles);
      // A frame cell is overwritten whatever it held, while an interior cell is judged by its
      // present kind.
      if (wall != MapType::None) {
        tile->SetMapType(wall);
        continue;
      }
      const MapType kind = tile->GetMapType();
      if (orc) {
        if (kind == MapType::Undead_Wheat || kind == MapType::Undead_Rock || kind == MapType::Undead_Grass)
          landData->AddOrcVillageBreakbaleTile(cell);
        else if (kind == MapType::Undead_Tree)
          tile->SetMapType(MapType::None);
      } else if (kind == MapType::White_Tree) {
        tile->SetMapType(MapType::None);
      }
    }
  }
}

void RuntimeAreaController::RegisterOrcVillage() const {
  if (!landData) return;
  const Vector2Int c = ToVector2Int(center);
  // The centre cell's text serves as the id of both the village and its building, so each side
  // that registers the village arrives at the same ids without exchanging them.
  const std::string text = WorldHelper::ConvertPosition(c);
  auto village = std::make_shared<VillageData>();
  village->id = text;
  village->centerPosX = c.x;
  village->centerPosY = c.y;
  auto building = std::make_shared<VillageBuilding>();
  building->id = text;
  building->posX = c.x;
  building->posY = c.y;
  building->villageId = village->id;
  village->AddBuilding(std::move(building), true);
  landData->AddOrcVillage(c, std::move(village));
}

void RuntimeAreaController::RegisterWhiteVillage() const {
  if (!landData) return;
  const Vector2Int c = ToVector2Int(center);
  auto village = std::make_shared<VillageData>();
  village->id = WorldHelper::ConvertPosition(c);
  village->centerPosX = c.x;
  village->centerPosY = c.y;
  landData->AddWhiteVillage(c, std::move(village));
}

// For an area made on its own. Land generation calls the halves separately, since tiles taken from
// a shared land already carry the result of ApplyToTiles.
void RuntimeAreaController::Init(bool isClient) {
  ApplyToTiles();
  InitInWorld(isClient);
}

void RuntimeAreaController::ApplyToTiles() const {
  switch (spawnAction) {
    case SpawnAction::CLEAR_TILES:
    case SpawnAction::JAIL:
    case SpawnAction::HEALING_POOL:
    case SpawnAction::BEGINNER_HEALING_POOL: ClearBoundingRectangle(); break;
    case SpawnAction::ORC_VILLAGE:
      // Clearing must come before the layout, or it would erase the frame just laid.
      ClearBoundingRectangle();
      LayOutVillage(true);
      break;
    case SpawnAction::WHITE_VILLAGE: LayOutVillage(false); break;
    case SpawnAction::FIRE_CRAFT:
      if (landData) {
        const Vector2Int cell(KDR::Numeric::ToInt32(center.x), KDR::Numeric::ToInt32(center.y));
        if (auto* tile = landData->EditMapData(cell)) tile->SetMapType(MapType::FireCraft);
      }
      break;
    default: break;  // NONE, and a number naming no action, lay nothing
  }
}

void RuntimeAreaController::InitInWorld(bool isClient) {
  // May be null, so each use checks it; the villages are registered in the land either way.
  IWorldView* view = platform::Service<IWorldView>::Get();
  const platform::Vector3 spawnAt(center.x, center.y, 0);
  // Does nothing on a client, which lets the cases below call it without testing the side
  // themselves.
  const auto spawn = [&](std::string_view templateName) {
    if (!isClient && view) view->SpawnNetworkObject(templateName, spawnAt);
  };
  switch (spawnAction) {
    case SpawnAction::ORC_VILLAGE:
      RegisterOrcVillage();
      if (isClient && view) view->ShowOrcVillage(ToVector2Int(center));
      break;
    case SpawnAction::WHITE_VILLAGE:
      if (isClient) {
        if (view) view->ShowWhiteVillage(ToVector2Int(center));
      } else {
        BattleManagerLog::Log(GameLogType::Debug,
                              "Create Barbarian Village " + WorldHelper::ConvertPosition(ToVector2Int(center)));
        spawn("WhiteVillage");
      }
      // Outside the branch because both sides need the village in their land data.
      RegisterWhiteVillage();
      break;
    case SpawnAction::FIRE_CRAFT:
      if (isClient && view) view->ShowFireCraft(center);
      spawn("FireCraft");
      break;
    case SpawnAction::JAIL:
      if (!isClient) {
        BattleManagerLog::Log(GameLogType::GameInit, " WorldManager - RuntimeAreaController: Start Create Arena jail");
        spawn("Jail");
      }
      break;
    case SpawnAction::HEALING_POOL: spawn("VillageTotem"); break;
    case SpawnAction::BEGINNER_HEALING_POOL:
      if (isClient && view) view->PlaceMapObject("BeginerLandVillageTotemPrefab", center, 0);
      spawn("BeginnerLandVillageTotem");
      break;
    default: break;  // NONE and CLEAR_TILES show nothing; a number naming no action does nothing
  }
}
