#pragma once
// The hub's placement of new clan buildings (IClanBuildingPlacement): the village placement rules
// over every object the hub holds, the building's record with its parts, its object, and the
// protection a new building gets on a tournament server before the day's PvP part.
#include <cstdint>
#include <memory>
#include <vector>

#include "clans/rules/VillagePlacementRules.h"
#include "data/ports/IClanBuildingPlacement.h"

class BattleManager;

class VillageBuildingPlacer final : public IClanBuildingPlacement {
 public:
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using VillageBuilding = KDR::DataModels::BaseModels::VillageBuilding;

  explicit VillageBuildingPlacer(BattleManager& hub) : hub_(hub) {}

  // Every object the hub holds, as the placement rules look at it, in the registry's order.
  static std::vector<VillageOccupant> Occupants(const BattleManager& hub);
  // The placement rules over every object the hub holds.
  static bool CanPlace(const BattleManager& hub, const VillageData* village, const VillageBuilding* building);
  // On a tournament server, the whole seconds until the day's PvP part (ITournamentSchedule).
  static bool TryGetProtectionSeconds(int32_t& seconds);

  // A cell whose building id the hub holds already (a fallen building's) is refused as well.
  std::shared_ptr<CharacterData> PlaceClanBuilding(ClanData& clan, int32_t cardId, int32_t x, int32_t y) override;

 private:
  BattleManager& hub_;
};
