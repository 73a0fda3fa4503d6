#include "clans/ui/BuildingStorageTabUI.h"

#include <memory>

#include "clans/BuildingEquipmentCache.h"
#include "clans/rules/ClanStorageRules.h"
#include "data/records/Stat.h"

int32_t BuildingStorageTabUI::UsableSlots(const std::string& buildingId, ItemContainerKind grid) {
  namespace BM = KDR::DataModels::BaseModels;
  std::shared_ptr<BM::StatData> stats;
  if (!BuildingEquipmentCache::TryGetStatData(buildingId, stats) || !stats) return 0;
  const auto type = grid == ItemContainerKind::Ingredient ? BM::StatType::IngredientSlot : BM::StatType::InventorySlot;
  return ClanStorageRules::UsableSlots(stats->GetStat(type)->value);
}
