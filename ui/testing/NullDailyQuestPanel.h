#pragma once
// A provider of IDailyQuestPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IDailyQuestPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullDailyQuestPanel : public IDailyQuestPanel {
 public:
  void CachingUIElementType() override {}
  void Initialize(BaseView* parent) override {}
  void OnManagerReload() override {}
  void ReloadWithQuestDatas(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::QuestData>>& questDatas,
                            bool checkProgressByMyData) override {}
  void LogicRerollRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response) override {}
};

#pragma GCC diagnostic pop
