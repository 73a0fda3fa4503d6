// The event column: the 30-minute start window, the running window with its position, the bonus
// minutes, the special lands, the arenas and the final war.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"

namespace hud_event_schedule_test {

using namespace hudfeaturetest;
using BM::GameEventId;

class HUDEventScheduleTest : public HUDFeatureTest {
 protected:
  HUDEventScheduleTest() {
    MakeSyn();
    view->redTRexEventElement = MakeEventElement("TRex");
    view->goldx2EventElement = MakeEventElement("Gold");
    view->finalWarEventElement = MakeEventElement("FinalWar");
    pvp = MakeHost("Pvp");
    view->pvpUi = pvp;
  }
  platform::DateTime In(double seconds) const { return hub.serverNow.AddSeconds(seconds); }
  bool Shown(const HudEventElement& e) const { return e.parent->activeSelf(); }
  UIElementHost* pvp = nullptr;
};

TEST_F(HUDEventScheduleTest, ScheduledEventShowsOnlyInTheLastHalfHourThenItsPositionWhileRunning) {
  struct Case {
    const char* name;
    double startIn, endIn;
    platform::Vector2 boss;
    bool shown;
    const char* top;
    const char* bottom;
  };
  const Case cases[] = {
      {"starts in 29 minutes", 29 * 60, 60 * 60, {40, 2}, true, "(?,?)", "29:00"},
      {"starts in 31 minutes", 31 * 60, 60 * 60, {40, 2}, false, "", ""},
      {"running, boss known", -10 * 60, 5 * 60, {40.5f, -2}, true, "40,-2", "05:00"},
      {"running, no boss position", -10 * 60, 5 * 60, {0, 0}, false, "", ""},
      {"over", -60 * 60, -1, {40, 2}, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->redTRexEventElement.textTop->SetText("");
    view->redTRexEventElement.textBottom->SetText("");
    view->redTRexEventElement.parent->SetActive(!c.shown);
    events.Add(GameEventId::TRex, In(c.startIn), In(c.endIn));
    syn->redTRexPos = c.boss;
    view->schedule.RefreshGameEvents();
    EXPECT_EQ(Shown(view->redTRexEventElement), c.shown);
    if (c.shown) {
      EXPECT_EQ(view->redTRexEventElement.textTop->text(), c.top);
      EXPECT_EQ(view->redTRexEventElement.textBottom->text(), c.bottom);
    }
  }
}

TEST_F(HUDEventScheduleTest, CompletedRecordsAndMissingSchedulesHideTheWidget) {
  events.Add(GameEventId::TRex, In(60), In(3600)).data->state = BM::GameEventState::Completed;
  view->schedule.RefreshGameEvents();
  EXPECT_FALSE(Shown(view->redTRexEventElement));

  events.Add(GameEventId::TRex, In(60), In(3600));
  view->schedule.RefreshGameEvents();
  EXPECT_TRUE(Shown(view->redTRexEventElement));
  events.entries.clear();
  view->schedule.RefreshGameEvents();
  EXPECT_FALSE(Shown(view->redTRexEventElement));
}

TEST_F(HUDEventScheduleTest, TheScheduleRunsOnTheServersClockNotTheOffsetOne) {
  // The two clocks differ by two hours: only the server's clock puts the start 10 minutes ahead.
  hub.now = hub.serverNow.AddHours(2);
  events.Add(GameEventId::TRex, In(10 * 60), In(3600));
  view->schedule.RefreshGameEvents();
  EXPECT_TRUE(Shown(view->redTRexEventElement));
  EXPECT_EQ(view->redTRexEventElement.textBottom->text(), "10:00");

  // The PvP arena's running window is read on the same clock.
  events.Add(GameEventId::Coloseum, In(-60), In(90));
  syn->arenaTime0 = 0;
  view->schedule.RefreshArenaDisplay();
  EXPECT_EQ(pvp->FindText(UIElementType::Time)->text(), "01:30");
}

TEST_F(HUDEventScheduleTest, BonusEventsShowTheMinutesBegun) {
  struct Case {
    float seconds;
    bool shown;
    std::string text;
  };
  for (const Case& c : {Case{59, true, "1 " + Dlg(1101)}, Case{60, true, "2 " + Dlg(1101)},
                        Case{3599, true, "60 " + Dlg(1101)}, Case{0, false, ""}, Case{-5, false, ""}}) {
    SCOPED_TRACE(c.seconds);
    view->goldx2EventElement.textBottom->SetText("");
    syn->timeX2GoldEvent = c.seconds;
    view->schedule.RefreshGameEvents();
    EXPECT_EQ(Shown(view->goldx2EventElement), c.shown);
    EXPECT_EQ(view->goldx2EventElement.textBottom->text(), c.text);
  }
}

TEST_F(HUDEventScheduleTest, TheWarLandHidesEveryWidgetButTheFinalWar) {
  events.Add(GameEventId::TRex, In(-60), In(600));
  syn->redTRexPos = platform::Vector2{3, 4};
  syn->timeX2GoldEvent = 120;
  syn->arenaTime0 = 50;
  view->survivalEventElement = MakeEventElement("Survival");
  events.arenas[6] = {Events::MakeData(GameEventId::NewArena), In(-60), In(600)};
  hub.finalWarServer = true;
  hub.finalWar = BM::IDataHub::FinalWarClock{2, 1000, 1100};
  auto refresh = [&] {
    view->schedule.RefreshGameEvents();
    view->schedule.RefreshArenaDisplay();
    view->schedule.DisplayFinalWarEvent();
  };
  refresh();
  ASSERT_TRUE(Shown(view->redTRexEventElement));
  ASSERT_TRUE(Shown(view->goldx2EventElement));
  ASSERT_TRUE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());
  ASSERT_TRUE(Shown(view->survivalEventElement));

  player.landKind = LandKind::War;
  refresh();
  EXPECT_FALSE(Shown(view->redTRexEventElement));
  EXPECT_FALSE(Shown(view->goldx2EventElement));
  EXPECT_FALSE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());
  EXPECT_FALSE(Shown(view->survivalEventElement));
  EXPECT_TRUE(Shown(view->finalWarEventElement));
  EXPECT_EQ(view->finalWarEventElement.textTop->text(), "Final War: Siege");
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "00:01:40");
}

