#pragma once
// The building list (`BuildingListView`): the village whose buildings it lists.
#include <string>

class IBuildingListWindow {
 public:
  virtual ~IBuildingListWindow() = default;
  virtual void SetVillageId(const std::string& villageId) = 0;
};
