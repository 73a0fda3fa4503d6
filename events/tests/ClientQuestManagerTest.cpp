/*
 * Runs a ClientQuestManager through the events it subscribes to and checks its stored quests, the
 * calls it makes and the dot refreshes. Full lists come in through Get, partial changes through
 * Update, and rerolls, claims, errors and clan events are raised directly. Categories differ in
 * what is kept: some hold a list, others just the first quest, and a quest with id -1 means that
 * there is none. Several tests keep a list pointer across an event, because windows hold such
 * pointers and the manager has to change the list in place. Time moves only when a test ticks the
 * engine.
 */
#include <gtest/gtest.h>

#include "data/records/Quest.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/tests/ClientManagerTestSupport.h"
#include "platform/engine/Debug.h"

namespace clientmgr_test {
namespace client_quest_manager_test {

using QuestList = ClientQuestManager::QuestList;

// The completed step is what most merge checks look at: it starts at 0, so another value shows
// that the changed quest was taken over.
std::shared_ptr<QuestData> Q(int32_t id, int32_t completed = 0, QuestState state = QuestState::Inprogress) {
  auto q = std::make_shared<QuestData>();
  q->questId = id;
  q->completedStep = completed;
  q->questState = state;
  return q;
}

// The reroll number and points default to 0, so tests that leave them out also set those values to
// 0 in the reply.
GetQuestDataResponse Response(QuestCategory category, QuestList quests, int32_t reroll = 0, int32_t points = 0) {
  GetQuestDataResponse r;
  r.CompleteQuestCategory = category;
  r.QuestDatas = std::move(quests);
  r.RerollNumber = reroll;
  r.QuestPointStatistic = points;
  return r;
}

// A null entry becomes -99, which makes a hole in the list visible instead of crashing the helper.
// A null list gives {}, the same as an empty one.
std::vector<int32_t> Ids(const ClientQuestManager::QuestListPtr& list) {
  std::vector<int32_t> out;
  if (list)
    for (const auto& q : *list) out.push_back(q ? q->questId : -99);
  return out;
}

class ClientQuestManagerTest : public ClientManagerFixture {
 protected:
  ClientQuestManagerTest() {
    quests = Make<ClientQuestManager>("Quests");
    // Drops whatever the first frame logged, so tests start from an empty log.
    calls.clear();
  }
  // Puts all the responses into one event; isInit belongs to the event as a whole, not to a single
  // response.
  void Get(std::vector<GetQuestDataResponse> responses, bool isInit = false) {
    GetQuestEvent e;
    e.dataResponses = platform::List<GetQuestDataResponse>(std::move(responses));
    e.isInit = isInit;
    EventDispatcher::Raise(e);
  }
  void Update(QuestCategory category, QuestList changes) {
    EventDataUpdateMultiQuestCallback e;
    e.data.Category = category;
    e.data.QuestDataChange = std::move(changes);
    EventDispatcher::Raise(e);
  }
  void RerollError(QuestCategory category) {
    RerollQuestErrorResponse e;
    e.ErrorMessage = "busy";
    e.Category = category;
    EventDispatcher::Raise(e);
  }
  // One single frame of the given length, not many short ones. It carries the retry limit past its
  // minute without waiting.
  void Advance(float seconds) { engine_.Tick(seconds); }

