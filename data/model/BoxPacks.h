#pragma once
// Which random packs of a box count now.
#include <cstdint>
#include <memory>

#include "data/model/BaseItem.h"

namespace KDR::DataModels::BaseModels {

struct BoxPacks {
  // The packs that count in that season and season event: those bound to neither, and, where the
  // box binds them, those naming the season and the event. Missing packs are skipped.
  static platform::List<std::shared_ptr<RandomPack>> ValidRandomPacks(const Box& box, int32_t seasonId,
                                                                      SeasonEventType seasonEventType);
};

}  // namespace KDR::DataModels::BaseModels
