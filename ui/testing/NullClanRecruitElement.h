#pragma once
// A provider of IClanRecruitElement that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IClanRecruitSettingPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanRecruitElement : public IClanRecruitElement {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitCondition> clanRecruitConditionData() const override {
    return {};
  }
};

#pragma GCC diagnostic pop
