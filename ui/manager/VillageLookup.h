#pragma once
// A clan village by its id, on either side: the server's data hub holds the villages; a client,
// which runs no hub, finds them in the lands the login brought (the world port). None when
// neither knows the id.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

namespace VillageLookup {

std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> Find(const std::string& villageId);

}  // namespace VillageLookup
