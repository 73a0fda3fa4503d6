#pragma once
// A provider of IHudPlayerEvents that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHudPlayerEvents : public IHudPlayerEvents {
 public:
  void OnPlayerDead() override {}
  void IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyID) override {}
  void NotifyMenuPanel(int32_t notifyMenuPanel, bool active) override {}
  void OnAddBuff(const BuffPtr& buff) override { (void)buff; }
  void OnSetBuff(const BuffPtr& buff) override { (void)buff; }
  void RemoveBuff(int32_t buffId) override { (void)buffId; }
  void ClearBuff() override {}
  void OnAddEffect(const EffectPtr& effect) override { (void)effect; }
  void ClearEffect() override {}
  void LoadPotionShortcut(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& items) override {
    (void)items;
  }
  void SetArtifactChange() override {}
};

#pragma GCC diagnostic pop
