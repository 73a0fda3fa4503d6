#pragma once
// A provider of IHistoryRewardWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHistoryRewardWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHistoryRewardWindow : public IHistoryRewardWindow {
 public:
  void ShowCharacterDetails(const std::shared_ptr<KDR::DataModels::BaseModels::HistoryReward>& historyReward) override {
    (void)historyReward;
  }
  void Reload() override {}
};

#pragma GCC diagnostic pop
