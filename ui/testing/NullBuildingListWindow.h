#pragma once
// A provider of IBuildingListWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IBuildingListWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingListWindow : public IBuildingListWindow {
 public:
  void SetVillageId(const std::string& villageId) override {}
  void UpdateClanData(const std::shared_ptr<KDR::DataModels::BaseModels::ClanData>& clanData) override {
    (void)clanData;
  }
};

#pragma GCC diagnostic pop