  ClientQuestManager* quests = nullptr;
};

TEST_F(ClientQuestManagerTest, EachCategoryIsStoredInItsPlaceAndItsWindowReloads) {
  struct Case {
    QuestCategory category;
    std::function<void(ClientQuestManager&)> check;
    CallLog windowCalls;
  };
  // Each row gets the same payload: quests 10 and 11, reroll number 3, points 7. A category that
  // holds a list must keep both quests, one that holds a single quest must keep 10. The third
  // field is the exact log, so an extra window call fails the row too.
  const Case cases[] = {
      {QuestCategory::CyclicQuest,
       [](ClientQuestManager& m) {
         EXPECT_EQ(m.GetCyclicQuestData()->questId, 10);
         EXPECT_EQ(m.GetCyclicQuestPoint_Statistic(), 7);
         EXPECT_EQ(m.GetCyclicQuestRerollNumber(), 3);
       },
       {"Cyclic.OnNewQuestCallback"}},
      {QuestCategory::DailyQuest,
       [](ClientQuestManager& m) {
         EXPECT_EQ(Ids(m.GetDailyQuestData()), (std::vector<int32_t>{10, 11}));
         EXPECT_EQ(m.GetMyDailyQuestPoint_Statistic(), 7);
         EXPECT_EQ(m.GetDailyQuestRerollNumber(), 3);
       },
       {"Daily.OnGetQuestData(DailyQuest)"}},
      {QuestCategory::Achivement,
       [](ClientQuestManager& m) {
         EXPECT_EQ(Ids(m.GetAchievements()), (std::vector<int32_t>{10, 11}));
         EXPECT_EQ(m.GetAchievementQuestPoint_Statistic(), 7);
       },
       {"Daily.OnGetQuestData(Achivement)"}},
      {QuestCategory::ContinuousLogin,
       [](ClientQuestManager& m) {
         EXPECT_EQ(Ids(m.GetContinuousLoginQuestDatas()), (std::vector<int32_t>{10, 11}));
         EXPECT_EQ(m.GetNumberLoginOnSeason_Statistic(), 7);
       },
       {"Daily.OnGetQuestData(ContinuousLogin)"}},
      {QuestCategory::AchievementTeamBattle,
       [](ClientQuestManager& m) {
         EXPECT_EQ(Ids(m.GetTeamBattleAchievement()), (std::vector<int32_t>{10, 11}));
         // Team battle points are read through the same getter as those of the ordinary
         // achievements.
         EXPECT_EQ(m.GetAchievementQuestPoint_Statistic(), 7);
       },
       {"FactionWar.OnTabChange(1)"}},
      {QuestCategory::DailyQuestPoint,
       [](ClientQuestManager& m) {
         EXPECT_EQ(m.GetDailyQuestPoint()->questId, 10);
         EXPECT_EQ(m.GetMyDailyQuestPoint_Statistic(), 7);
       },
       {"Daily.OnGetQuestData(DailyQuestPoint)"}},
      {QuestCategory::AchievementQuestPoint,
       [](ClientQuestManager& m) { EXPECT_EQ(m.GetMyAchievementQuestPointQuestData()->questId, 10); },
       {"Daily.OnGetQuestData(AchievementQuestPoint)"}},
      {QuestCategory::ContinuousLoginQuestPoint,
       [](ClientQuestManager& m) {
         EXPECT_EQ(m.GetContinuousLoginQuestDataQuestPoint()->questId, 10);
         EXPECT_EQ(m.GetLoginPoint(), 7);
       },
       {"Daily.OnGetQuestData(ContinuousLoginQuestPoint)"}},
      {QuestCategory::CyclicQuestPoint,
       [](ClientQuestManager& m) {
         EXPECT_EQ(m.GetCyclicQuestDataQuestPoint()->questId, 10);
         EXPECT_EQ(m.GetQuestScore(), 7);
       },
       {"Cyclic.OnNewQuestCallback"}},
      {QuestCategory::ClanDailyQuest,
       [](ClientQuestManager& m) {
         EXPECT_EQ(Ids(m.GetMyClanQuestData()), (std::vector<int32_t>{10, 11}));
       },
       {"Clan.UpdateClanQuestPanel"}},
      {QuestCategory::ClanDailyQuestPoint,
       [](ClientQuestManager& m) {
         // Unlike the other point categories in this table, the clan's one keeps the whole list.
         EXPECT_EQ(Ids(m.GetClanQuestPointData()), (std::vector<int32_t>{10, 11}));
       },
       {"Clan.UpdateClanQuestPanel"}},
      {QuestCategory::DailyReward, [](ClientQuestManager&) {}, {}},
      {QuestCategory::All, [](ClientQuestManager&) {}, {}},
  };
  // The fake starts closed, and the team battle row expects a tab change, which is for an open
  // window.
  views.factionWar.open = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.category));
    calls.clear();
    // Exactly one dot refresh per event is expected, also for DailyReward and All, which call no
    // window.
    const int refreshes = dots.questRefreshes;
    Get({Response(c.category, {Q(10), Q(11)}, 3, 7)});
    c.check(*quests);
    EXPECT_EQ(calls, c.windowCalls);
    EXPECT_EQ(dots.questRefreshes, refreshes + 1);
  }
}

