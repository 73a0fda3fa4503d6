#pragma once
// A provider of IClanManagerWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IClanManagerWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanManagerWindow : public IClanManagerWindow {
 public:
  void ResetDataClanDetailInfoPanelUI() override {}
  void HandleUpdateMyApplyClanData(const ClanSearchDataBriefList& applied) override { (void)applied; }
  void SetRequestApplyIsDirty(bool dirty) override { (void)dirty; }
  void SearchClanCallback(const ClanSearchDataBriefList& clans, KDR::DataModels::BaseModels::ClanSearchType type,
                          int32_t totalPage) override {
    (void)clans, (void)type, (void)totalPage;
  }
};

#pragma GCC diagnostic pop
