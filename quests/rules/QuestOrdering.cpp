/*
 * Turns a quest record, its definition and its check result into a row that can be sorted, and
 * sorts lists of such rows. The constructor fixes the state and the numbers once, so a row does
 * not follow later changes of its record and must be rebuilt after a new check. CompareTo then
 * works on those stored values and falls through its rules until one of them tells the rows apart.
 */
#include "quests/rules/QuestOrdering.h"

#include <algorithm>

#include "data/records/CharacterData.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// A goal of zero counts as no progress. Dividing 0 by 0 would give NaN, which compares unequal to
// everything and would break the sort.
double Ratio(const QuestDataComparable& row) {
  return row.requireValue == 0 ? 0.0 : static_cast<double>(row.currentValue) / static_cast<double>(row.requireValue);
}

// A row without a definition sorts as KillMobNumber, so the comparison never follows a null quest.
BM::QuestType TypeOf(const QuestDataComparable& row) {
  return row.quest ? row.quest->questType : BM::QuestType::KillMobNumber;
}

}  // namespace

QuestDataComparable::QuestDataComparable(std::shared_ptr<const Quest> q, std::shared_ptr<const QuestData> data,
                                         const QuestCheckResult& result)
    : questData(std::move(data)), quest(std::move(q)) {
  // Tests the member because the parameter has been moved from. The early return leaves both
  // numbers at 0.
  if (questData && questData->questState == BM::QuestState::Rewarded) {
    dailyQuestState = DailyQuestState::Rewarded;
    return;
  }
  currentValue = result.current;
  requireValue = result.require;
  dailyQuestState =
      result.errorCode == BM::ErrorCode::Success ? DailyQuestState::Completed : DailyQuestState::InProgress;
}

int QuestDataComparable::CompareTo(const QuestDataComparable& other) const {
  // The enumerators' numeric order is the display order of the states, so renumbering
  // DailyQuestState reorders every list.
  const auto mine = static_cast<int32_t>(dailyQuestState), theirs = static_cast<int32_t>(other.dailyQuestState);
  if (mine != theirs) return mine < theirs ? -1 : 1;
  if (dailyQuestState == DailyQuestState::InProgress) {
    // Writes a mutable field from a const method, so one row must not be compared on two threads
    // at once.
    progressThis = Ratio(*this);
    const double otherRatio = Ratio(other);
    // The larger ratio comes first: 8 of 10 (0.8) before 3 of 6 (0.5). The comparison is exact
    // because a tolerance would not be transitive, as the sort requires.
    if (progressThis != otherRatio) return progressThis > otherRatio ? -1 : 1;
  }
  const bool myDefault = BM::Quest::IsDefaultAchievement(TypeOf(*this));
  const bool otherDefault = BM::Quest::IsDefaultAchievement(TypeOf(other));
  if (myDefault != otherDefault) return myDefault ? 1 : -1;
  const auto myType = static_cast<int32_t>(TypeOf(*this)), otherType = static_cast<int32_t>(TypeOf(other));
  if (myType != otherType) return myType < otherType ? -1 : 1;
  return 0;
}

void SortQuestRows(std::vector<QuestDataComparable>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const QuestDataComparable& a, const QuestDataComparable& b) { return a.CompareTo(b) < 0; });
}

namespace QuestFactory {

int32_t FromRareTypeToCyclicQuestPointQuestId(BM::RareType rareType) {
  switch (rareType) {
    case BM::RareType::Common:
    case BM::RareType::Rare:
    // Relies on Common, Rare and Epic being numbered 0, 1 and 2.
    case BM::RareType::Epic: return 364 + static_cast<int32_t>(rareType);
    default: return -1;
  }
}

std::vector<std::shared_ptr<BM::Quest>> GetDailyQuestsAvailable(const BM::CharacterData& characterData) {
  return characterData.GetDailyQuestsAvailable();
}

}  // namespace QuestFactory
