#pragma once
// What the item commands ask of the trap subsystem (a later folder): the placement rules of a
// cell, the traps already standing, the trap templates the server can spawn, and the trap itself.
// Without a provider a trap cannot be placed (the check answers Unavailable).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct Card;
struct StatValue;
}  // namespace KDR::DataModels::BaseModels

class ITrapPlacementRules {
 public:
  virtual ~ITrapPlacementRules() = default;
  // The configured placement range (negative counts as 0).
  virtual float GetPlacementRange() const = 0;
  virtual bool IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2Int cell,
                                      float range) const = 0;
  // Only cells of the centre land whose zone takes traps.
  virtual bool IsAllowedZone(platform::Vector2Int cell) const = 0;
  // `ownVillageId` empty: the player has no village.
  virtual bool IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId) const = 0;
  virtual bool IsBlockedByVillageBuilding(platform::Vector2Int cell) const = 0;
  // Server: an active trap of that owner or clan stands on the cell.
  virtual bool IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                                       std::string_view clanId) = 0;
  // Server: the network pool holds a trap template under that name and interest management can
  // show it.
  virtual bool CanSpawnTrap(std::string_view templateName) const = 0;
  // Server: puts the player's trap of that card, with the summon's stats at its level, on the cell;
  // false when none was made.
  virtual bool SpawnTrap(PlayerBehavior& owner, const KDR::DataModels::BaseModels::Card& trapCard,
                         std::span<const KDR::DataModels::BaseModels::StatValue> stats, platform::Vector2Int cell) = 0;
};
