/*
 * Answers each trap question with a value-initialised result: a range of 0 and false everywhere
 * else, with no trap made.
 */
#pragma once
// A provider of ITrapPlacementRules that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "items/ports/ITrapPlacementRules.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTrapPlacementRules : public ITrapPlacementRules {
 public:
  float GetPlacementRange() const override { return {}; }
  bool IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2Int cell, float range) const override {
    return {};
  }
  // False refuses here, so a fake that is to let a trap be placed has to override this one, as
  // well as the range check and the two spawn methods.
  bool IsAllowedZone(platform::Vector2Int cell) const override { return {}; }
  // False permits here: by default no village, building or standing trap is reported on the cell.
  bool IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId) const override { return {}; }
  bool IsBlockedByVillageBuilding(platform::Vector2Int cell) const override { return {}; }
  bool IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                               std::string_view clanId) override {
    return {};
  }
  bool CanSpawnTrap(std::string_view templateName) const override { return {}; }
  bool SpawnTrap(PlayerBehavior& owner, const KDR::DataModels::BaseModels::Card& trapCard,
                 std::span<const KDR::DataModels::BaseModels::StatValue> stats, platform::Vector2Int cell) override {
    return {};
  }
};

#pragma GCC diagnostic pop
