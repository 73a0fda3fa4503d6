#pragma once
// What each receive condition of a quest decides for a snapshot of the character. Bounds are
// inclusive; an upper bound of 0 or less sets no upper limit.
#include "data/records/QuestReciveCondition.h"
#include "quests/rules/QuestProperties.h"

namespace KDR::QuestModule {

bool CheckReciveCondition(const QuestReciveConditionBase& condition, const QuestProperties& properties);
// Every condition of the list holds (an empty or missing list holds; a null entry is skipped).
bool CheckReciveConditions(const platform::List<std::shared_ptr<QuestReciveConditionBase>>& conditions,
                           const QuestProperties& properties);

}  // namespace KDR::QuestModule
