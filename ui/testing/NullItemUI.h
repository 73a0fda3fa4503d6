#pragma once
// A provider of IItemUI that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IItemUI.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullItemUI : public IItemUI {
 public:
  void SetFocus(platform::Image* image) override {}
  void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) override { (void)item; }
  void ClearAndDeActive() override {}
  void ClearAndDeActiveInfo() override {}
  void LoadVisual(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& look) override { (void)look; }
  void Clear() override {}
  void TweenScale() override {}
  void SetActiveNotify(bool active) override { (void)active; }
  void SetOnClick(
      std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&)> onClick) override {
    (void)onClick;
  }
  void SetOnDoubleClick(
      std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&, int)> onDoubleClick) override {
    (void)onDoubleClick;
  }
};

#pragma GCC diagnostic pop
