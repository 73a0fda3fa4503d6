#pragma once
// A provider of IEquipmentSetPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISetPanels.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullEquipmentSetPanel : public IEquipmentSetPanel {
 public:
  void Init(std::function<void()> closeHost) override { (void)closeHost; }
  void LoadData(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets,
                const std::string& activeSetId) override {}
  void OnLoadDataUI() override {}
  void UpdateSetData(int32_t setIndex) override { (void)setIndex; }
  void MoveToCorrectEquipmentSetTab(int32_t setIndex) override { (void)setIndex; }
  bool HasChangeInEquipment() const override { return false; }
  int32_t CurrentSetTab() const override { return -1; }
  void OnClickSaveSet(int32_t setIndex) override { (void)setIndex; }
  void ResetOnCloseNotSave() override {}
  void OnClosed() override {}
  void ClearEquipmentSetPreview() override {}
};

#pragma GCC diagnostic pop
