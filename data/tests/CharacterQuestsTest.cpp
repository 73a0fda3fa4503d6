/*
 * Checks how a character record judges its quests: whether the tutorial is done, when a quest list
 * belongs to an earlier day, what leaving a clan does to clan quests, and which quests are on
 * offer. The tests put quests into the fixture's registry through AddQuest, set a few fields of a
 * character and compare the answers, mostly as lists of quest ids. Those ids follow the order of
 * adding, so the order of the AddQuest calls matters.
 */
#include <gtest/gtest.h>

#include "core/time/DataUtilsTime.h"
#include "data/records/Quest.h"
#include "data/tests/CharacterTestSupport.h"

namespace character_quests_test {

using namespace character_test;
namespace DU = KDR::DataModel::Utils::DataUtils;

class CharacterQuestsTest : public CharacterFixture {
 protected:
  // The defaults describe a quest with no demand on season day or tier, so a test names just the
  // property it is about. The registry hands out the id.
  std::shared_ptr<Quest> AddQuest(QuestCategory category, QuestType type = QuestType::KillMobNumber,
                                  int32_t dayAvailable = 0, int32_t hardness = 0) {
    auto quest = registry.AddData<Quest>();
    quest->questCategory = category;
    quest->questType = type;
    quest->dayAvailable = dayAvailable;
    quest->hardness = hardness;
    return quest;
  }
  static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<Quest>>& quests) {
    std::vector<int32_t> out;
    for (const auto& q : quests) out.push_back(q->id);
    return out;
  }
};

TEST_F(CharacterQuestsTest, TutorialIsCompletedByAnyQuestOrARewardedTutorialQuest) {
  auto tutorialQuest = AddQuest(QuestCategory::Tutorial);
  auto otherQuest = AddQuest(QuestCategory::CyclicQuest);
  const struct {
    int32_t questNumber;
    int32_t questId;
    QuestState state;
    bool completed;
  } cases[] = {
      {1, -1, QuestState::None, true},
      {0, -1, QuestState::Rewarded, false},
      {0, 999, QuestState::Rewarded, false},
      {0, otherQuest->id, QuestState::Inprogress, true},
      {0, tutorialQuest->id, QuestState::Rewarded, true},
      {0, tutorialQuest->id, QuestState::Inprogress, false},
  };
  for (const auto& k : cases) {
    // A fresh character for each case keeps state from leaking between rows.
    CharacterData c;
    c.questNumber = k.questNumber;
    c.questData->questId = k.questId;
    c.questData->questState = k.state;
    // A quest number of 1 is enough by itself. With 0 the current quest decides: a quest of
    // another category proves the tutorial is past even while in progress, a tutorial quest has to
    // be Rewarded, and the ids -1 and 999, which name no quest added here, prove nothing.
    EXPECT_EQ(c.IsCompletedTutorial(), k.completed) << k.questNumber << " " << k.questId;
  }
}

TEST_F(CharacterQuestsTest, QuestListsAreOutdatedOnALaterCalendarDay) {
  CharacterData c;
  // The two times lie two minutes apart but on either side of midnight, which separates a change
  // of calendar day from a count of 24 hours.
  const platform::DateTime lateYesterday(2025, 3, 4, 23, 59, 0, 0, platform::DateTimeKind::Local);
  const platform::DateTime earlyToday(2025, 3, 5, 0, 1, 0, 0, platform::DateTimeKind::Local);
  c.dailyQuestCreateTime = DU::TimeToString(lateYesterday);
  EXPECT_TRUE(c.IsDailyQuestOutdated(earlyToday));
  EXPECT_FALSE(c.IsDailyQuestOutdated(lateYesterday.AddSeconds(30)));
  // An empty stamp does not count as outdated, whatever the current time; the missing list is
  // reported by HasNoDailyQuest instead.
  c.dailyQuestCreateTime = "";
  EXPECT_FALSE(c.IsDailyQuestOutdated(platform::DateTime::Now()));
  EXPECT_TRUE(c.HasNoDailyQuest());

  // The clan lists answer differently: with no clan stamp set by this test, both are outdated.
  EXPECT_TRUE(c.IsClanDailyQuestOutdated(earlyToday));
  EXPECT_TRUE(c.IsClanDailyQuestPointOutdated(earlyToday));
  c.clanDailyQuestCreateTime = DU::TimeToString(earlyToday);
  // 00:01 plus 20 hours is 20:01 on the same day.
  EXPECT_FALSE(c.IsClanDailyQuestOutdated(earlyToday.AddHours(20)));
  EXPECT_TRUE(c.HasNoClanDailyQuest());
  c.clanDailyQuestData.push_back(std::make_shared<QuestData>());
  EXPECT_FALSE(c.HasNoClanDailyQuest());
  EXPECT_TRUE(c.HashNoAchievement());
  EXPECT_TRUE(c.HashNoTeamBattleAchievement());
}

