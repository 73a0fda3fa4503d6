#include "world/generation/LandAreaGenerator.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/scene/CollectionsExtension.h"
#include "core/scene/VectorExtensions.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/records/RectShape_New.h"
#include "world/generation/RuntimeLandData.h"

using KDR::DataModels::BaseModels::LandAreaConfigStruct;
using KDR::DataModels::BaseModels::RuntimeAreaType;
using KDR::DataModels::BaseModels::ZoneConfig;
using KDR::Numeric::WrapAdd;
using KDR::Scene::VectorExtensions::ToVector2;
using KDR::Scene::VectorExtensions::ToVector2Int;
using platform::Vector2;
using platform::Vector2Int;

namespace {

using SpawnMode = LandAreaConfigStruct::SpawnMode;
using SpawnAction = LandAreaConfigStruct::SpawnAction;

struct Entry {
  RectShape_New rectangle;
  bool replaceable = false;
  int32_t minimumDistance = 0;
  bool active = true;
  const LandAreaConfigStruct* rule = nullptr;  // the land's configuration outlives the run
};

// The values x = from, from + 1, ... (float steps) while x <= to. A step that no longer changes x
// (beyond 2^24) ends the run, where the plain loop would never end.
template <class F>
void StepWhile(float from, float to, F&& visit) {
  for (float v = from; v <= to;) {
    visit(v);
    const float next = v + 1.0f;
    if (!(next > v)) break;
    v = next;
  }
}

std::string GeneratedIdsWarning(const RuntimeLandData& land, std::size_t index, const LandAreaConfigStruct& rule) {
  // Such ids are fresh GUIDs on every side, so a peer cannot name these areas: an area named across
  // the wire needs a configured id.
  return "[RuntimeLandData] Land " + land.LandName().str() + ": area rule " + std::to_string(index) + " (" +
         rule.areaId.str() +
         ") generates its area ids, which differ between server and clients; give it a configured id if its areas "
         "are named across the wire.";
}

// One axis of a candidate that lies within the land on that axis: its centre coordinate and whether
// it overlaps the invalid rectangle there. The corners are computed as RectShape_New computes them,
// and containment and overlap each hold exactly when they hold on both axes.
struct CandidateAxis {
  int32_t centre;
  bool overlapsInvalid;
};

std::vector<CandidateAxis> Axis(float from, float to, int32_t offset, float extent, float landLo, float landHi,
                                float invalidLo, float invalidHi) {
  std::vector<CandidateAxis> out;
  StepWhile(from, to, [&](float v) {
    const int32_t centre = WrapAdd(KDR::Numeric::RoundToInt(v), offset);
    const float min = static_cast<float>(centre) - extent * 0.5f, max = min + extent;
    if (min >= landLo && max <= landHi) out.push_back({centre, min < invalidHi && invalidLo < max});
  });
  return out;
}

// The centre cells of a Multiple rule's candidates, ordered by x then y: those wholly inside the
// land and not overlapping the invalid rectangle.
std::vector<Vector2Int> CandidateCells(const RectShape_New& valid, const RectShape_New& invalid, Vector2 size,
                                       Vector2Int offset, const RectShape_New& land) {
  const Vector2 landLo = land.MinPos(), landHi = land.MaxPos(), invalidLo = invalid.MinPos(),
                invalidHi = invalid.MaxPos();
  const std::vector<CandidateAxis> rows =
      Axis(valid.MinPos().y, valid.MaxPos().y - size.y, offset.y, size.y, landLo.y, landHi.y, invalidLo.y, invalidHi.y);
  std::vector<Vector2Int> out;
  if (rows.empty()) return out;
  const std::vector<CandidateAxis> columns =
      Axis(valid.MinPos().x, valid.MaxPos().x - size.x, offset.x, size.x, landLo.x, landHi.x, invalidLo.x, invalidHi.x);
  // A rectangle with a size component of 0 or less overlaps nothing.
  const bool canOverlap = size.x > 0 && size.y > 0 && invalid.Size().x > 0 && invalid.Size().y > 0;
  out.reserve(rows.size() * columns.size());
  for (const CandidateAxis& column : columns)
    for (const CandidateAxis& row : rows)
      if (!(canOverlap && column.overlapsInvalid && row.overlapsInvalid)) out.push_back({column.centre, row.centre});
  return out;
}

void PlaceMultiple(const LandAreaConfigStruct& rule, const RectShape_New& land, Vector2Int landCenter,
                   std::vector<Entry>& entries) {
  if (rule.multiple_spawnAmount == 0) return;
  RectShape_New valid = rule.multiple_validSpawnArea, invalid = rule.multiple_invalidSpawnArea;
  if (rule.useLocalLocation) {
    valid.SetCenter(valid.Center() + ToVector2(landCenter));
    invalid.SetCenter(invalid.Center() + ToVector2(landCenter));
  }
  const Vector2 size = rule.radius * 2.0f;
  const std::vector<Vector2Int> cells = CandidateCells(valid, invalid, size, ToVector2Int(rule.radius), land);
  // Shuffling the positions of the candidates makes the same swaps, from the same draws, as
  // shuffling the candidates themselves, at a fraction of the memory traffic; usually only the
  // first few are ever looked at.
  std::vector<uint32_t> order(cells.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  KDR::Scene::CollectionsExtension::Shuffle(order);

  const std::size_t earlier = entries.size();
  int32_t placed = 0;
  std::vector<std::size_t> displaced;
  for (uint32_t index : order) {
    if (placed >= rule.multiple_spawnAmount) break;
    const RectShape_New candidate(ToVector2(cells[index]), size);
    displaced.clear();
    bool rejected = false;
    for (std::size_t k = 0; k < entries.size() && !rejected; ++k) {
      const Entry& entry = entries[k];
      if (!entry.active) continue;
      const Vector2 gap = candidate.Distance(entry.rectangle, true);
      const int32_t need = k < earlier ? std::max<int32_t>(rule.minDistanceFromOther, entry.minimumDistance)
                                       : int32_t{rule.multiple_minDistanceFromSame};
      if (std::max(gap.x, gap.y) < static_cast<float>(need)) {
        rejected = true;
      } else if (entry.rectangle.Overlaps(candidate)) {
        if (k >= earlier || !entry.replaceable)
          rejected = true;
        else
          displaced.push_back(k);
      }
    }
    if (rejected) continue;
    for (std::size_t k : displaced) entries[k].active = false;
    entries.push_back({candidate, rule.multiple_replaceable, rule.minDistanceFromOther, true, &rule});
    ++placed;
  }
}

}  // namespace

std::vector<std::string> LandAreaGenerator::Generate(RuntimeLandData& land) {
  std::vector<std::string> warnings;
  AddZoneAreas(land);
  AddConfiguredAreas(land, warnings);
  return warnings;
}

void LandAreaGenerator::AddZoneAreas(RuntimeLandData& land) {
  const ILandConfig& config = land.Config();
  struct Zone {
    const char* id;
    Vector2Int radius;
    const ZoneConfig& ring;
    int32_t priority;
    bool assignsTeams;
  };
  // The sea area assigns no team, whatever its ring says, as every side has always done.
  const Zone zones[] = {
      {"MAIN_VILLAGE_AREA", config.MainVillageTotalRadius(), config.ZoneMainVillage(), -1, true},
      {"GRASS_AREA", config.GrassTotalRadius(), config.ZoneGrass(), -2, true},
      {"UNDEAD_AREA", config.UndeadTotalRadius(), config.ZoneUndead(), -3, true},
      {"WHITE_AREA", config.WhiteTotalRadius(), config.ZoneSnow(), -4, true},
      {"SEA_AREA", config.SeaTotalRadius(), config.ZoneSea(), -5, false},
  };
  for (const Zone& zone : zones) {
    auto area = RuntimeAreaController::Create();
    area->SetId(zone.id)
        .SetLandData(&land)
        .SetPosition(ToVector2(land.LandCenter()))
        .SetRadius(ToVector2(zone.radius))
        .SetIsCircle(false)
        .SetType(RuntimeAreaType::Zone)
        .SetPriority(zone.priority)
        .SetPassable(true)
        .SetActive(true)
        .SetGoldLostRate(zone.ring.GoldLostRate)
        .SetEquipmentLostAmount(zone.ring.EquipmentLostAmount)
        .SetCombatZoneType(zone.ring.CombatZoneType)
        .SetLostTrophy(false)
        .SetIgnoreAuto(false)
        .SetSpawnAction(SpawnAction::NONE);
    if (zone.assignsTeams)
      area->SetOnEnterAssignTeamType(zone.ring.OnEnterAssignTeamType)
          .SetOnExitAssignTeamType(zone.ring.OnExitAssignTeamType);
    land.AddArea(std::move(area));
  }
}

void LandAreaGenerator::AddConfiguredAreas(RuntimeLandData& land, std::vector<std::string>& warnings) {
  const auto& rules = land.Config().AreaConfigs();
  if (rules.empty()) return;
  const Vector2Int c = land.LandCenter(), r = land.LandRadius();
  const RectShape_New landRect(ToVector2(c), ToVector2({KDR::Numeric::WrapMul(2, r.x), KDR::Numeric::WrapMul(2, r.y)}));

  std::vector<Entry> entries;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const LandAreaConfigStruct& rule = rules[i];
    if (rule.autoGenerateId) warnings.push_back(GeneratedIdsWarning(land, i, rule));
    if (rule.spawnMode == SpawnMode::Single) {
      const Vector2Int centre = rule.useLocalLocation ? KDR::Numeric::WrapAdd(rule.position, c) : rule.position;
      const RectShape_New rectangle(ToVector2(centre), rule.radius * 2.0f);
      if (rectangle.IsCompletelyInside(landRect))
        entries.push_back({rectangle, rule.multiple_replaceable, rule.minDistanceFromOther, true, &rule});
    } else if (rule.spawnMode == SpawnMode::Multiple) {
      PlaceMultiple(rule, landRect, c, entries);
    }
  }

