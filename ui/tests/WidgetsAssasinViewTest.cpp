/*
 * Tests the window through which a player joins or leaves the clan "Assassin". Opening it sets the
 * two buttons from the player's clan; a click on join goes through the season's rules and ends in
 * a notice or a request, while leave asks for confirmation first. The fakes keep notices and
 * requests in separate lists, so a test can check that one came without the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Dialog.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ISession.h"
#include "ui/tests/UISceneTest.h"
#include "ui/tests/WidgetsTestSupport.h"
#include "ui/widgets/AssasinView.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::UIBuilder;

namespace widgets_assasin_view_test {

// Keeps each notice's OK action so that a test can press it.
class PressableNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  std::function<void()> lastOk;
  // Just the latest OK action is kept, and it does not run until a test calls it; the third
  // argument is dropped.
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()>) override {
    shown.push_back(message);
    lastOk = std::move(onClickOk);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// The session's character, which keeps its clan requests; the hub's season days come from it too.
class RecordingPlayer : public uitesting::FakeLocalPlayer {
 public:
  using FakeLocalPlayer::FakeLocalPlayer;
  std::vector<std::string> requests;
  int32_t seasonDays = 10;
  void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) override {
    requests.push_back("join " + clanId + " " + sender + " " + std::to_string(apiToken));
  }
  void RequestLeaveClan(int32_t apiToken) override { requests.push_back("leave " + std::to_string(apiToken)); }
};

// The data hub with the test's tuning values and the player's season days.
class SeasonHub : public uitesting::FakeDataHub {
 public:
  SeasonHub(uitesting::CallLog& log, const RecordingPlayer& player) : FakeDataHub(log), player_(player) {}
  std::shared_ptr<BM::GameDataConfig> gameDataConfig;
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return gameDataConfig; }
  int32_t GetSeasonDays() const override { return player_.seasonDays; }

 private:
  // Held by reference, so the player has to outlive the hub. The fixture declares the player
  // before the hub, and members are destroyed in reverse order.
  const RecordingPlayer& player_;
};

class AssasinViewTest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    // Indexes run from 0 to 1214, the highest one a test expects. Each text carries its index, so
    // the notice "dialog 208" tells which entry the window picked.
    for (int i = 0; i < 1215; ++i) {
      auto texts = std::make_shared<BM::LanguageItem>();
      texts->Name = "dialog " + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {texts};
    }
    view = AddView<AssasinView>("Assasin");
    join = AddTabButton("Join", UIElementType::Join);
    leave = AddTabButton("Leave", UIElementType::Leave);
    ASSERT_TRUE(Boot());
    ASSERT_EQ(view->join.get(), join);
    ASSERT_EQ(view->leave.get(), leave);

    fakes.session.player = &player;
    player.name = "bob";
    fakes.Bind<INoticeManager>(&notices);
    fakes.Bind<BM::IDataHub>(hub.get());
    config = std::make_shared<BM::GameDataConfig>();
    config->clanDayAppear = 3;
    hub->gameDataConfig = config;
  }
  TabButtonUI* AddTabButton(const std::string& name, UIElementType role) {
    TabButtonUI* tab = widgetstest::MakeTabButton(name, &view->gameObject());
    view->uiElementHost->AddButtonUI(tab, role);
    return tab;
  }
  // The clan is set before loading because the buttons are set on opening. Closing first makes
  // each case go through an opening of its own, even when the last one left the window open.
  void Open(const std::string& clan) {
    player.clan = clan;
    view->Close();
    view->Load();
    ASSERT_TRUE(view->IsOpen());
  }
  bool Usable(TabButtonUI* b) const { return b->uiButton->interactable(); }

  AssasinView* view = nullptr;
  TabButtonUI* join = nullptr;
  TabButtonUI* leave = nullptr;
  PressableNotices notices;
  RecordingPlayer player{fakes.log};
  std::shared_ptr<SeasonHub> hub = std::make_shared<SeasonHub>(fakes.log, player);
  std::shared_ptr<BM::GameDataConfig> config;
};

TEST_F(AssasinViewTest, TheAssassinNpcFindsTheWindow) {
  ASSERT_TRUE(manager);
  EXPECT_EQ(dynamic_cast<AssasinView*>(manager->FindViewWith<IAssasinWindow>()), view);
}

// No clan allows joining, an ordinary clan allows neither, and "Assassin" allows leaving. A player
// has to be out of the present clan before join is offered.
TEST_F(AssasinViewTest, ButtonsOfferWhatTheClanStandingAllows) {
  struct Case {
    const char* clan;
    bool join, leave;
  } cases[] = {{"", true, false}, {"Wolves_1", false, false}, {"Assassin", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clan);
    Open(c.clan);
    EXPECT_EQ(Usable(join), c.join);
    EXPECT_EQ(Usable(leave), c.leave);
    EXPECT_TRUE(view->gameObject().activeSelf());
  }
  view->Close();
  EXPECT_FALSE(view->gameObject().activeSelf());
}

// The switch is tried with 10 days, well past the clan day, so its notice can come from the switch
// alone. With clanDayAppear at 3, day 2 is refused and day 3 is accepted, so the limit itself
// counts as open. Of these cases, the accepted join is the one that closes the window.
TEST_F(AssasinViewTest, JoinFollowsTheClanRulesOfTheSeason) {
  struct Case {
    const char* name;
    bool canJoinClan;
    int32_t days;
    std::vector<std::string> notices;
    std::vector<std::string> requests;
    bool staysOpen;
  } cases[] = {
      {"clans switched off", false, 10, {"dialog 1214"}, {}, true},
      {"before the clan day", true, 2, {"dialog 208"}, {}, true},
      {"on the clan day", true, 3, {}, {"join Assassin bob 77"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("");
    notices.shown.clear();
    player.requests.clear();
    config->canJoinClan = c.canJoinClan;
    player.seasonDays = c.days;
    join->uiButton->Click();
    EXPECT_EQ(notices.shown, c.notices);
    EXPECT_EQ(player.requests, c.requests);
    EXPECT_EQ(view->IsOpen(), c.staysOpen);
  }
}

TEST_F(AssasinViewTest, JoinSendsNothingWithoutTheTuningValues) {
  hub->gameDataConfig = nullptr;
  Open("");
  // Calls the handler without going through the button, so the result does not depend on whether
  // the button is usable. With no config to read, it ends without a request, a notice or a close.
  view->OnClickJoin();
  EXPECT_TRUE(player.requests.empty());
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_TRUE(view->IsOpen());
}

TEST_F(AssasinViewTest, LeaveAsksFirstThenSendsAndCloses) {
  Open("Assassin");
  leave->uiButton->Click();
  EXPECT_EQ(notices.shown, (std::vector<std::string>{"dialog 14"}));
  EXPECT_TRUE(player.requests.empty());
  EXPECT_TRUE(view->IsOpen());
  // Stops the test here if no action was kept, since calling an empty std::function throws.
  ASSERT_TRUE(notices.lastOk);
  notices.lastOk();
  EXPECT_EQ(player.requests, (std::vector<std::string>{"leave 77"}));
  EXPECT_FALSE(view->IsOpen());
}

}  // namespace widgets_assasin_view_test
