#pragma once
// A provider of IHudWorld that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHudWorld : public IHudWorld {
 public:
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) override {}
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) override {}
  KDR::Signal<std::string>& OnClickNavigationStop() override {
    static KDR::Signal<std::string> value;
    return value;
  }
  void OpenNavigationPanel(int32_t kind) override { (void)kind; }
  void SetNavigationDistance(int32_t distance) override { (void)distance; }
  void CloseNavigationPanel() override {}
  std::string PotionShortcutItemId() const override { return {}; }
  bool IsActiveAdUi() const override { return false; }
  void RequestAd() override {}
  void DisplayMerchandise(float x, float y) override { (void)x, (void)y; }
  void DisableMerchandise() override {}
};

#pragma GCC diagnostic pop
