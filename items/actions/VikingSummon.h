#pragma once
// The Viking map (card 782): used by a member of a player clan beside a white village of the land
// they stand on, it asks the camp manager for a viking camp of the map's rarity on that village and
// is spent. A refusal leaves the map in the bag.
#include <memory>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Vector.h"

class ItemCommandContext;
struct OwnedItem;

namespace VikingSummon {

// How far beyond a village's size its summoner may stand.
inline constexpr float kSiteReach = 8;

// The village whose centre lies nearest `at` within its size plus kSiteReach (the smaller id on a
// tie); null when none does.
std::shared_ptr<KDR::DataModels::BaseModels::VillageData> FindSite(
    const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::VillageData>>& villages, platform::Vector2 at);

// Server: the sender uses the Viking map `owned` (found in their bag, not in a trade).
void Use(const ItemCommandContext& ctx, const OwnedItem& owned);

}  // namespace VikingSummon
