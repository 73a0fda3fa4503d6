// The event column: the 30-minute start window, the running window with its position, the bonus
// minutes, the special lands, the arenas and the final war.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "hud/main/HUDEventSchedule.h"
#include "platform/widgets/Selectable.h"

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
  // A time relative to the server's clock, the one the schedule is measured on. Negative seconds
  // lie in the past, so In(-60) with In(600) is a window opened a minute ago with ten minutes
  // left.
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
  // Before the start the bottom text counts down to the start and the position reads "(?,?)", even
  // though the boss position is already set in the first row. While running it counts down to the
  // end and drops the fraction, so 40.5 reads 40. A position of {0, 0} counts as unknown and hides
  // the widget.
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
    // The widget starts in the opposite state, so a refresh that changes nothing fails the row.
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
  // The window opens in a minute and would show the widget by its time alone, so the Completed
  // state must be what hides it.
  events.Add(GameEventId::TRex, In(60), In(3600)).data->state = BM::GameEventState::Completed;
  view->schedule.RefreshGameEvents();
  EXPECT_FALSE(Shown(view->redTRexEventElement));

  // Add makes a fresh Active record for the same id, which drops the Completed state set above.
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
  // On the offset clock, 7200 seconds ahead, this window would already be over, since it ends at
  // 3600. A widget that shows 10:00 must therefore have used the server's clock.
  events.Add(GameEventId::TRex, In(10 * 60), In(3600));
  view->schedule.RefreshGameEvents();
  EXPECT_TRUE(Shown(view->redTRexEventElement));
  EXPECT_EQ(view->redTRexEventElement.textBottom->text(), "10:00");

  // The PvP arena's running window is read on the same clock.
  events.Add(GameEventId::Coloseum, In(-60), In(90));
  // With a time of 0 the arena falls back on the event's running window, whose end is 90 seconds
  // away, hence 01:30 below.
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
  // The number is the whole minutes left plus one: 59 seconds give 0 + 1 = 1, exactly 60 give 2,
  // and 3599 give 59 + 1 = 60. Zero and negative times hide the widget and leave its text
  // unwritten.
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
  // Slot 6 of the arena records feeds the survival widget. The entry is filled directly because
  // Add stores by event id, not by arena id.
  events.arenas[6] = {Events::MakeData(GameEventId::NewArena), In(-60), In(600)};
  hub.finalWarServer = true;
  // The clock holds the phase, the server's time and the phase's end in seconds: 1100 - 1000
  // leaves 100 seconds, shown as 00:01:40.
  hub.finalWar = BM::IDataHub::FinalWarClock{2, 1000, 1100};
  auto refresh = [&] {
    view->schedule.RefreshGameEvents();
    view->schedule.RefreshArenaDisplay();
    view->schedule.DisplayFinalWarEvent();
  };
  refresh();
  // These first checks prove that each widget has a reason to be visible. The later ones can then
  // be put down to the land, the one thing changed in between.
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
  // The remainder is 3 * 3600 + 61 = 10861 seconds, which is 3 hours, 1 minute and 1 second.
  hub.finalWar = BM::IDataHub::FinalWarClock{4, 5000, 5000 + 3 * 3600 + 61};
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "03:01:01");
  // A marker that a redraw would overwrite. It survives the next call because the server second
  // has not moved, and goes once serverNow advances by one.
  view->finalWarEventElement.textBottom->SetText("stale");
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "stale");
  hub.finalWar->serverNow += 1;
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "03:01:00");
  hub.finalWar->serverNow = hub.finalWar->phaseEnds + 20;  // past the end: never negative
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(view->finalWarEventElement.textBottom->text(), "00:00:00");

  // Phase 0 means that no war is on, and it hides the widget whatever time is left.
  hub.finalWar->phase = 0;
  view->schedule.DisplayFinalWarEvent();
  EXPECT_FALSE(Shown(view->finalWarEventElement));
}

TEST_F(HUDEventScheduleTest, SeasonOneSkipsTheFactionWarAndThePkIslandBonus) {
  hub.season = 1;
  view->factionWarEventElement = MakeEventElement("FactionWar");
  view->pkLandEventElement = MakeEventElement("PkLand");
  view->factionWarEventElement.textBottom->SetText("untouched");
  // Arena 5 feeds the faction war widget. Its window is running, so an untouched text means that
  // season 1 skipped the widget rather than that there was nothing to show.
  events.arenas[5] = {Events::MakeData(GameEventId::NewArena), In(-60), In(600)};
  // 300 seconds of bonus are left, so the widget is hidden because of the season and not for lack
  // of time.
  syn->timePkIsLand = 300;
  view->schedule.RefreshArenaDisplay();
  view->schedule.RefreshGameEvents();
  EXPECT_EQ(view->factionWarEventElement.textBottom->text(), "untouched");
  EXPECT_FALSE(Shown(view->pkLandEventElement));
}

TEST_F(HUDEventScheduleTest, PvpArenaWithoutTimeOrRunningWindowReadsDashes) {
  // Zero without a running event keeps the arena visible with dashes, whereas a negative time,
  // tried further down, hides it.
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
  // The time is positive here, so being in a match is the sole reason for hiding. Once the flag is
  // cleared the same 125 seconds show as 02:05.
  view->isInMatch = true;
  view->schedule.RefreshArenaDisplay();
  EXPECT_FALSE(pvp->FindSceneObject(UIElementType::Parent)->activeSelf());
  view->isInMatch = false;
  view->schedule.RefreshArenaDisplay();
  EXPECT_EQ(pvp->FindText(UIElementType::Time)->text(), "02:05");
}

