/*
 * Answers every part and stat lookup from one map of building id to part list. The stat lookups go
 * through TryGet, so a building that was never stored gives false while a stored empty list counts
 * as found. Stats are worked out anew on each call from the parts' levels, so no totals are kept
 * beside the lists.
 */
#include "clans/BuildingEquipmentCache.h"

#include <map>

#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "platform/engine/ContextLocal.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

using BuildingPartsById = std::map<std::string, EquipmentRefList, std::less<>>;

BuildingPartsById& CachedBuildingParts() {
  static const platform::ContextLocal<BuildingPartsById> parts;
  return parts.Get();
}

}  // namespace

bool BuildingEquipmentCache::TryGet(std::string_view buildingId, EquipmentRefList& list) {
  const BuildingPartsById& parts = CachedBuildingParts();
  auto it = parts.find(buildingId);
  if (it == parts.end()) return false;
  list = it->second;
  return true;
}

// Replaces the whole list of a known id; nothing is merged with the earlier parts.
void BuildingEquipmentCache::Set(std::string_view buildingId, EquipmentRefList list) {
  CachedBuildingParts().insert_or_assign(std::string(buildingId), std::move(list));
}

void BuildingEquipmentCache::Remove(std::string_view buildingId) {
  if (buildingId.empty()) return;
  BuildingPartsById& parts = CachedBuildingParts();
  // Erasing by iterator needs no std::string, since find takes the string_view through
  // std::less<>.
  if (auto it = parts.find(buildingId); it != parts.end()) parts.erase(it);
}

void BuildingEquipmentCache::Clear() { CachedBuildingParts().clear(); }

std::size_t BuildingEquipmentCache::Count() { return CachedBuildingParts().size(); }

bool BuildingEquipmentCache::TryGetStatData(std::string_view buildingId, std::shared_ptr<StatData>& stats) {
  stats = nullptr;
  EquipmentRefList list;
  if (!TryGet(buildingId, list)) return false;
  stats = std::make_shared<StatData>();
  for (const auto& part : list)
    if (part) stats->AddStats(part->GetStats(part->level), BM::EquipmentType::All);
  return true;
}

bool BuildingEquipmentCache::TryGetBuildingPartStats(std::string_view buildingId, int32_t itemId,
                                                     StatValueRefList& stats) {
  stats = nullptr;
  EquipmentRefList list;
  if (!TryGet(buildingId, list)) return false;
  // Null entries are skipped, and of several parts with the same item id the first in the list
  // wins.
  for (const auto& part : list)
    if (part && part->itemId == itemId) {
      stats = part->GetStats(part->level);
      return true;
    }
  return false;
}
