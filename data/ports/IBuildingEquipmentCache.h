#pragma once
// The cache of clan building equipment (`BuildingEquipmentCache`, clans/): the part stats of a
// building's items. Reached through platform::Service<IBuildingEquipmentCache>::Get(); null while
// it is not running (nothing is cached then).
#include <cstdint>
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
struct StatValue;
}  // namespace KDR::DataModels::BaseModels

using EquipmentRefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
using StatValueRefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::StatValue>>;

class IBuildingEquipmentCache {
 public:
  virtual ~IBuildingEquipmentCache() = default;
  // The stats of the part `itemId` of the building; false when not cached.
  virtual bool TryGetPartStats(const std::string& buildingId, int32_t itemId, StatValueRefList& stats) const = 0;
  virtual void Store(const std::string& buildingId, const EquipmentRefList& equipments) = 0;
};