TEST_F(HUDEventScheduleTest, FinalWarIsRedrawnOncePerServerSecondAndHidesWhenClosed) {
  hub.finalWarServer = true;
  hub.finalWar = BM::IDataHub::FinalWarClock{4, 5000, 5000 + 3 * 3600 + 61};
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "03:01:01");
  view->finalWarEventElement.textBottom->SetText("stale");
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "stale");
  hub.finalWar->serverNow += 1;
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "03:01:00");
  hub.finalWar->serverNow = hub.finalWar->phaseEnds + 20;  // past the end: never negative
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "00:00:00");

  hub.finalWar->phase = 0;
  view->schedule.DisplayFinalWarEvent();
  EXPECT_FALSE(Shown(view->finalWarEventElement));
}

TEST_F(HUDEventScheduleTest, SeasonOneSkipsTheFactionWarAndThePkIslandBonus) {
  hub.season = 1;
  view->factionWarEventElement = MakeEventElement("FactionWar");
  view->pkLandEventElement = MakeEventElement("PkLand");
  view->factionWarEventElement.textBottom->SetText("untouched");
  events.arenas[5] = {Events::MakeData(GameEventId::NewArena), In(-60), In(600)};
  syn->timePkIsLand = 300;
  view->schedule.RefreshArenaDisplay();
  view->schedule.RefreshGameEvents();
  EXPECT_EQ(view->factionWarEventElement.textBottom->text(), "untouched");
  EXPECT_FALSE(Shown(view->pkLandEventElement));
}

TEST_F(HUDEventScheduleTest, PvpArenaWithoutTimeOrRunningWindowReadsDashes) {
  syn->arenaTime0 = 0;
  syn->arenaPos0 = platform::Vector2{8, -5};
  view->schedule.RefreshArenaDisplay();
  EXPECT_EQ(pvp->FindText(UIElementType::Time)->text(), "--:--");
  EXPECT_EQ(pvp->FindText(UIElementType::Position)->text(), "8,-5");
  EXPECT_TRUE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());

  syn->arenaTime0 = -1;
  view->schedule.RefreshArenaDisplay();
  EXPECT_FALSE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());
  syn->arenaTime0 = 125;
  view->isInMatch = true;
  view->schedule.RefreshArenaDisplay();
  EXPECT_FALSE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());
  view->isInMatch = false;
  view->schedule.RefreshArenaDisplay();
  EXPECT_EQ(pvp->FindText(UIElementType::Time)->text(), "02:05");
}

}  // namespace hud_event_schedule_test
