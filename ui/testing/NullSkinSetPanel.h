#pragma once
// A provider of ISkinSetPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISetPanels.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSkinSetPanel : public ISkinSetPanel {
 public:
  void Init() override {}
  void RequestSkinSets() override {}
  void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& response) override {}
  void Refresh() override {}
  void UpdateSetData(int32_t setIndex) override { (void)setIndex; }
  void UpdateLockSkinInSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void Clear() override {}
};

#pragma GCC diagnostic pop