TEST_F(ClientQuestManagerTest, AnUnknownCategoryIsLogged) {
  platform::LogCapture log;
  // The cast makes a category the manager has no case for; the message then shows the bare number.
  Get({Response(static_cast<QuestCategory>(42), {Q(1)})});
  EXPECT_TRUE(log.Contains("[ClientQuestManager] [SetQuestData] quest category not implement 42"));
}

TEST_F(ClientQuestManagerTest, TutorialAndBeginnerTakeTheFirstRealQuest) {
  auto& data = DataHolder::Instance();
  // Six definitions are enough for the ids 4 and 5 used below.
  for (int i = 0; i < 6; ++i) data.AddData<Quest>();

  GetQuestDataResponse tutorial = Response(QuestCategory::Tutorial, {Q(5), Q(6)});
  tutorial.QuestIdsCompleted = {1, 2};
  Get({tutorial, Response(QuestCategory::Beginner, {Q(4)})});
  EXPECT_EQ(quests->GetTutorial()->questId, 5);
  EXPECT_EQ(quests->GetTutorialQuestEditor(), data.GetData<Quest>(5));
  EXPECT_EQ(*quests->GetTutorialQuestIdsCompleted(), (platform::List<int32_t>{1, 2}));
  EXPECT_EQ(quests->GetMyBeginnerQuestData()->questId, 4);
  EXPECT_EQ(quests->GetMyBeginngerQuestEditor(), data.GetData<Quest>(4));
  EXPECT_EQ(calls, (CallLog{"Daily.ReloadMainQuestPanel", "Beginner.OnGetQuest(4)"}));

  calls.clear();
  // Id -1 clears both the quest and its definition, so a panel can't go on showing the old text.
  GetQuestDataResponse none = Response(QuestCategory::Tutorial, {Q(-1)});
  none.QuestIdsCompleted = {};
  Get({none, Response(QuestCategory::Beginner, {Q(-1)}), Response(QuestCategory::Beginner, {})});
  EXPECT_EQ(quests->GetTutorial(), nullptr);
  EXPECT_EQ(quests->GetTutorialQuestEditor(), nullptr);
  EXPECT_EQ(quests->GetTutorialQuestIdsCompleted(), nullptr);
  EXPECT_EQ(quests->GetMyBeginnerQuestData(), nullptr);
  // The window is handed what the reply held, not what was stored: the quest with id -1 reaches it
  // as it is, though the manager keeps null, and an empty list reaches it as null.
  EXPECT_EQ(calls, (CallLog{"Daily.ReloadMainQuestPanel", "Beginner.OnGetQuest(-1)", "Beginner.OnGetQuest(null)"}));
}

