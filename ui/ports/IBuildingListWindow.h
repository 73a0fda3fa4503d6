#pragma once
// The building list (`BuildingListView`): the village whose buildings it lists.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class IBuildingListWindow {
 public:
  virtual ~IBuildingListWindow() = default;
  virtual void SetVillageId(const std::string& villageId) = 0;
  // The local clan's record as last received.
  virtual void UpdateClanData(const std::shared_ptr<KDR::DataModels::BaseModels::ClanData>& clanData) = 0;
};