  for (const Entry& entry : entries) {
    if (!entry.active) continue;
    const LandAreaConfigStruct& rule = *entry.rule;
    auto area = RuntimeAreaController::Create();
    area->SetId(rule.autoGenerateId ? platform::Str(KDR::DataModel::Utils::DataUtils::GenerateGuid()) : rule.areaId)
        .SetIdGenerated(rule.autoGenerateId)
        .SetLandData(&land)
        .SetPosition(entry.rectangle.Center())
        .SetRadius(rule.radius)
        .SetPassable(rule.passable)
        .SetType(rule.type)
        .SetPriority(rule.priority)
        .SetGoldLostRate(rule.goldLostRate)
        .SetEquipmentLostAmount(rule.equipmentLostAmount)
        .SetCombatZoneType(rule.combatZoneType)
        .SetIsCircle(rule.isCircle)
        .SetSpawnAction(rule.spawnAction)
        .SetClampOutsideOffset(rule.clampOutsideOffset)
        .SetClampInsideOffset(rule.clampInsideOffset)
        .SetOnEnterAssignTeamType(rule.onEnterAssignTeamType)
        .SetOnExitAssignTeamType(rule.onExitAssignTeamType)
        .SetIgnoreAuto(rule.ignoreAuto)
        .SetActive(!rule.inactive)
        .SetLostTrophy(false);
    land.AddArea(std::move(area));
  }
}