// Finishing the line's first step hands over its next quest: the data and the definition the HUD's
// panel reads the step's text from go over together, so the panel shows the new step, not the old
// one's text over the new progress.
TEST_F(ClientQuestManagerTest, TheBeginnerLinesNextQuestComesWithItsDefinition) {
  auto& data = DataHolder::Instance();
  for (int i = 0; i < 6; ++i) data.AddData<Quest>();
  Get({Response(QuestCategory::Beginner, {Q(4)})});
  ASSERT_EQ(quests->GetMyBeginngerQuestEditor(), data.GetData<Quest>(4));
  // The rows build on each other: quest 5 replaces 4, id -1 then clears it, and a null quest must
  // leave it cleared.
  const struct {
    const char* name;
    std::shared_ptr<QuestData> next;
    int32_t questId;  // -1: no quest left
  } cases[] = {{"the next quest", Q(5), 5}, {"the line's end", Q(-1), -1}, {"nothing", nullptr, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    EventDispatcher::Raise(FinishBeginnerStep1Response{c.next});
    if (c.questId < 0) {
      EXPECT_EQ(quests->GetMyBeginnerQuestData(), nullptr);
      EXPECT_EQ(quests->GetMyBeginngerQuestEditor(), nullptr);
    } else {
      ASSERT_NE(quests->GetMyBeginnerQuestData(), nullptr);
      EXPECT_EQ(quests->GetMyBeginnerQuestData()->questId, c.questId);
      EXPECT_EQ(quests->GetMyBeginngerQuestEditor(), data.GetData<Quest>(c.questId));
    }
    // The window hears of the finished step in each case, also when no quest is left.
    EXPECT_EQ(calls, (CallLog{"Beginner.OnFinishBeginnerStep1"}));
  }
}

TEST_F(ClientQuestManagerTest, InitialisationStepIsReportedByKind) {
  // One cyclic response makes the whole event the cyclic step, even behind a daily one. The second
  // event has none and counts as general, the third is not an initial one, so three events give
  // two entries.
  Get({Response(QuestCategory::DailyQuest, {}), Response(QuestCategory::CyclicQuest, {Q(1)})}, true);
  Get({Response(QuestCategory::DailyQuest, {})}, true);
  Get({Response(QuestCategory::CyclicQuest, {Q(1)})}, false);
  EXPECT_EQ(session.progress, (std::vector<std::string>{"[Cyclic Quest Init]", "[General Quest Init]"}));

  GetQuestEvent nullList;
  // A null response list must not stop the handler from reaching its report.
  nullList.dataResponses = nullptr;
  nullList.isInit = true;
  EventDispatcher::Raise(nullList);
  EXPECT_EQ(session.progress.back(), "[General Quest Init]");
}

TEST_F(ClientQuestManagerTest, PartialUpdateMergesByIdAndKeepsLengthAndOrder) {
  Get({Response(QuestCategory::DailyQuest, {Q(1), Q(2), Q(3)})});
  // Held across the update, as a window would do, to tell an update in place from a new list.
  auto held = quests->GetDailyQuestData();
  calls.clear();

  // Traced through: 3 gets step 5, 99 is not held and is dropped, 1 gets step 2 and then 4, and 2
  // is not mentioned and keeps 0.
  Update(QuestCategory::DailyQuest, {Q(3, 5), Q(99, 1), Q(1, 2), Q(1, 4)});
  EXPECT_EQ(quests->GetDailyQuestData(), held);  // the same list, updated in place
  EXPECT_EQ(Ids(held), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ((*held)[0]->completedStep, 4);  // the last match wins
  EXPECT_EQ((*held)[1]->completedStep, 0);
  EXPECT_EQ((*held)[2]->completedStep, 5);
  EXPECT_EQ(calls, CallLog{"Daily.MarkQuestDataDirty(DailyQuest)"});

  calls.clear();
  Update(QuestCategory::DailyQuest, {Q(50, 1)});  // nothing held matches: unchanged, still dirty
  EXPECT_EQ(Ids(held), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(calls, CallLog{"Daily.MarkQuestDataDirty(DailyQuest)"});
}

TEST_F(ClientQuestManagerTest, PartialUpdateOfEachMergedCategory) {
  Get({Response(QuestCategory::Achivement, {Q(1)}), Response(QuestCategory::AchievementTeamBattle, {Q(2)}),
       Response(QuestCategory::ClanDailyQuest, {Q(3)})});
  // The steps 9, 8 and 7 all differ, so a change merged into the wrong list would show.
  Update(QuestCategory::Achivement, {Q(1, 9)});
  Update(QuestCategory::AchievementTeamBattle, {Q(2, 8)});
  Update(QuestCategory::ClanDailyQuest, {Q(3, 7)});
  EXPECT_EQ((*quests->GetAchievements())[0]->completedStep, 9);
  EXPECT_EQ((*quests->GetTeamBattleAchievement())[0]->completedStep, 8);
  EXPECT_EQ((*quests->GetMyClanQuestData())[0]->completedStep, 7);
}

TEST_F(ClientQuestManagerTest, PartialUpdateInTheBeginnerLandOnlyRefreshesTheDots) {
  Get({Response(QuestCategory::DailyQuest, {Q(1)})});
  player.beginnerLand = true;
  calls.clear();
  const int refreshes = dots.questRefreshes;
  // The change is dropped, not put off: the step stays 0 rather than 6, and just the dot refresh
  // takes place.
  Update(QuestCategory::DailyQuest, {Q(1, 6)});
  EXPECT_EQ((*quests->GetDailyQuestData())[0]->completedStep, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dots.questRefreshes, refreshes + 1);
}

TEST_F(ClientQuestManagerTest, PartialUpdateWithoutHeldQuestsIsLogged) {
  platform::LogCapture log;
  // No daily list has arrived yet, so there is nothing to merge into; the change is logged and not
  // taken as a new list.
  Update(QuestCategory::DailyQuest, {Q(1)});
  EXPECT_TRUE(log.Contains("[HandleQuestResponse] Quest datas null DailyQuest"));

  // The tutorial is updated, then there is no list to merge into.
  Update(QuestCategory::Tutorial, {Q(8)});
  EXPECT_EQ(quests->GetTutorial()->questId, 8);
  EXPECT_TRUE(log.Contains("[HandleQuestResponse] Quest datas null Tutorial"));

  const int refreshes = dots.questRefreshes;
  // The beginner quest is a single one and needs no held list, so it is stored without the message
  // the tutorial causes.
  Update(QuestCategory::Beginner, {Q(4)});
  EXPECT_EQ(quests->GetMyBeginnerQuestData()->questId, 4);
  EXPECT_FALSE(log.Contains("Quest datas null Beginner"));
  EXPECT_EQ(dots.questRefreshes, refreshes + 1);
}

TEST_F(ClientQuestManagerTest, ErrorsSendAtMostThreeRefreshesPerMinute) {
  platform::LogCapture log;
  Advance(100);
  // Errors come at 100, 130, 160 and 190 seconds. The fourth is refused although 90 seconds have
  // passed since the first, so the minute does not run from the first error; gaps of 30 seconds
  // keep the count going.
  for (int i = 0; i < 4; ++i) {
    RerollError(QuestCategory::CyclicQuest);
    Advance(30);
  }
  EXPECT_EQ(Count("GetOrAddQuestCyclic(77,false)"), 3);
  EXPECT_EQ(log.Count("[ClientQuestManager] Max retries reached (3). User must close/reopen view to refresh."), 1u);
  EXPECT_TRUE(log.Contains("[ClientQuestManager] Auto-refreshing quest data (retry 3/3)"));
  EXPECT_EQ(Count("Cyclic.OnRerollQuestError"), 4);  // the window hears of every one

  // The clock now stands at 281, 91 seconds after the last error, so the count starts again and
  // the next error is number 1.
  Advance(61);
  // A daily error sends the same cyclic request as a cyclic one and uses the same counter; only
  // the window that is told differs.
  RerollError(QuestCategory::DailyQuest);
  EXPECT_EQ(Count("GetOrAddQuestCyclic(77,false)"), 4);
  EXPECT_EQ(quests->questErrorRetryCount(), 1);
  EXPECT_TRUE(Called("Daily.OnRerollQuestError"));
}

TEST_F(ClientQuestManagerTest, AbandonErrorsShareTheCounterAndAWindowResetsIt) {
  Advance(100);
  // These two use up two of the three tries. The first abandon error is the third and still sends
  // its refresh, the second is over the limit, but the window hears of both.
  RerollError(QuestCategory::CyclicQuest);
  RerollError(QuestCategory::CyclicQuest);
  AbandonQuestErrorResponse abandon;
  abandon.ErrorMessage = "no";
  abandon.Category = QuestCategory::CyclicQuest;
  EventDispatcher::Raise(abandon);
  EventDispatcher::Raise(abandon);
  EXPECT_EQ(Count("RefreshCyclicQuestPoint(77)"), 1);
  EXPECT_EQ(Count("Cyclic.OnAbandonQuestError"), 2);

  // After the reset the next error counts as 1 again, so its refresh goes out without a minute
  // having passed.
  quests->ResetQuestErrorRetryCount();
  EventDispatcher::Raise(abandon);
  EXPECT_EQ(Count("RefreshCyclicQuestPoint(77)"), 2);

  session.character = nullptr;  // no character: counted, nothing sent
  EventDispatcher::Raise(abandon);
  EXPECT_EQ(Count("RefreshCyclicQuestPoint(77)"), 2);
  // One error since the reset with a character and one without make 2: the try is used up even
  // when nothing could be sent.
  EXPECT_EQ(quests->questErrorRetryCount(), 2);
}

TEST_F(ClientQuestManagerTest, RerollsReplaceTheOldQuest) {
  // Id 2 is held twice on purpose: a reroll replaces the first match and leaves the second, which
  // gives 1, 20, 2.
  Get({Response(QuestCategory::DailyQuest, {Q(1), Q(2), Q(2)}), Response(QuestCategory::Achivement, {Q(5)})});
  calls.clear();
  RerollQuestResponse daily;
  daily.CompleteQuestCategory = QuestCategory::DailyQuest;
  daily.NewQuest = Q(20);
  daily.OldQuestIdTarget = 2;
  daily.RerollNumber = 4;
  EventDispatcher::Raise(daily);
  EXPECT_EQ(Ids(quests->GetDailyQuestData()), (std::vector<int32_t>{1, 20, 2}));
  EXPECT_EQ(quests->GetDailyQuestRerollNumber(), 4);

  // Copied from the daily reply, so the new quest is again 20; the category, the old id and the
  // reroll number are what change.
  RerollQuestResponse achievement = daily;
  achievement.CompleteQuestCategory = QuestCategory::Achivement;
  achievement.OldQuestIdTarget = 5;
  achievement.RerollNumber = 2;
  EventDispatcher::Raise(achievement);
  EXPECT_EQ(Ids(quests->GetAchievements()), std::vector<int32_t>{20});
  EXPECT_EQ(quests->GetAchievementRerollNumber(), 2);

  RerollQuestResponse clan = daily;
  clan.CompleteQuestCategory = QuestCategory::ClanDailyQuest;
  EventDispatcher::Raise(clan);  // no clan quests held: ignored
  // Two lines for three rerolls: the clan reroll found no list and told no window.
  EXPECT_EQ(calls, (CallLog{"Daily.HandleResponse", "Daily.HandleResponse"}));
  EXPECT_EQ(dots.questRefreshes, 4);
}

TEST_F(ClientQuestManagerTest, ClaimsShowTheirResultsByCategory) {
  struct Case {
    QuestCategory category;
    CallLog expected;
  };
  // The reply's quest data is handled first, as a Get would do it, and the result is shown after
  // that, so the order inside a row matters. Cyclic claims go to their own window without the
  // reward window. The faction war window is closed here, so its row has the claim but no tab
  // change.
  const Case cases[] = {
      {QuestCategory::DailyQuest, {"Daily.OnGetQuestData(DailyQuest)", "Reward.Show(1,0,Quest)"}},
      {QuestCategory::CyclicQuest, {"Cyclic.OnNewQuestCallback", "Cyclic.OnCompletedQuest"}},
      {QuestCategory::CyclicQuestPoint, {"Cyclic.OnNewQuestCallback", "Cyclic.OnCompletedQuestPoint"}},
      {QuestCategory::ClanDailyQuest, {"Clan.UpdateClanQuestPanel", "Clan.OnClaim", "Reward.Show(1,0,Quest)"}},
      {QuestCategory::AchievementTeamBattle, {"FactionWar.OnClaim"}},
      {QuestCategory::DailyReward, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.category));
    calls.clear();
    ClaimQuestResponse claim;
    claim.Data = Response(c.category, {Q(1)}, 0, 4);
    // One currency and no equipment, which is the (1,0,Quest) in the rows above.
    claim.CurrenciesReward = {std::make_shared<CurrencyData>(10, CurrencyID::Gold)};
    EventDispatcher::Raise(claim);
    EXPECT_EQ(calls, c.expected);
  }
  // Both cyclic rows carried 4 points, yet the value ends at 0 because the point quest was claimed
  // last.
  EXPECT_EQ(quests->GetCyclicQuestPoint_Statistic(), 0);  // a claimed point quest starts again
}

TEST_F(ClientQuestManagerTest, DiamondRewardRefreshesAnOpenQuestWindowTwoFramesLater) {
  auto& data = DataHolder::Instance();
  for (int i = 0; i < 3; ++i) data.AddData<Quest>();
  auto waitsForDiamond = data.GetData<Quest>(2);
  // A delayed refresh needs a daily quest whose definition has a level of type HaveCurrency that
  // asks for Diamond. Quest 2 is made into one; quest 1 stays plain.
  waitsForDiamond->isMultiLevel = true;
  auto level = std::make_shared<QuestLevelData>();
  level->questType = QuestType::HaveCurrency;
  level->currencyRequire = CurrencyID::Diamond;
  waitsForDiamond->levels = {level};

  Get({Response(QuestCategory::DailyQuest, {Q(1), Q(2)})});
  // The refresh is meant for a window that is showing, and the fake starts closed.
  views.daily.open = true;
  calls.clear();
  ClaimQuestResponse claim;
  claim.Data = Response(QuestCategory::DailyQuest, {Q(1, 0, QuestState::Rewarded), Q(2)});
  // The null entry must be stepped over in the search for Diamond, but it still counts in the size
  // passed to the reward window, hence the 2 below.
  claim.CurrenciesReward = {nullptr, std::make_shared<CurrencyData>(10, CurrencyID::Diamond)};
  EventDispatcher::Raise(claim);
  EXPECT_TRUE(Called("Reward.Show(2,0,Quest)"));
  EXPECT_FALSE(Called("Daily.MarkAllQuestDataDirty"));
  Tick();
  EXPECT_FALSE(Called("Daily.MarkAllQuestDataDirty"));
  // By the end of these two frames the refresh has run, and the counts of 1 show that it does not
  // repeat.
  Tick();
  Tick();
  EXPECT_EQ(Count("Daily.MarkAllQuestDataDirty"), 1);
  EXPECT_EQ(Count("Daily.ReloadCurrentTab"), 1);

  // Gold, or no daily quest waiting for Diamond: no delayed refresh.
  calls.clear();
  claim.CurrenciesReward = {std::make_shared<CurrencyData>(10, CurrencyID::Gold)};
  EventDispatcher::Raise(claim);
  // The reverse case: the reward is Diamond, but quest 2 is no longer in the list and quest 1
  // waits for no currency.
  claim.Data = Response(QuestCategory::DailyQuest, {Q(1)});
  claim.CurrenciesReward = {std::make_shared<CurrencyData>(10, CurrencyID::Diamond)};
  EventDispatcher::Raise(claim);
  // Four frames are more than the delay, so a refresh wrongly started would have shown up by now.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_FALSE(Called("Daily.MarkAllQuestDataDirty"));
}

TEST_F(ClientQuestManagerTest, SetAchievementsNullEmptiesTheListAWindowHolds) {
  Get({Response(QuestCategory::Achivement, {Q(1), Q(2)})});
  auto windowCopy = quests->GetAchievements();
  // Null empties the shared list instead of replacing it, so a window that kept the pointer sees
  // no stale achievements.
  quests->SetAchievements(nullptr);
  EXPECT_TRUE(windowCopy->empty());
  EXPECT_EQ(quests->GetAchievements(), windowCopy);
}

TEST_F(ClientQuestManagerTest, OtherMembersClanQuests) {
  OtherClanDailyQuestDatas others;
  GetClanDailyQuestDataResponse ann{Response(QuestCategory::ClanDailyQuest, {Q(1), Q(2)}), "ann"};
  GetClanDailyQuestDataResponse bob{Response(QuestCategory::ClanDailyQuest, {Q(1)}), "bob"};
  GetClanDailyQuestDataResponse skipped{Response(QuestCategory::DailyQuest, {Q(1)}), "carl"};
  // Four replies make three rows: carl's has another category and is skipped, while ann's second
  // one is kept, as rows are not merged by name.
  others.datas = {ann, bob, skipped, ann};
  EventDispatcher::Raise(others);
  auto rows = quests->GetOtherClanQuestData();
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0]->userName, "ann");
  EXPECT_EQ((*rows)[0]->questCategory, QuestCategory::ClanDailyQuest);
  EXPECT_TRUE(Called("Clan.OnGetOtherClanQuestCallback"));

  RerollOtherQuestResponse reroll;
  reroll.userName = "ann";
  reroll.rerollQuestResponse.NewQuest = Q(30);
  reroll.rerollQuestResponse.OldQuestIdTarget = 1;
  EventDispatcher::Raise(reroll);
  // The reroll goes to each row with the user name ann, so both the first and the third now start
  // with 30.
  EXPECT_EQ((*rows)[0]->questDatas[0]->questId, 30);
  EXPECT_EQ((*rows)[2]->questDatas[0]->questId, 30);
  EXPECT_EQ((*rows)[1]->questDatas[0]->questId, 1);  // bob keeps his

  // A kick removes the member's row by user name, the last one first.
  calls.clear();
  KickClanMemberResponse kick;
  // The two names differ, so the removal can only have matched on the user name.
  kick.memberName = "ann";
  kick.memberCharacterName = "Ann the Bold";
  EventDispatcher::Raise(kick);
  // The rows ann, bob, ann become ann, bob: one row goes per kick, searched from the back. The
  // pointer taken before the kick sees the change, so the list is edited in place.
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0]->userName, "ann");
  EXPECT_EQ((*rows)[1]->userName, "bob");
  EXPECT_EQ(calls, CallLog{"Clan.ReloadOtherClanQuest"});

  // Stored so that the leave below has something to clear: leaving drops the clan point quests as
  // well as the member's row.
  Get({Response(QuestCategory::ClanDailyQuestPoint, {Q(7)})});
  LeaveClanResponse leave;
  leave.memberName = "bob";
  leave.memberCharacterName = "Bobby";
  EventDispatcher::Raise(leave);
  EXPECT_EQ(quests->GetClanQuestPointData(), nullptr);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0]->userName, "ann");

  // A name without a row must change nothing, rather than remove the last row.
  kick.memberName = "nobody";
  EventDispatcher::Raise(kick);
  EXPECT_EQ(rows->size(), 1u);
}

