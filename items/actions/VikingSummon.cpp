/*
 * Raises a viking camp at the white village nearest to the player, at the price of the map used.
 * Use checks the manager, the clan, the site and an existing camp in that order, and each refusal
 * gives its own reason. Only then does it take the map out, try the spawn and put the map back if
 * that fails. FindSite does the choosing and changes nothing.
 */
#include "items/actions/VikingSummon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IVikingVillageManager.h"
#include "data/records/Equipment.h"
#include "data/records/MapRecords.h"
#include "items/actions/ItemCommandContext.h"
#include "platform/engine/Service.h"
#include "world/generation/RuntimeLandData.h"

namespace BM = KDR::DataModels::BaseModels;

namespace VikingSummon {

std::shared_ptr<BM::VillageData> FindSite(const std::vector<std::shared_ptr<BM::VillageData>>& villages,
                                          platform::Vector2 at) {
  std::shared_ptr<BM::VillageData> best;
  float bestDistance = 0;
  for (const auto& village : villages) {
    if (!village || village->id.empty()) continue;
    const float dx = static_cast<float>(village->centerPosX) - at.x;
    const float dy = static_cast<float>(village->centerPosY) - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A village of size 10 is in reach up to and including distance 18, and a negative size counts
    // as 0, leaving 8. The negated test also drops a distance that is not a number.
    if (!(distance <= static_cast<float>(std::max(village->size, 0)) + kSiteReach)) continue;
    // The id settles equal distances, so the choice does not depend on the order of the list.
    if (best && (distance > bestDistance || (distance == bestDistance && village->id.str() >= best->id.str())))
      continue;
    best = village;
    bestDistance = distance;
  }
  return best;
}

void Use(const ItemCommandContext& ctx, const OwnedItem& owned) {
  IVikingVillageManager* camps = platform::Service<IVikingVillageManager>::Get();
  if (!camps) return ctx.Refuse("no viking camp can be raised on this server");
  const std::string clan = ctx.player.clanId.Value().str();
  if (!CharacterBehavior::IsUserClan(clan)) return ctx.Refuse("a viking camp is raised for a player clan");
  RuntimeLandData* land = ctx.player.GetRuntimeLandData();
  // A player without land data gets the same refusal as one with no village in reach.
  const auto site = land ? FindSite(land->GetWhiteVillagesData(), ctx.player.Position2D()) : nullptr;
  if (!site) return ctx.Refuse("no village within reach for a viking camp");
  const std::string siteId = site->id.str();
  if (camps->IsBlockedForSummon(siteId))
    return ctx.Refuse(std::string("village ") + siteId + " already has a viking camp");
  // This pointer keeps the map alive after its removal, because its rarity is read afterwards and
  // the same object may have to go back.
  const std::shared_ptr<BM::Equipment> map = owned.item;
  owned.container->RemoveEquipment(map->id.str());
  if (!camps->TrySpawnVikingVillage(site, clan, map->rareType)) {
    owned.container->AddEquipment(map);
    return ctx.Refuse(std::string("village ") + siteId + " takes no viking camp");
  }
  BattleManagerLog::Log(BM::GameLogType::UserTracking, ctx.name + " - raises a " + KDR::EnumName(map->rareType) +
                                                           " viking camp at village " + siteId + " for clan " + clan);
}

}  // namespace VikingSummon
