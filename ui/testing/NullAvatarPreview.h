#pragma once
// A provider of IAvatarPreview that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAvatarPreview.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAvatarPreview : public IAvatarPreview {
 public:
  bool TryShow(const std::shared_ptr<const KDR::DataModels::BaseModels::Card>& card) override { return {}; }
  void ShowStatic() override {}
  void Release() override {}
};

#pragma GCC diagnostic pop