TEST_F(ClientQuestManagerTest, ReloadClearsTheSessionButKeepsDefinitions) {
  auto& data = DataHolder::Instance();
  for (int i = 0; i < 3; ++i) data.AddData<Quest>();
  Get({Response(QuestCategory::Tutorial, {Q(2)}), Response(QuestCategory::DailyQuest, {Q(1)}, 2, 3),
       Response(QuestCategory::Achivement, {Q(1)}), Response(QuestCategory::AchievementQuestPoint, {Q(9)})});
  auto achievements = quests->GetAchievements();
  quests->OnReload();
  EXPECT_EQ(quests->GetDailyQuestData(), nullptr);
  EXPECT_EQ(quests->GetTutorial(), nullptr);
  EXPECT_EQ(quests->GetDailyQuestRerollNumber(), 0);
  // The achievement list is emptied in place, while the daily list above is dropped to null.
  EXPECT_TRUE(achievements->empty());
  // The tutorial's definition outlives its quest data, and so does the achievement point quest;
  // code that runs after a reload can't take a non-null value here as a sign of fresh data.
  EXPECT_NE(quests->GetTutorialQuestEditor(), nullptr);
  EXPECT_NE(quests->GetMyAchievementQuestPointQuestData(), nullptr);
}

TEST_F(ClientQuestManagerTest, WithoutWindowsEveryHandlerStoresAndCallsNothing) {
  Headless();
  views.factionWar.open = true;
  Get({Response(QuestCategory::DailyQuest, {Q(1)}), Response(QuestCategory::AchievementTeamBattle, {Q(2)}),
       Response(QuestCategory::Tutorial, {Q(3)}), Response(QuestCategory::Beginner, {Q(4)})});
  Update(QuestCategory::DailyQuest, {Q(1, 3)});
  ClaimQuestResponse claim;
  claim.Data = Response(QuestCategory::ClanDailyQuest, {Q(1)});
  EventDispatcher::Raise(claim);
  // Without windows the error can't be shown, but its refresh is still sent through the player.
  // That is the one line in the log at the end.
  RerollError(QuestCategory::CyclicQuest);
  EventDispatcher::Raise(OnLoginPointChange{5});
  EventDispatcher::Raise(OnQuestScoreChange{6});
  EXPECT_EQ((*quests->GetDailyQuestData())[0]->completedStep, 3);
  EXPECT_EQ(quests->GetTutorialQuestEditor(), nullptr);  // no UI manager: no static lookup
  EXPECT_EQ(quests->GetLoginPoint(), 5);
  EXPECT_EQ(quests->GetQuestScore(), 6);
  EXPECT_EQ(calls, CallLog{"GetOrAddQuestCyclic(77,false)"});
}

TEST_F(ClientQuestManagerTest, ADuplicateGoesAndOnlyTheInstanceIsSubscribed) {
  platform::GameObject::Create("Quests2")->AddComponent<ClientQuestManager>();
  Tick();
  EXPECT_EQ(platform::GameObject::Find("Quests2"), nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<GetQuestEvent>(), 1u);
  EXPECT_EQ(EventDispatcher::HandlerCount<LeaveClanResponse>(), 1u);
  // Destroying the object must unsubscribe at once, or a later event would call into a component
  // that no longer exists. The quests pointer is dangling from here on.
  platform::DestroyImmediate(&quests->gameObject());
  EXPECT_EQ(EventDispatcher::HandlerCount<GetQuestEvent>(), 0u);
}

}  // namespace client_quest_manager_test
using namespace client_quest_manager_test;  // the code below reads the helpers above
}  // namespace clientmgr_test
