#pragma once
// A provider of IClanRecruitSettingPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IClanRecruitSettingPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanRecruitSettingPanel : public IClanRecruitSettingPanel {
 public:
  bool isCruiting() const override { return {}; }
  KDR::DataModels::BaseModels::ClanRecruitType recruitType() const override { return {}; }
  platform::Transform* contentRecruitElements() const override { return {}; }
};

#pragma GCC diagnostic pop