TEST_F(CharacterQuestsTest, LeavingAClanLocksItsQuests) {
  CharacterData c;
  c.LockClanQuest();  // empty lists: nothing to do
  // The null entry checks that locking steps over gaps in the list.
  c.clanDailyQuestData = {std::make_shared<QuestData>(), nullptr};
  c.clanDailyQuestDataQuestPoint = {std::make_shared<QuestData>()};
  c.LockClanQuest();
  EXPECT_EQ(c.clanDailyQuestData[0]->questState, QuestState::Rewarded);
  EXPECT_EQ(c.clanDailyQuestDataQuestPoint[0]->questState, QuestState::Rewarded);

  // A null list must come back as an empty one, with its creation stamp cleared as well.
  c.clanDailyQuestDataQuestPoint = nullptr;
  c.clanDailyQuestPointCreateTime = "2025-01-01T00:00:00.000Z";
  c.ResetClanDailyQuestPointData();
  EXPECT_FALSE(c.clanDailyQuestDataQuestPoint.IsNull());
  EXPECT_EQ(c.clanDailyQuestPointCreateTime, "");
  EXPECT_TRUE(c.HasNoClanDailyQuestPoint());
}

// Each tier starts exactly at its lower bound: 32,400 seconds (9 hours) is tier 1 while 32,399 is
// still tier 0. Negative time counts as tier 0.
TEST_F(CharacterQuestsTest, PlayTimeUnlocksDifficultyTiers) {
  const struct {
    int32_t seconds, tier;
  } cases[] = {{-10, 0},     {0, 0},       {32'399, 0},  {32'400, 1},  {89'999, 1},  {90'000, 2},
               {133'200, 3}, {176'400, 4}, {190'800, 5}, {234'000, 6}, {277'199, 6}, {277'200, 7}};
  for (const auto& k : cases) EXPECT_EQ(CharacterData::GetHardness(k.seconds), k.tier) << k.seconds;
  EXPECT_EQ(CharacterData::GetSeasonHardness(), 99);
}

TEST_F(CharacterQuestsTest, DailyQuestsOfferedFollowDaysTierAndKind) {
  while (registry.GetDataCount<Quest>() < 357) AddQuest(QuestCategory::CyclicQuest);
  // The loop above fills the registry up to 357 quests, so this one gets the id that the daily
  // list leaves out. The fillers are cyclic quests and appear in neither list.
  auto excluded = AddQuest(QuestCategory::DailyQuest);  // id 357
  ASSERT_EQ(excluded->id, 357);
  auto plain = AddQuest(QuestCategory::DailyQuest);
  auto dayThree = AddQuest(QuestCategory::DailyQuest, QuestType::KillMobNumber, 3);
  auto hard = AddQuest(QuestCategory::DailyQuest, QuestType::KillMobNumber, 0, 1);
  // This quest and the next three must stay out of every list below: three because of their type,
  // the last because it is not available.
  AddQuest(QuestCategory::DailyQuest, QuestType::CompleteQuest);
  AddQuest(QuestCategory::DailyQuest, QuestType::ContinuosLogin);
  AddQuest(QuestCategory::DailyQuest, QuestType::UsedQMInShop);
  AddQuest(QuestCategory::DailyQuest)->isAvailable = false;

  CharacterData c;
  c.id = "quester";
  // 2.9 days into the season the quest for day 3 is still held back, and at 3.01 days it is
  // offered. The margins also absorb the time that passes between this line and the call.
  hub->seasonStartDate = platform::DateTime::Now() - platform::TimeSpan::FromHours(2.9 * 24);
  EXPECT_EQ(Ids(c.GetDailyQuestsAvailable()), (std::vector<int32_t>{plain->id}));
  hub->seasonStartDate = platform::DateTime::Now() - platform::TimeSpan::FromHours(3.01 * 24);
  EXPECT_EQ(Ids(c.GetDailyQuestsAvailable()), (std::vector<int32_t>{plain->id, dayThree->id}));
  c.totalPlayerTime = 30'000;
  // Both play time fields count together: 30,000 + 2,400 = 32,400 seconds, just enough for tier 1.
  // Neither reaches it alone.
  c.totalTimePlay = 2'400;
  EXPECT_EQ(Ids(c.GetDailyQuestsAvailable()), (std::vector<int32_t>{plain->id, dayThree->id, hard->id}));

  EXPECT_TRUE(c.GetClanDailyQuestsAvailable().empty());
  // The id kept out of the daily quests may be a clan daily quest.
  excluded->questCategory = QuestCategory::ClanDailyQuest;
  EXPECT_EQ(Ids(c.GetClanDailyQuestsAvailable()), (std::vector<int32_t>{357}));
  // Three daily and two clan queries were made, so two preparations fit one for each clan query.
  EXPECT_EQ(checker->prepared, (std::vector<std::string>{"quester", "quester"}));
}

TEST_F(CharacterQuestsTest, ClanDailyQuestsWithConditionsNeedTheQuestChecker) {
  auto open = AddQuest(QuestCategory::ClanDailyQuest);
  auto gated = AddQuest(QuestCategory::ClanDailyQuest);
  // The condition is the one difference between the two quests, so it alone explains why the
  // second id is missing.
  gated->questReciveConditions.push_back(std::make_shared<KDR::QuestModule::ClanCondition>());
  CharacterData c;
  EXPECT_EQ(Ids(c.GetClanDailyQuestsAvailable()), (std::vector<int32_t>{open->id}));
}

}  // namespace character_quests_test
