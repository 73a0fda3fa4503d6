#pragma once
// The server's placement of new clan buildings (`VillageBuildingPlacer`, server/datahub, bound by
// the data hub beside it): the building commands of clans/ ask it once their own checks pass.
#include <cstdint>
#include <memory>

#include "data/ports/RecordsForward.h"

class IClanBuildingPlacement {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;

  virtual ~IClanBuildingPlacement() = default;
  // A new building of the card for the clan at cell (x, y) of the clan's village, where the
  // village placement rules allow it: its record stored and queued with the clan's, its object
  // spawned. Null, with nothing changed, when the village or card is unknown or the place refused.
  virtual std::shared_ptr<CharacterData> PlaceClanBuilding(ClanData& clan, int32_t cardId, int32_t x, int32_t y) = 0;
};
