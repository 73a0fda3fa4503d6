#pragma once
// The server's processing of one tile hit: the tile loses health (published through its network
// chunk); when it breaks, the land's breaker decides the loot and the processor gives it: items and
// ingredients into the player's stored record, gold and diamonds through the data hub, monsters
// through the mobs' manager, the chest or key onto the map. Each gain is audited; the record is then
// saved and the live player object loads it again. An item the player's auto-sell covers is sold as
// it arrives instead; once everything is stored the player is told what reached the bag and the
// balances (RpcLoot).
//
// With auto-farm on, a hit needs an automation tile left, and a tile that breaks uses one.
//
// The data hub is reached through IDataHub: without one, or without the player's stored record,
// nothing is given (and the log says so), since there would be no record to hold it.
#include <cstdint>

#include "platform/engine/Vector.h"
#include "world/manager/BreakMapOutcome.h"

class IPlayerBehavior;
class RuntimeLandData;

class MapHitProcessor {
 public:
  // One hit of `damage` (at least 1) on the land's tile at the cell. A cell without a tile, or with
  // a tile already destroyed, takes no damage and yields nothing.
  static MapHitResult ProcessHitMap(RuntimeLandData& land, platform::Vector2Int cell, IPlayerBehavior& player,
                                    int32_t damage);
  // Gives the player what the break yields.
  static void ApplyOutcome(RuntimeLandData& land, const BreakMapOutcome& outcome, IPlayerBehavior& player);
};
