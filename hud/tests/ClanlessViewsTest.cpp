// The windows that stand in for the clan window: no clan, an NPC clan, and the royal force's
// recruiting window with its joining rules.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "hud/windows/NoClanView.h"
#include "hud/windows/NpcClanView.h"
#include "hud/windows/RoyalForceView.h"
#include "ui/TabButtonUI.h"

namespace clanless_views_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;

// The season age is a plain field, so a test can move it between two loads of the same window;
// GetSeasonDays returns whatever `days` holds at the time of the call.
class SeasonHub : public hudtest::FakeHub {
 public:
  int32_t days = 10;
  int32_t GetSeasonDays() const override { return days; }
};

class ClanlessViewsTest : public hudtest::ViewTest {
 protected:
  ClanlessViewsTest() {
    seasonHub.config = std::make_shared<BM::GameDataConfig>();
    // Joining opens on this day: the joining test is refused on day 2 and let through on day 3.
    seasonHub.config->clanDayAppear = 3;
  }
  TabButtonUI* AddTab(BaseView* view, UIElementType type) {
    auto* go = platform::GameObject::Create("Tab", &view->gameObject());
    auto* tab = go->AddComponent<TabButtonUI>();
    tab->uiButton = go->AddComponent<platform::Button>();
    HostOf(view)->AddButtonUI(tab, type);
    return tab;
  }
  // Both tabs are registered with the view's host before Start. The two checks then make sure that
  // the view's own join and leave are these very tabs, so that a click on them in a test runs the
  // view's handlers.
  RoyalForceView* MakeRoyalForce() {
    auto* view = platform::GameObject::Create("RoyalForce")->AddComponent<RoyalForceView>();
    join = AddTab(view, UIElementType::Join);
    leave = AddTab(view, UIElementType::Leave);
    Start(view);
    EXPECT_EQ(view->join.get(), join);
    EXPECT_EQ(view->leave.get(), leave);
    return view;
  }
  bool Usable(TabButtonUI* tab) const { return tab->uiButton->interactable(); }

  SeasonHub seasonHub;
  // Declared after seasonHub because it holds the hub's address: members are destroyed in reverse
  // order, so the binding goes first and never points at a dead hub.
  platform::ServiceBinding<BM::IDataHub> seasonBinding{&seasonHub};
  TabButtonUI *join = nullptr, *leave = nullptr;
};

TEST_F(ClanlessViewsTest, RoyalForceButtonsFollowTheClan) {
  RoyalForceView* view = MakeRoyalForce();
  struct Case {
    std::string clan;
    bool join, leave;
  };
  // Without a clan only joining is possible, inside the royal force only leaving, and in another
  // clan neither. One view serves all rows, so each load has to set both buttons anew.
  for (const Case& c : {Case{"", true, false}, Case{"Royal Force", false, true}, Case{"Wolves_1", false, false},
                        Case{"Assassin", false, false}}) {
    me.clan = c.clan;
    view->Load();
    EXPECT_EQ(Usable(join), c.join) << c.clan;
    EXPECT_EQ(Usable(leave), c.leave) << c.clan;
    view->Close();
  }
}

TEST_F(ClanlessViewsTest, JoiningFollowsTheTuningAndTheSeasonAge) {
  RoyalForceView* view = MakeRoyalForce();
  struct Case {
    bool canJoin;
    int32_t days;
    std::string notice;
    bool sent;
  };
  // Each refusal has one cause. In the first row day 10 is old enough, so the notice comes from
  // canJoinClan; in the second the flag is set but 2 is below 3. The sent rows expect an empty
  // last notice.
  const Case cases[] = {
      {false, 10, D(1214), false}, {true, 2, D(208), false}, {true, 3, "", true}, {true, 30, "", true}};
  for (const Case& c : cases) {
    notices.shown.clear();
    me.requests.clear();
    seasonHub.config->canJoinClan = c.canJoin;
    seasonHub.days = c.days;
    view->Load();
    join->uiButton->Click();
    EXPECT_EQ(notices.Last(), c.notice) << c.days;
    EXPECT_EQ(me.requests.size(), c.sent ? 1u : 0u) << c.days;
    if (c.sent) {
      EXPECT_EQ(me.requests[0], "join 'Royal Force' hero 77");
      EXPECT_FALSE(view->IsOpen());
    }
    view->Close();
  }
  // The last row left its join in the requests, so `before` is 1 and the count has to stay there:
  // without a config the click logs a message and sends nothing.
  seasonHub.config = nullptr;
  const std::size_t before = me.requests.size();
  view->Load();
  join->uiButton->Click();
  EXPECT_EQ(me.requests.size(), before);
  EXPECT_EQ(Logged("[RoyalForceView.OnClickJoin] GameDataConfig requested before load"), 1u);
}

TEST_F(ClanlessViewsTest, LeavingAsksFirst) {
  me.clan = "Royal Force";
  RoyalForceView* view = MakeRoyalForce();
  view->Load();
  leave->uiButton->Click();
  EXPECT_EQ(notices.Last(), D(14));
  EXPECT_TRUE(me.requests.empty());
  // The click alone only asks. Answering yes sends the request and closes the window; if the
  // answer is not taken, the test stops here.
  ASSERT_TRUE(notices.Answer(true));
  EXPECT_EQ(me.requests, std::vector<std::string>{"leave 77"});
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(ClanlessViewsTest, TheNpcClanWindowShowsTheOwnClansPanel) {
  auto* view = platform::GameObject::Create("NpcClan")->AddComponent<NpcClanView>();
  platform::GameObject* royal = AddObject(view, UIElementType::RoyalForce);
  platform::GameObject* assassin = AddObject(view, UIElementType::Assassin);
  platform::Button* close = AddButton(view, UIElementType::Close);
  Start(view);
  struct Case {
    std::string clan;
    bool royal, assassin;
  };
  for (const Case& c : {Case{"Royal Force", true, false}, Case{"Assassin", false, true}}) {
    me.clan = c.clan;
    view->Load();
    EXPECT_EQ(royal->activeSelf(), c.royal) << c.clan;
    EXPECT_EQ(assassin->activeSelf(), c.assassin) << c.clan;
    // Closing has to hide both panels, so the second row starts without the first clan's panel
    // still showing.
    close->Click();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(royal->activeSelf());
    EXPECT_FALSE(assassin->activeSelf());
  }
}

TEST_F(ClanlessViewsTest, TheNoClanWindowClosesByItsButton) {
  auto* view = platform::GameObject::Create("NoClan")->AddComponent<NoClanView>();
  platform::Button* close = AddButton(view, UIElementType::Close);
  Start(view);
  view->Load();
  EXPECT_TRUE(view->IsOpen());
  close->Click();
  EXPECT_FALSE(view->IsOpen());
}

}  // namespace clanless_views_test
