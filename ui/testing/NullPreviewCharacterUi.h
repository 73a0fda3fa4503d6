#pragma once
// A provider of IPreviewCharacterUi that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPreviewCharacterUi.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPreviewCharacterUi : public IPreviewCharacterUi {
 public:
  void Initialize(int32_t labType) override { (void)labType; }
  void LoadPlayerBody() override {}
  void ReloadPlayerBody() override {}
  void PlayHatchCameraReset(std::function<void()> onCompleted) override {
    if (onCompleted) onCompleted();
  }
  void LoadPetBody(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& pet) override { (void)pet; }
  void SetHatchGlow(bool on) override { (void)on; }
  void Clear() override {}
};

#pragma GCC diagnostic pop
