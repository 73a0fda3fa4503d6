#pragma once
// The mobs' manager (mobs/), as a land asks it for the monsters that tile loot spawns and the
// events ask it for the mobs they spawn by template and for the free mobs they save. No provider
// while the mobs do not run on this side: a monster due from a tile is then not spawned (and says
// so in the log).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

class CharacterBehavior;
class MobBehavior;
class RuntimeLandData;
namespace KDR::DataModels::BaseModels {
struct StatValue;
struct TrapData;
}  // namespace KDR::DataModels::BaseModels

class IMobManager {
 public:
  virtual ~IMobManager() = default;

  // A networked mob of the card at the position in the land, spawned on the network; null when the
  // card is unknown or no mob could be made. The caller adds it to the land's `spawnedMobs`. Level
  // 0 is the card's own level.
  virtual platform::Ref<MobBehavior> SpawnMonster(int32_t cardId, platform::Vector2 position, bool isBoss,
                                                  int32_t level, RuntimeLandData& land) = 0;
  // The same from the pool of that template name (a mob card's name); null when no pool has it.
  virtual platform::Ref<MobBehavior> SpawnMonster(std::string_view templateName, platform::Vector2 position,
                                                  int32_t level) = 0;
  // A player's summon of a mob card (a siege unit) beside its summoner: the summoner's, in its clan
  // and team, at that level and with the summon item's stats, spawned on the network. False (and
  // logged) when none could be made.
  virtual bool SpawnSummon(int32_t cardId, CharacterBehavior& summoner, int32_t level,
                           std::span<const KDR::DataModels::BaseModels::StatValue> stats) = 0;
  // The live mobs that belong to nobody: not summoned, without clan and team, outside the arenas.
  virtual std::vector<platform::Ref<MobBehavior>> FreeMobs() const = 0;
  // A mob of a land taken down: it leaves the network and goes back to the network pool of its
  // kind (its user name, its card's name), destroyed when there is no such pool.
  virtual void DespawnMob(MobBehavior& mob) = 0;

  // The scene file's player traps: the records of the live traps worth restoring (each logged), and
  // the traps made again from stored records on the server (the number restored; refused records
  // are skipped with their warnings).
  using TrapRecords = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::TrapData>>;
  virtual void SaveTraps(TrapRecords& destination) = 0;
  virtual int32_t RestoreTraps(std::span<const std::shared_ptr<KDR::DataModels::BaseModels::TrapData>> records) = 0;
};
