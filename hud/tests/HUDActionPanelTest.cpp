/*
 * Checks how the action panel turns the player's area, the land and the auto farm flag into
 * visible buttons and icons on its Normal and Minimize sides. The fixture gives both sides the
 * same set of widgets and initialises the panel; a test then changes the fake player or session
 * and calls Refresh to see the effect. Area buttons are set on both sides at once, while the auto
 * farm icons and the quest dot change only on the side of the current mode. The panel keeps what
 * it showed before, so the order of refreshes within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "HUDTestSupport.h"
#include "data/records/WorldTypes.h"
#include "hud/framework/HUDActionPanelElement.h"
#include "ui/TabButtonUI.h"

namespace hud_action_panel_test {

using Id = HUDElementId;
using Area = KDR::DataModels::BaseModels::RuntimeAreaType;

class HUDActionPanelTest : public hudtest::HUDTest {
 protected:
  HUDActionPanelTest() {
    panel = MakeElement<HUDActionPanelElement>(Id::Automation);
    panel->actionPanelNormal = platform::GameObject::Create("Normal");
    panel->actionPanelMinimizeRight = platform::GameObject::Create("MiniRight");
    panel->actionPanelMinimizeLeft = platform::GameObject::Create("MiniLeft");
    for (HUDActionPanelElement::Side* side : {&panel->normal, &panel->minimize}) {
      side->craftButton = MakeButton("Craft");
      side->bagButton = MakeButton("Bag");
      side->watchButton = MakeButton("Watch");
      side->hidenBodyButton = MakeButton("HiddenBody");
      side->iconAuto = platform::GameObject::Create("Auto")->AddComponent<platform::Image>();
      side->iconGears = platform::GameObject::Create("Gears")->AddComponent<platform::Image>();
      side->autoFarmButtonUI = MakeTab("AutoFarm");
      side->dailyquestButtonUI = MakeTab("DailyQuest");
      side->newQuestNotify = platform::GameObject::Create("Dot");
      // Hidden up front, so that a visible dot can only come from ShowQuestNotify.
      side->newQuestNotify->SetActive(false);
    }
    panel->announcementButtonUI = MakeTab("Announcement");
    panel->endProtectionButton = MakeButton("End");
    panel->endProtectionButtonMinimize = MakeButton("EndMini");
    // Runs after all widgets are assigned. The click test does no wiring of its own and relies on
    // the listeners being in place once the constructor is done.
    panel->Initialize();
  }
  static platform::Button* MakeButton(const std::string& name) {
    return platform::GameObject::Create(name)->AddComponent<platform::Button>();
  }
  static TabButtonUI* MakeTab(const std::string& name) {
    auto* go = platform::GameObject::Create(name);
    auto* tab = go->AddComponent<TabButtonUI>();
    tab->uiButton = go->AddComponent<platform::Button>();
    return tab;
  }
  // Reads the widget's own flag and ignores its parents, so a button still counts as shown when
  // the root of its mode is switched off.
  static bool Shown(const auto& widget) { return widget->gameObject().activeSelf(); }
  // craft, bag, watch, hidden body of one side, as "1" shown / "0" hidden.
  static std::string Zone(const HUDActionPanelElement::Side& s) {
    std::string out;
    for (bool b : {Shown(s.craftButton), Shown(s.bagButton), Shown(s.watchButton), Shown(s.hidenBodyButton)})
      out += b ? '1' : '0';
    return out;
  }

  HUDActionPanelElement* panel = nullptr;
};

// The rows share one panel and build on each other. End protection is visible in the first row,
// the fire craft row hides it, and the last row repeats the conditions of the first but expects it
// to stay hidden.
TEST_F(HUDActionPanelTest, ShowsTheButtonsOfTheAreaThePlayerStandsOn) {
  EXPECT_EQ(panel->ElementType(), HUDElementType::Button);
  struct Case {
    const char* where;
    std::set<Area> areas;
    LandKind land;
    const char* buttons;  // craft, bag, watch, hidden body
    bool endProtection;
  };
  // The digits follow the order of Zone: "0011" means watch and hidden body are shown while craft
  // and bag are hidden. War takes away the watch and leaves "0001". With both areas present, fire
  // craft decides and gives "1000".
  const Case cases[] = {
      {"elsewhere", {}, LandKind::Center, "0100", true},
      {"fire craft", {Area::FireCraft}, LandKind::Center, "1000", false},
      {"register zone in peace", {Area::RegisterZone}, LandKind::Center, "0011", false},
      {"register zone in war", {Area::RegisterZone}, LandKind::War, "0001", false},
      {"both: fire craft first", {Area::FireCraft, Area::RegisterZone}, LandKind::Center, "1000", false},
      {"back elsewhere: end protection stays as it was", {}, LandKind::Center, "0100", false},
  };
  for (const Case& c : cases) {
    player.areas = c.areas;
    player.landKind = c.land;
    panel->Refresh();
    EXPECT_EQ(Zone(panel->NormalSide()), c.buttons) << c.where;
    EXPECT_EQ(Zone(panel->MinimizeSide()), c.buttons) << c.where;
    EXPECT_EQ(Shown(panel->endProtectionButton), c.endProtection) << c.where;
    EXPECT_EQ(Shown(panel->endProtectionButtonMinimize), c.endProtection) << c.where;
  }
}

TEST_F(HUDActionPanelTest, RegisterZoneLeavesTheBagAsItWas) {
  // Fire craft hides the bag first, so the check after the second refresh sees whether that hidden
  // state survives the move into the register zone.
  player.areas = {Area::FireCraft};
  panel->Refresh();
  player.areas = {Area::RegisterZone};
  panel->Refresh();
  EXPECT_FALSE(Shown(panel->normal.bagButton));
}

TEST_F(HUDActionPanelTest, AutoFarmIconOfTheCurrentHudOnly) {
  session.autoFarm = true;
  panel->Refresh();
  EXPECT_FALSE(Shown(panel->normal.iconAuto));
  EXPECT_TRUE(Shown(panel->normal.iconGears));
  panel->SetMode(false);
  EXPECT_FALSE(panel->IsNormalMode());
  EXPECT_FALSE(panel->actionPanelNormal->activeSelf());
  EXPECT_TRUE(panel->actionPanelMinimizeRight->activeSelf());
  EXPECT_TRUE(panel->actionPanelMinimizeLeft->activeSelf());
  EXPECT_EQ(Logged("[HUD][ActionPanel] Mode changed to Minimize"), 1u);
  // The flag changes while Minimize is the current mode. This refresh updates the icons of that
  // side alone, which is why the gears from the earlier refresh are still set on the Normal side.
  session.autoFarm = false;
  panel->Refresh();
  EXPECT_TRUE(Shown(panel->minimize.iconAuto));
  EXPECT_FALSE(Shown(panel->minimize.iconGears));
  EXPECT_TRUE(Shown(panel->normal.iconGears));  // the Normal HUD keeps what it showed
}

TEST_F(HUDActionPanelTest, ButtonsRaiseTheirEventsWhateverTheState) {
  std::string heard;
  panel->OnAutoClicked.Subscribe([&] { heard += "auto "; });
  panel->OnDailyQuestClicked.Subscribe([&] { heard += "quest "; });
  panel->OnAnnouncementClicked.Subscribe([&] { heard += "news "; });
  // The panel was never switched on, which shows that the events do not depend on its state. The
  // clicks are spread over both sides, and the joined text checks the order as well as a single
  // call per click.
  ASSERT_EQ(panel->CurrentState(), HUDElementState::Off);
  panel->minimize.autoFarmButtonUI->uiButton->Click();
  panel->normal.dailyquestButtonUI->uiButton->Click();
  panel->announcementButtonUI->uiButton->Click();
  EXPECT_EQ(heard, "auto quest news ");
}

TEST_F(HUDActionPanelTest, QuestDotOfTheCurrentHud) {
  panel->ShowQuestNotify();
  EXPECT_TRUE(panel->normal.newQuestNotify->activeSelf());
  EXPECT_FALSE(panel->minimize.newQuestNotify->activeSelf());
  panel->SetMode(false);
  panel->ShowQuestNotify();
  EXPECT_TRUE(panel->minimize.newQuestNotify->activeSelf());
  // The bag was not hidden at any point in this test, so it still has to be shown after a refresh
  // that finds no player.
  session.player = nullptr;
  panel->Refresh();  // without a player nothing changes
  EXPECT_TRUE(Shown(panel->normal.bagButton));
}

}  // namespace hud_action_panel_test
