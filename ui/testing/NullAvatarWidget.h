#pragma once
// A provider of IAvatarWidget that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAvatarWidget.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAvatarWidget : public IAvatarWidget {
 public:
  void LoadData(const KDR::DataModels::BaseModels::CharacterHistoryContext::Visuals& equipments) override {}
  void HideAvatar() override {}
};

#pragma GCC diagnostic pop
