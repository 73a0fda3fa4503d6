#include <gtest/gtest.h>

#include "UIManagerScene.h"
#include "data/records/ArenaReplies.h"
#include "data/records/PlayerActionRecords.h"
#include "events/ArenaEvents.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "ui/ViewParams.h"
#include "ui/testing/NullArenaProxy.h"
#include "ui/testing/NullTeamBattleUI.h"

namespace ui_manager_events_test {

using namespace svctest;
using namespace KDR::DataModels::BaseModels;
using uitesting::CallLog;

// A quest window whose dirty flag the test sets by hand. IsOpen is redefined to pass on the
// recorded view's state, so a query through the quest interface agrees with Load and Close.
class DailyQuestsView : public RecordingView, public IDailyQuestsWindow {
 public:
  bool dirty = true;
  // Counted rather than written to the call log, so a reload adds no entry to what Calls()
  // returns.
  int reloads = 0;
  bool IsOpen() const override { return RecordingView::IsOpen(); }
  bool GetDirtyCurrentTab() const override { return dirty; }
  void MarkAllQuestDataDirty() override { Write("quests.MarkAllDirty"); }
  void ReloadCurrentTab() override { ++reloads; }
  void OnGetQuestData(QuestCategory) override {}
  void MarkQuestDataDirty(QuestCategory) override {}
  void HandleResponse(const RerollQuestResponse&) override {}
  void OnRerollQuestError(const RerollQuestErrorResponse&) override {}
  void ReloadMainQuestPanel() override {}
  void ReloadLoginGiftPanel() override {}
};

class UIManagerEventsTest : public UIManagerSceneTest {
 protected:
  // The base SetUp comes first because it creates the data tables and the HUD. The windows are
  // added before the boot, and BootAndClear drops whatever the boot logged. A failed ASSERT here
  // keeps the test body from running with a scene that did not boot.
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    quests = AddView<DailyQuestsView>("Daily");
    colosseum = AddView<ColosseumView>("ColosseumView");
    clanWar = AddView<ColosseumView>("ClanWarView");
    noClan = AddView<NoClanView>("NoClan");
    npcClan = AddView<NpcClanView>("NpcClan");
    clan = AddView<ClanView>("Clan");
    survivalHud = AddView<SurvivalBattleHUDView>("SurvivalHud");
    factionHud = AddView<FactionWarHUDView>("FactionHud");
    ASSERT_TRUE(BootAndClear());
  }
  DailyQuestsView* quests = nullptr;
  // Two instances of one class under different names; their log entries carry the game object's
  // name, which tells them apart.
  ColosseumView *colosseum = nullptr, *clanWar = nullptr;
  NoClanView* noClan = nullptr;
  NpcClanView* npcClan = nullptr;
  ClanView* clan = nullptr;
  SurvivalBattleHUDView* survivalHud = nullptr;
  FactionWarHUDView* factionHud = nullptr;
};