// Adds a clan raid widget that serves as the source for copies. It is built on request and not in
// the constructor, so that the tests can first check what happens when there is nothing to copy.
class HUDClonedElementsTest : public HUDEventScheduleTest {
 protected:
  // The clan raid widget: a column beside the others, with a button that opens the raid.
  void MakeClanRaid() {
    column = MakeObject("Column");
    view->clanRaidEventElement.parent = MakeObject("ClanRaid", column);
    view->clanRaidEventElement.textTop = MakeText("Title", view->clanRaidEventElement.parent.get());
    view->clanRaidEventElement.textBottom = MakeText("Time", view->clanRaidEventElement.parent.get());
    view->clanRaidEventElement.textTop->SetText("Clan raid");
    raidButton = view->clanRaidEventElement.parent->AddComponent<platform::Button>();
    // One persistent and one runtime listener are attached, and each adds one, so a click on the
    // original gives 2. A copy that kept either kind would show up in raidOpened.
    raidButton->onClick.AddPersistentListener([this] { ++raidOpened; });
    raidButton->onClick.AddListener([this] { ++raidOpened; });
  }
  platform::GameObject* column = nullptr;
  platform::Button* raidButton = nullptr;
  int raidOpened = 0;
};

TEST_F(HUDClonedElementsTest, TheVikingRushWidgetIsACopyOfTheClanRaidOneMadeOnce) {
  view->schedule.EnsureVikingRushEventElement();  // no clan raid widget: nothing to copy
  EXPECT_FALSE(view->vikingRushEventElement.parent);

  MakeClanRaid();
  view->schedule.EnsureVikingRushEventElement();
  HudEventElement& viking = view->vikingRushEventElement;
  ASSERT_TRUE(viking.parent);
  EXPECT_EQ(viking.parent->name(), "VikingRushHudEventElement");
  EXPECT_EQ(viking.parent->parent(), column);
  ASSERT_TRUE(viking.textTop && viking.textBottom);
  // The copy's text must sit under the copy's own object. A pointer still aimed at the clan raid's
  // text would pass the null check, but writing to it would change the original.
  EXPECT_EQ(&viking.textTop->gameObject().transform().parent()->gameObject(), viking.parent.get());
  EXPECT_EQ(viking.textTop->text(), "Clan raid");
  viking.textTop->SetText("Viking rush");
  EXPECT_EQ(view->clanRaidEventElement.textTop->text(), "Clan raid");
  view->schedule.EnsureVikingRushEventElement();
  // Two children are the original and one copy, so the second call made nothing new.
  EXPECT_EQ(column->transform().childCount(), 2);

  // A widget with a single text gets it as its time and no title.
  HudEventElement single;
  single.parent = MakeObject("Single", column);
  MakeText("Only", single.parent.get());
  // An inactive source is used to show that the copy takes over the active flag. The element's
  // text fields are left unset, so the text has to be found among the object's children.
  single.parent->SetActive(false);
  const HudEventElement copy = HUDEventSchedule::CloneEventElement(single, "Copy");
  ASSERT_TRUE(copy.parent);
  EXPECT_FALSE(copy.parent->activeSelf());
  EXPECT_FALSE(copy.textTop);
  EXPECT_TRUE(copy.textBottom);
  EXPECT_FALSE(HUDEventSchedule::CloneEventElement(HudEventElement{}, "Nothing").parent);
}

TEST_F(HUDClonedElementsTest, TheFinalWarWidgetIsACopyWhoseButtonsOnlyOpenTheRaidWindow) {
  // The fixture's constructor already made a final war widget. Emptying it forces
  // DisplayFinalWarEvent to build one from the clan raid widget.
  view->finalWarEventElement = HudEventElement{};
  hub.finalWarServer = true;
  hub.finalWar = BM::IDataHub::FinalWarClock{2, 1000, 1100};
  view->schedule.DisplayFinalWarEvent();  // nothing to copy yet
  EXPECT_FALSE(view->finalWarEventElement.parent);

  MakeClanRaid();
  int seasonWindow = 0;
  view->schedule.onClickClanRaidEvent = [&] { ++seasonWindow; };
  view->schedule.DisplayFinalWarEvent();
  HudEventElement& war = view->finalWarEventElement;
  ASSERT_TRUE(war.parent);
  EXPECT_EQ(war.parent->name(), "FinalWarHudEventElement");
  EXPECT_TRUE(war.parent->activeSelf());
  EXPECT_EQ(war.textTop->text(), "Final War: Siege");
  EXPECT_EQ(war.textBottom->text(), "00:01:40");
  EXPECT_EQ(view->clanRaidEventElement.textTop->text(), "Clan raid");

  auto* button = war.parent->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  // The copy's click reaches onClickClanRaidEvent and neither of the copied listeners. The
  // original's button must still run both of its own afterwards and leave seasonWindow alone.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(seasonWindow, 1);
  EXPECT_EQ(raidOpened, 0);
  raidButton->Click();
  EXPECT_EQ(raidOpened, 2);
  EXPECT_EQ(seasonWindow, 1);

  // Made once: the next frames reuse it and the war's end hides it.
  view->schedule.DisplayFinalWarEvent();
  EXPECT_EQ(column->transform().childCount(), 2);
  // `war` refers to the view's own field, so it still names the widget that the display call
  // reuses and hides here.
  hub.finalWar->phase = 0;
  view->schedule.DisplayFinalWarEvent();
  EXPECT_FALSE(war.parent->activeSelf());
}

}  // namespace hud_event_schedule_test
