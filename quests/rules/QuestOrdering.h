#pragma once
// The order of quest rows and the fixed id rules the quest lists share: a row's display state from
// its record and check, the row order (claimable first, then the nearest to completion, default
// achievements last, then by kind), and the quest-point quest of a cyclic quest's rarity.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "ui/widgets/RewardProgressUI.h"

namespace KDR::DataModels::BaseModels {
struct CharacterData;
}  // namespace KDR::DataModels::BaseModels

// One row of a quest list with the state and progress it is ordered by.
class QuestDataComparable {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestCheckResult = KDR::DataModels::BaseModels::QuestCheckResult;

  std::shared_ptr<const QuestData> questData;
  std::shared_ptr<const Quest> quest;
  DailyQuestState dailyQuestState = DailyQuestState::InProgress;
  int32_t currentValue = 0;
  int32_t requireValue = 0;
  // The row's own progress ratio, written while it is compared.
  mutable double progressThis = 0;

  // A claimed record is Rewarded with no progress values; otherwise the check's values, Completed
  // when the check succeeded, else InProgress.
  QuestDataComparable(std::shared_ptr<const Quest> quest, std::shared_ptr<const QuestData> questData,
                      const QuestCheckResult& result);

  // Negative when this row comes first, 0 for rows equal on every rule.
  int CompareTo(const QuestDataComparable& other) const;
};

// The rows in display order; rows the rules leave equal keep the order they came in.
void SortQuestRows(std::vector<QuestDataComparable>& rows);

namespace QuestFactory {

// The quest whose progress counts the points of a cyclic quest of that rarity: 364, 365, 366 for
// Common, Rare, Epic; -1 for any other rarity.
int32_t FromRareTypeToCyclicQuestPointQuestId(KDR::DataModels::BaseModels::RareType rareType);
// The character's available daily quests, in table order.
std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Quest>> GetDailyQuestsAvailable(
    const KDR::DataModels::BaseModels::CharacterData& characterData);

}  // namespace QuestFactory
