/*
 * Resolves a village id to its record, from the data hub if one runs and otherwise from the world.
 */
#include "ui/manager/VillageLookup.h"

#include "data/ports/IDataHub.h"
#include "data/ports/IWorld.h"
#include "data/records/MapRecords.h"
#include "platform/engine/Service.h"

namespace VillageLookup {

namespace BM = KDR::DataModels::BaseModels;

std::shared_ptr<const BM::VillageData> Find(const std::string& villageId) {
  if (villageId.empty()) return nullptr;
  // A running hub decides alone: its null is returned and the world is not asked.
  if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) return hub->GetVillageData(villageId);
  const BM::IWorld* world = platform::Service<BM::IWorld>::Get();
  return world ? world->GetOrcVillage(villageId) : nullptr;
}

}  // namespace VillageLookup
