#include "data/rules/BeginnerLine.h"

#include "data/records/Quest.h"
#include "data/static/DataHolder.h"

namespace KDR::DataModels::BaseModels {

namespace {

// The line's last quest is the beginner quest that names no next one.
bool AtLastStep(const QuestData& record) {
  if (record.questState != QuestState::Inprogress) return false;
  const auto quest = DataHolder::Instance().GetData<Quest>(record.questId);
  return quest && quest->questCategory == QuestCategory::Beginner && !quest->isNextQuest;
}

}  // namespace

bool BeginnerLineLetsLeave(const QuestData* record) {
  return record && (record->questState == QuestState::Rewarded || AtLastStep(*record));
}

bool BeginnerLineAwaitsArrival(const QuestData* record) {
  return record && AtLastStep(*record) && record->completedStep < record->requireValue;
}

}  // namespace KDR::DataModels::BaseModels
