/*
 * Filters a box's random packs by season and season event, keeping their order and sharing the
 * pack objects.
 */
#include "data/model/BoxPacks.h"

#include <algorithm>

namespace KDR::DataModels::BaseModels {

platform::List<std::shared_ptr<RandomPack>> BoxPacks::ValidRandomPacks(const Box& box, int32_t seasonId,
                                                                       SeasonEventType seasonEventType) {
  platform::List<std::shared_ptr<RandomPack>> valid;
  for (const auto& pack : box.randomPacks) {
    if (!pack) continue;
    const bool unbound = pack->seasonIDs.empty() && pack->seasonEventTypes.empty();
    const bool season = !box.isSeason || std::ranges::find(pack->seasonIDs, seasonId) != pack->seasonIDs.end();
    const bool event =
        !box.isEventType || std::ranges::find(pack->seasonEventTypes, seasonEventType) != pack->seasonEventTypes.end();
    // With both box flags set, a pack naming season 3 but no event is not unbound and fails the
    // event test, so it is dropped.
    if (unbound || (season && event)) valid.push_back(pack);
  }
  return valid;
}

}  // namespace KDR::DataModels::BaseModels
