#pragma once
// The mobs' manager (mobs/), as a land asks it for the monsters that tile loot spawns. No provider
// while the mobs do not run on this side: a monster due from a tile is then not spawned (and says
// so in the log).
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class MobBehavior;
class RuntimeLandData;

class IMobManager {
 public:
  virtual ~IMobManager() = default;

  // A networked mob of the card at the position in the land, spawned on the network; null when the
  // card is unknown or no mob could be made. The caller adds it to the land's `spawnedMobs`. Level
  // 0 is the card's own level.
  virtual platform::Ref<MobBehavior> SpawnMonster(int32_t cardId, platform::Vector2 position, bool isBoss,
                                                  int32_t level, RuntimeLandData& land) = 0;
};
