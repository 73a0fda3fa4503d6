#pragma once
// A quest list panel (`DailyQuestPanel`, quests/ui/) as the clan window's quest tab drives it: found
// among a scene object's components.
#include <memory>
#include <vector>

#include "data/records/QuestData.h"
#include "data/records/QuestWireRecords.h"
#include "ui/ports/UIForward.h"

class IDailyQuestPanel {
 public:
  virtual ~IDailyQuestPanel() = default;
  virtual void CachingUIElementType() = 0;
  virtual void Initialize(BaseView* parent) = 0;
  // Empties the list and its rows.
  virtual void OnManagerReload() = 0;
  virtual void ReloadWithQuestDatas(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::QuestData>>& questDatas,
      bool checkProgressByMyData) = 0;
  virtual void LogicRerollRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response) = 0;
};
