#pragma once
// What the backend asks of the client quest manager (`ClientQuestManager`): the player's cyclic
// quest. Absent before the manager exists.
#include <memory>

#include "data/records/QuestData.h"

namespace KDR::Mmo {

class IClientQuestManager {
 public:
  virtual ~IClientQuestManager() = default;
  // The cyclic quest record (`cyclicQuestData`); null before it has arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::QuestData> cyclicQuestData() const = 0;
};

}  // namespace KDR::Mmo
