#pragma once
// A provider of ICosmeticShopWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICosmeticShopWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCosmeticShopWindow : public ICosmeticShopWindow {
 public:
  bool IsCosmeticShopOpen() const override { return false; }
  void ReloadSkinSets() override {}
  void OnCosmeticSkinRollInfoSynced() override {}
  void DisplayRollCost(int32_t numberRoll) override { (void)numberRoll; }
  void OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) override {
    (void)equipmentTypeNumberRoll, (void)serverDay;
  }
  void OnChangeSkinCosmeticSuccess(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment,
                                   KDR::DataModels::BaseModels::SkinCosmeticSource skinSource,
                                   int32_t skinSetIndex) override {
    (void)equipment, (void)skinSource, (void)skinSetIndex;
  }
  void OnActionCosmeticSkinFailure() override {}
};

#pragma GCC diagnostic pop