// Matches whole entries, so a longer entry that merely contains the text is not counted.
int Count(const CallLog& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Ten raises must collapse into one pending flag: the reload count ends at 1, not 10, and the
// quests are marked dirty once.
TEST_F(UIManagerEventsTest, ManyCurrencyChangesInOneFrameRefreshTheQuestsOnceAFrameLater) {
  for (int i = 0; i < 10; ++i) {
    CharacterInventoryEvents::CurrencyEventData e;
    e.CurrencyID = CurrencyID::Gold;
    e.NewValue = i;
    EventDispatcher::Raise(e);
  }
  // Raise has already reached the manager when it returns: the request is pending, but no reload
  // has run yet.
  EXPECT_TRUE(manager->PendingQuestRelevantDataRefresh());
  EXPECT_EQ(quests->reloads, 0);
  // The refresh is put off past the event, so the test steps two frames before it looks for the
  // result.
  Frame();
  Frame();
  EXPECT_EQ(quests->reloads, 1);
  EXPECT_EQ(Count(fakes.log, "quests.MarkAllDirty"), 1);
  EXPECT_FALSE(manager->PendingQuestRelevantDataRefresh());

  // A clean tab is not reloaded.
  quests->dirty = false;
  // A different event sets the same flag. The flag must clear even though the clean tab skips its
  // reload, and the count stays at the 1 from the first half.
  EventDispatcher::Raise(CharacterItemsEvents::QuestRelevantItemChangedEvent{});
  EXPECT_TRUE(manager->PendingQuestRelevantDataRefresh());
  Frame();
  Frame();
  EXPECT_EQ(quests->reloads, 1);
  EXPECT_FALSE(manager->PendingQuestRelevantDataRefresh());
}

TEST_F(UIManagerEventsTest, ACraftScoreArrivalSetsTheCraftNumber) {
  CharacterInventoryEvents::OnReceiveCurrencyEvent e;
  e.current = 40;
  e.increase = 2;
  e.currencyID = static_cast<int32_t>(CurrencyID::CraftScore);
  EventDispatcher::Raise(e);
  // The HUD gets the two amounts apart, while the player gets their sum, 40 + 2 = 42. The number
  // after # is the currency id passed through from the event.
  EXPECT_EQ(Calls(), (CallLog{"hud.currency 40+2 #14", "player.SetCraftNumber 42"}));
}

TEST_F(UIManagerEventsTest, DeathClosesThePlayWindows) {
  quests->Load();
  clan->Load();
  // Loading the two windows writes to the log as well; clearing it leaves just what the death
  // causes.
  fakes.log.clear();
  EventDispatcher::Raise(CharacterHealthEvents::OnDead{});
  EXPECT_TRUE(Logged("hud.dead"));
  EXPECT_TRUE(Logged("close Daily"));
  EXPECT_TRUE(Logged("close Clan"));
  EXPECT_FALSE(quests->IsOpen());
}

TEST_F(UIManagerEventsTest, TheClanButtonOpensTheWindowOfTheClan) {
  // The names of the NPC clans are matched by exact case: "Royal Force" opens the NPC window,
  // while "royal force" counts as an ordinary clan id. An empty id means no clan.
  const std::tuple<std::string, std::string> cases[] = {
      {"", "open NoClan"}, {"Royal Force", "open NpcClan"}, {"Assassin", "open NpcClan"}, {"royal force", "open Clan"}};
  for (const auto& [clanId, opened] : cases) {
    // Two cases in a row expect the NPC window to open, so it has to be shut between them. Closing
    // comes before the clear because a close is logged too.
    for (BaseView* v : std::initializer_list<BaseView*>{noClan, npcClan, clan}) v->Close();
    fakes.log.clear();
    more.localPlayer.clan = clanId;
    manager->OnClickClan(2);
    EXPECT_EQ(Calls(), CallLog{opened}) << clanId;
  }
  // Without a local player the click must end in a log line and open nothing. The last case left
  // the clan window open, so it is closed first. The expected text has to match the manager's
  // message letter for letter, spelling included.
  more.NoLocalPlayer();
  clan->Close();
  fakes.log.clear();
  platform::LogCapture capture;
  manager->OnClickClan(1);
  EXPECT_TRUE(capture.Contains("My charater is null"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerEventsTest, LegacyNoticesSetTheirDots) {
  auto* dots = KDR::Manager::Client::NotifyDotManager::Instance();
  // One chat notice lights two dots, system and member, but gives the HUD a single notice.
  manager->SetNotifyMenuPanel(NotifyMenuPanel::NewClanChat);
  manager->SetNotifyMenuPanel(NotifyMenuPanel::NewQuest);
  EXPECT_EQ(Calls(), (CallLog{"hud.menuNotice 1 on"})) << "the quest panel has no HUD notice";
  EXPECT_TRUE(dots->IsDotActive("Clan.Chat.System"));
  EXPECT_TRUE(dots->IsDotActive("Clan.Chat.Member"));
  EXPECT_FALSE(dots->IsDotActive("Clan.Request"));

  // Without a join request the HUD is not told again.
  fakes.log.clear();
  manager->DisableChatNotifyIcon();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(dots->IsDotActive("Clan.Chat.System"));
  EXPECT_FALSE(dots->IsDotActive("Clan.Chat.Member"));

  // With a join request waiting, switching the chat notice off turns notice 3 on at the HUD, so
  // the request still shows there.
  manager->SetNotifyMenuPanel(NotifyMenuPanel::NewRequestJoinClan);
  EXPECT_TRUE(dots->IsDotActive("Clan.Request"));
  fakes.log.clear();
  manager->DisableChatNotifyIcon();
  EXPECT_EQ(Calls(), (CallLog{"hud.menuNotice 3 on"}));
}

TEST_F(UIManagerEventsTest, KickedStatesCloseTheArenaHudOfTheLocalPlayerOnly) {
  survivalHud->Load();
  factionHud->Load();
  fakes.log.clear();
  // Neither another player's name with state 1 nor the local player's name with state 0 may close
  // a window.
  manager->UpdateMemberChangeBattleState(6, "Villain", 1);
  manager->UpdateMemberChangeBattleState(6, "Hero", 0);
  EXPECT_TRUE(Calls().empty());
  // The direct call and the bus event are checked together: across both, each HUD window is closed
  // once.
  manager->UpdateMemberChangeBattleState(6, "Hero", 1);
  NewArenaData_ChangeBattleState e;  // through the bus
  e.ArenaID = 5;
  e.TargetUsername = "Hero";
  e.NewState = MemberInBattleState::Kicked;
  EventDispatcher::Raise(e);
  EXPECT_EQ(Calls(), (CallLog{"close SurvivalHud", "close FactionHud"}));
}

TEST_F(UIManagerEventsTest, ArenaRepliesReachTheMapAndTheWatchedArenasWindow) {
  // Arena 2 is both the watched id and the one entry put into the fake arena table, which the last
  // step relies on.
  manager->SetArenaId(2);
  more.arenas.arenas[2] = uitesting::FakeArena{};
  platform::LogCapture capture;
  ArenaResponse r;
  r.ArenaID = 5;
  r.ResponseType = ArenaResponseType::Register;
  manager->HandleArenaResponse(r);
  EXPECT_TRUE(capture.Contains("Response Error Register"));
  EXPECT_EQ(fakes.world.arenaReplies, 0);

  // The test sets no player name in the reply, yet the local player's name lands in the list.
  r.ArenaID = 2;
  r.ResponseType = ArenaResponseType::OutOfArena;
  manager->HandleArenaResponse(r);
  EXPECT_EQ(manager->PlayerOutOfArena(), std::vector<std::string>{"Hero"});
  // Arena 3 is not the watched one, but its match end still clears the list. The count of 2 covers
  // this reply and the one before; the Register reply did not add to it.
  r.ArenaID = 3;
  r.ResponseType = ArenaResponseType::ChangeState;
  r.ArenaState = ArenaState::EndMatch;
  manager->HandleArenaResponse(r);
  EXPECT_TRUE(manager->PlayerOutOfArena().empty()) << "any match end empties the list";
  EXPECT_EQ(fakes.world.arenaReplies, 2);

  // Arena 4 is watched but has no entry in the fake table, so the lookup finds nothing and the
  // manager logs that.
  manager->SetArenaId(4);
  r.ArenaID = 4;
  manager->HandleArenaResponse(r);
  EXPECT_TRUE(capture.Contains("UIManager HandleArenaResponse: arena behavior local null"));
}

TEST_F(UIManagerEventsTest, TheShieldedAutoFarmToastNeedsAnInitialisedCharacter) {
  // The enum value itself is the event. Of the three steps only the first gives a toast, whose
  // text is row 924 of the dialog table.
  EventDispatcher::Raise(AutomationState::AutoFarmWithShield);
  EventDispatcher::Raise(AutomationState::AutoFarm);
  more.localPlayer.initialized = false;
  manager->OnMyAutomationStateChange(2);
  EXPECT_EQ(Calls(), (CallLog{"toast d924"}));
}

}  // namespace ui_manager_events_test

namespace ui_manager_events_test {

using namespace svctest;

// The two teams get different numbers, so values swapped between the sides show up in the panel's
// lines.
class Proxy : public NullArenaProxy {
 public:
  int32_t p = 3;
  int32_t phase() const override { return p; }
  float remainingPhaseTime() const override { return 42; }
  int32_t memberCount(int team) const override { return team == 0 ? 4 : 6; }
  int32_t score(int team) const override { return team == 0 ? 30 : 90; }
  int32_t GetAliveMobCount(int team) const override { return team == 0 ? 1 : 2; }
};

class Panel : public NullTeamBattleUI {
 public:
  std::vector<std::string> lines;
  void ShowPhase(int32_t phase, float t) override {
    lines.push_back("phase " + std::to_string(phase) + " " + std::to_string(static_cast<int>(t)));
  }
  void SetTimeText(const std::string& t) override { lines.push_back("time " + t); }
  void SetScoreTextsVisible(bool v) override { lines.push_back(std::string("scores ") + (v ? "shown" : "hidden")); }
  // to_string writes six decimals and substr cuts them without rounding, so 0.25 becomes
  // "0.250000" and then "0.25".
  void SetProgress(int team, float r) override {
    lines.push_back("progress" + std::to_string(team) + " " + std::to_string(r).substr(0, 4));
  }
  void SetScoreText(int team, const std::string& t) override {
    lines.push_back("score" + std::to_string(team) + " " + t);
  }
  void SetMemberText(int team, const std::string& t) override {
    lines.push_back("members" + std::to_string(team) + " " + t);
  }
  void SetBuildingText(int team, const std::string& t) override {
    lines.push_back("buildings" + std::to_string(team) + " " + t);
  }
};

class FactionWarScoreTest : public uitest::UISceneTest {};

TEST_F(FactionWarScoreTest, EachPhaseFillsThePanelItsOwnWay) {
  ASSERT_TRUE(Boot());
  // Progress is score over maxScore: 30 / 120 = 0.25 and 90 / 120 = 0.75. A maxScore of 0 must
  // give 0.00 rather than a division by zero. Phase 1 shows 3/3 buildings although the proxy
  // reports 1 and 2, phase 0 shows dashes, and phase 4 fills in nothing after the phase line.
  struct Case {
    int32_t phase, maxScore;
    std::vector<std::string> lines;
  } cases[] = {
      {3,
       120,
       {"phase 3 42", "progress0 0.25", "score0 30", "members0 4/10", "buildings0 1/3", "progress1 0.75", "score1 90",
        "members1 6/10", "buildings1 2/3"}},
      {3,
       0,
       {"phase 3 42", "progress0 0.00", "score0 30", "members0 4/10", "buildings0 1/3", "progress1 0.00", "score1 90",
        "members1 6/10", "buildings1 2/3"}},
      {1,
       120,
       {"phase 1 42", "scores hidden", "time --:--", "progress0 0.00", "members0 4/10", "buildings0 3/3",
        "progress1 0.00", "members1 6/10", "buildings1 3/3"}},
      {0,
       120,
       {"phase 0 42", "time --:--", "scores hidden", "members0 --/--", "buildings0 --/--", "members1 --/--",
        "buildings1 --/--"}},
      {4, 120, {"phase 4 42"}},
  };
  for (const Case& c : cases) {
    // A fresh proxy and panel for each case, so no lines carry over into the next comparison.
    Proxy proxy;
    proxy.p = c.phase;
    Panel panel;
    // The 10 and the 3 are the totals behind the slash in the member and building texts, as in
    // "4/10" and "1/3".
    manager->OnLoadFactionWarHUDInfo(proxy, panel, c.maxScore, 10, 3);
    EXPECT_EQ(panel.lines, c.lines) << c.phase << " " << c.maxScore;
  }
}

}  // namespace ui_manager_events_test
