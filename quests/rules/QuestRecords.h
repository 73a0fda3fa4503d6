#pragma once
// Where a character's record keeps the quests of each category, its point count and its reroll
// count. A category whose records are kept one at a time answers a list of that one record (none
// while it is unset); All and kinds outside the categories hold nothing.
#include <cstdint>
#include <memory>

#include "data/records/CharacterData.h"
#include "data/records/QuestWireRecords.h"

namespace QuestRecords {

using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;
using QuestDataList = KDR::DataModels::BaseModels::QuestDataList;
using CharacterData = KDR::DataModels::BaseModels::CharacterData;

// The records of the category, in the record's order (a copy of the list; the records are shared).
QuestDataList GetQuestDatas(QuestCategory category, const CharacterData& characterData);
// Replaces them: a single-record category takes the first of the list (a fresh record for none).
void SetQuestDatas(QuestCategory category, CharacterData& characterData, const QuestDataList& questDatas);
// The points the category's list counts (its point category's statistic); the clan's points for
// the clan categories; 0 for a category that counts none.
int32_t GetQuestPointStatistic(QuestCategory category, const CharacterData& characterData);
// Today's (this season's) rerolls of the category; 0 where there are none.
int32_t GetRerollNumber(QuestCategory category, const CharacterData& characterData);
void SetRerollNumber(int32_t value, QuestCategory category, CharacterData& characterData);
// The category's whole state as the client takes it.
KDR::DataModels::BaseModels::GetQuestDataResponse CreateGetQuestDataReponse(const CharacterData& characterData,
                                                                            QuestCategory category);
// The record of that quest id in the category; null when it holds none.
std::shared_ptr<KDR::DataModels::BaseModels::QuestData> FindQuest(QuestCategory category,
                                                                  const CharacterData& characterData, int32_t questId);
// A category the quest lists know (Tutorial to ClanDailyQuestPoint).
bool IsKnownCategory(QuestCategory category);

}  // namespace QuestRecords
