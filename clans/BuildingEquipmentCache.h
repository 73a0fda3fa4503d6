#pragma once
// The client's parts of every clan building by building id, filled at login and by every parts
// reply, read by the building window, its tabs and the HUD. The lists are stored as they arrive
// (the cache owns no parts). One cache per engine context, so a server and clients in one process
// keep theirs apart. Provider of IBuildingEquipmentCache through BuildingEquipmentCache::Host.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/ports/IBuildingEquipmentCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

namespace KDR::DataModels::BaseModels {
struct StatData;
}  // namespace KDR::DataModels::BaseModels

class BuildingEquipmentCache {
 public:
  using StatData = KDR::DataModels::BaseModels::StatData;

  static bool TryGet(std::string_view buildingId, EquipmentRefList& list);
  static void Set(std::string_view buildingId, EquipmentRefList list);
  // An empty or missing id is ignored.
  static void Remove(std::string_view buildingId);
  static void Clear();
  static std::size_t Count();
  // Every part's stats at its level added for the equipment type All, in list order; true for a
  // cached list, also an empty one.
  static bool TryGetStatData(std::string_view buildingId, std::shared_ptr<StatData>& stats);
  // The stats of the first part of that item at its level.
  static bool TryGetBuildingPartStats(std::string_view buildingId, int32_t itemId, StatValueRefList& stats);

  // Binds the cache as the context's IBuildingEquipmentCache while it lives.
  class Host : public platform::Component, public IBuildingEquipmentCache {
   public:
    bool TryGetPartStats(const std::string& buildingId, int32_t itemId, StatValueRefList& stats) const override {
      return TryGetBuildingPartStats(buildingId, itemId, stats);
    }
    void Store(const std::string& buildingId, const EquipmentRefList& equipments) override {
      Set(buildingId, equipments);
    }

   private:
    platform::ServiceBinding<IBuildingEquipmentCache> binding_{this};
  };
};
