// The row order of the quest lists and the cyclic quest-point ids.
#include <gtest/gtest.h>

#include <vector>

#include "quests/rules/QuestOrdering.h"

namespace quest_ordering_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using BM::QuestType;

// Only the id and type are set; the sorting tests need nothing else from the quest's
// configuration.
std::shared_ptr<BM::Quest> QuestOf(int32_t id, QuestType type) {
  auto q = std::make_shared<BM::Quest>();
  q->id = id;
  q->questType = type;
  return q;
}

// The same id goes into the quest and its record, so a sorted row can be told by its record alone.
// The check result is supplied by hand, which lets a test pair any record state with any outcome
// without running a real check.
QuestDataComparable Row(int32_t id, QuestType type, ErrorCode code, int32_t current, int32_t require,
                        BM::QuestState state = BM::QuestState::Inprogress) {
  auto data = std::make_shared<BM::QuestData>();
  data->questId = id;
  data->questState = state;
  return QuestDataComparable(QuestOf(id, type), data, BM::QuestCheckResult{code, current, require});
}

std::vector<int32_t> Ids(const std::vector<QuestDataComparable>& rows) {
  std::vector<int32_t> ids;
  for (const auto& row : rows) ids.push_back(row.questData->questId);
  return ids;
}

TEST(QuestRowOrder, StateFromTheRecordAndTheCheck) {
  // The record's claimed state wins over the check: the check says 5 of 5, yet the row shows 0 of
  // 0.
  const auto rewarded = Row(1, QuestType::KillMobNumber, ErrorCode::Success, 5, 5, BM::QuestState::Rewarded);
  EXPECT_EQ(rewarded.dailyQuestState, DailyQuestState::Rewarded);
  EXPECT_EQ(rewarded.currentValue, 0);
  EXPECT_EQ(rewarded.requireValue, 0);
  const auto done = Row(2, QuestType::KillMobNumber, ErrorCode::Success, 5, 5);
  EXPECT_EQ(done.dailyQuestState, DailyQuestState::Completed);
  const auto running = Row(3, QuestType::KillMobNumber, ErrorCode::InsufficientStat, 2, 5);
  EXPECT_EQ(running.dailyQuestState, DailyQuestState::InProgress);
  EXPECT_EQ(running.currentValue, 2);
  EXPECT_EQ(running.requireValue, 5);
}

TEST(QuestRowOrder, ClaimableFirstThenNearestThenDefaultAchievementsLastThenKind) {
  std::vector<QuestDataComparable> rows = {
      Row(1, QuestType::KillMobNumber, ErrorCode::Success, 9, 9, BM::QuestState::Rewarded),
      Row(2, QuestType::KillMobNumber, ErrorCode::InsufficientStat, 3, 10),
      Row(3, QuestType::KillMobNumber, ErrorCode::InsufficientStat, 1, 2),
      Row(4, QuestType::KillMobNumber, ErrorCode::InsufficientStat, 0, 0),
      Row(5, QuestType::TotalArenaCount, ErrorCode::Success, 1, 1),
      Row(6, QuestType::OpenChestNumber, ErrorCode::Success, 1, 1),
      Row(7, QuestType::KillMobNumber, ErrorCode::Success, 1, 1),
  };
  // Rows 2 and 3 stand in the input with the lesser ratio first (0.3 before 0.5), and rows 5, 6
  // and 7 in the reverse of their expected order, so an unsorted list cannot pass.
  SortQuestRows(rows);
  // Completed (kinds 0 and 2, then the default achievement), in progress (1/2, 3/10, then the row
  // that asks nothing), claimed.
  EXPECT_EQ(Ids(rows), (std::vector<int32_t>{7, 6, 5, 3, 2, 4, 1}));
  // After the sort these are quests 3 and 2, at 1/2 and 3/10. The greater ratio compares as
  // smaller, which is what puts it nearer the top.
  EXPECT_LT(rows[3].CompareTo(rows[4]), 0);
  EXPECT_DOUBLE_EQ(rows[3].progressThis, 0.5) << "the row's own ratio is written while it is compared";
}

TEST(QuestRowOrder, RowsEqualOnEveryRuleKeepTheirOrder) {
  std::vector<QuestDataComparable> rows;
  // Ten rows that differ only in id compare as 0, so their order holds only if the sort itself is
  // stable.
  for (int32_t id = 10; id < 20; ++id) rows.push_back(Row(id, QuestType::KillBossNumber, ErrorCode::Success, 1, 1));
  EXPECT_EQ(rows[0].CompareTo(rows[1]), 0);
  SortQuestRows(rows);
  EXPECT_EQ(Ids(rows), (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(QuestRowOrder, CyclicQuestPointIds) {
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(BM::RareType::Common), 364);
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(BM::RareType::Rare), 365);
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(BM::RareType::Epic), 366);
  // A rarity without a point quest gives -1, and so do values outside the enum on either side, so
  // a caller has to test for -1 before using the result as a quest id.
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(BM::RareType::Legendary), -1);
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(static_cast<BM::RareType>(-1)), -1);
  EXPECT_EQ(QuestFactory::FromRareTypeToCyclicQuestPointQuestId(static_cast<BM::RareType>(7)), -1);
}

}  // namespace quest_ordering_test
