// Death and revive: the buttons offered, the free far-revive texts, the regeneration countdown,
// the way back, the paid actions and the quit countdown.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "core/time/DataUtilsTime.h"

namespace hud_revive_quit_test {

using namespace hudfeaturetest;

class HUDReviveQuitTest : public HUDFeatureTest {
 protected:
  // Each button is held twice, by the view for the code under test and by the fixture for the
  // checks. The view's fields are filled before DisableButtonRevive, so the revive buttons start
  // hidden, and the player starts dead with no health.
  HUDReviveQuitTest() {
    view->revive.buttonRevive = revive = MakeButton("Revive");
    view->revive.buttonReviveFar = far = MakeButton("ReviveFar");
    view->revive.buttonReviveFarQM = paid = MakeButton("ReviveFarQM");
    view->revive.buttonUnlockLimitReviveFar = unlock = MakeButton("Unlock");
    view->craftButton = craft = MakeButton("Craft");
    view->revive.DisableButtonRevive();
    player.hp = 0;
    player.dead = true;
  }
  static bool Shown(const TabButtonUI* b) { return b->gameObject().activeSelf(); }
  static bool Enabled(const TabButtonUI* b) { return b->uiButton->interactable(); }
  // Gives the moment that many seconds before the hub's clock, as the kind of time string the
  // revive code takes for its last regeneration. Tests can thus set an elapsed time without
  // waiting for it.
  std::string Ago(double seconds) const {
    return KDR::DataModel::Utils::DataUtils::TimeToString(hub.now.AddSeconds(-seconds));
  }

  TabButtonUI *revive = nullptr, *far = nullptr, *paid = nullptr, *unlock = nullptr, *craft = nullptr;
};

TEST_F(HUDReviveQuitTest, WithoutAClanVillageOnlyThePlainReviveIsOffered) {
  clans.village = false;
  view->revive.OnDead();
  EXPECT_TRUE(Shown(revive));
  EXPECT_FALSE(Shown(far));
  EXPECT_FALSE(Shown(paid));
  EXPECT_FALSE(Shown(unlock));
  EXPECT_FALSE(Shown(craft));
  // Dying also ends the automatic walk, exactly once.
  EXPECT_EQ(navigation.stops, 1);
  EXPECT_TRUE(player.requests.empty());
}

TEST_F(HUDReviveQuitTest, FreeFarRevivesLeftShowTheirCountAndHideThePaidOne) {
  player.freeRevives = 2;
  player.maxRevives = 5;
  view->revive.OnDead();
  EXPECT_TRUE(Shown(far));
  EXPECT_EQ(far->text->text(), Dlg(92) + " (2/5)");
  EXPECT_TRUE(Enabled(far));
  EXPECT_FALSE(Shown(paid));
  EXPECT_TRUE(Shown(unlock));  // no VIP raise of the limit yet
  // The raised limit makes the unlock button pointless, but the button goes only when the change
  // is announced through OnLimitReviveClanChange.
  player.vip[BM::VipBonusType::LimitReviveClan] = 2;
  view->revive.OnLimitReviveClanChange();
  EXPECT_FALSE(Shown(unlock));
}

TEST_F(HUDReviveQuitTest, NoFreeReviveAsksForTheRegenerationAndCountsItDownToZero) {
  hub.config->CostQMBuyReviveClan = 25;
  view->revive.OnDead();
  EXPECT_EQ(player.requests, std::vector<std::string>{"regen 7"});
  EXPECT_FALSE(Enabled(far));
  EXPECT_TRUE(Shown(paid));
  EXPECT_EQ(paid->text->text(), "25");

  // The remaining time is given directly here and cut to whole seconds, so 149.7 reads 149.
  view->revive.DisplayTimeRegenReviveClan(149.7f, Ago(30));
  EXPECT_EQ(far->text->text(), Dlg(808) + " 149s");
  struct Case {
    double ago;
    std::string text;
  };
  // The texts are 180 seconds less the elapsed time: 30 gives 150, and 179.5 still reads 1 with
  // half a second left. At 200 the difference is -20 and is held at 0.
  for (const Case& c : {Case{30, Dlg(808) + " 150s"}, Case{179.5, Dlg(808) + " 1s"}, Case{180, Dlg(808) + " 0s"},
                        Case{200, Dlg(808) + " 0s"}}) {
    SCOPED_TRACE(c.ago);
    // Writing the timestamp directly lets each case count from its own start, without calling
    // DisplayTimeRegenReviveClan again.
    view->revive.lastAddRevive = Ago(c.ago);
    view->revive.CountDownRevive();
    EXPECT_EQ(far->text->text(), c.text);
  }
  // A revive granted meanwhile: the free count again, enabled.
  player.freeRevives = 1;
  view->revive.CountDownRevive();
  EXPECT_EQ(far->text->text(), Dlg(92) + " (1/5)");
  EXPECT_TRUE(Enabled(far));
}

TEST_F(HUDReviveQuitTest, BackAliveTheButtonsGoOnce) {
  player.freeRevives = 1;
  view->revive.OnDead();
  // Health is back while the dead flag is still set. DisableReviveUI is what clears the flag,
  // together with the buttons.
  player.hp = 50;
  view->revive.DisableReviveUI();
  EXPECT_FALSE(player.dead);
  for (const TabButtonUI* b : {revive, far, paid, unlock}) EXPECT_FALSE(Shown(b));
  player.dead = true;  // no button shown: nothing more happens
  view->revive.DisableReviveUI();
  EXPECT_TRUE(player.dead);
}

TEST_F(HUDReviveQuitTest, ReviveSendsTheKindAndHidesTheButtons) {
  view->revive.OnDead();
  view->revive.OnRevie(true);
  view->revive.OnRevie(false);
  // The far revive was sent first and the plain one last. Both are looked up from the end because
  // OnDead without a free revive has already put a regeneration request in the list.
  EXPECT_EQ(player.requests.back(), "revive 7");
  EXPECT_EQ(player.requests[player.requests.size() - 2], "revive far 7");
  EXPECT_FALSE(Shown(revive));
}

TEST_F(HUDReviveQuitTest, QuitOutsideAnArenaOnlyAndItsCountdown) {
  player.hp = 100;
  // A player in arena 2 may not quit, while -1 stands for no arena. The single stop counted after
  // both clicks shows that the refused one did not interrupt the walk either.
  player.arena = 2;
  view->revive.OnClickQuit();
  EXPECT_TRUE(player.requests.empty());
  player.arena = -1;
  view->revive.OnClickQuit();
  EXPECT_EQ(player.requests, std::vector<std::string>{"quit 7"});
  EXPECT_EQ(navigation.stops, 1);

  platform::Text* quit = MakeText("Quit", &view->gameObject());
  view->Host()->AddText(quit, UIElementType::Quit);
  hub.config->maxTimeQuit = 10;
  struct Case {
    bool quitting;
    float elapsed;
    bool shown;
    std::string text;
  };
  // The text shows whole seconds left, held between 0 and the maximum: 10 - 3.6 = 6.4 reads 6, 12
  // elapsed reads 0, and -4 elapsed would be 14 but reads 10.
  for (const Case& c :
       {Case{true, 3.6f, true, Dlg(97) + " 6" + Dlg(98)}, Case{true, 12, true, Dlg(97) + " 0" + Dlg(98)},
        Case{true, -4, true, Dlg(97) + " 10" + Dlg(98)}, Case{false, 1, false, ""}}) {
    SCOPED_TRACE(c.elapsed);
    // The text is emptied before each case, so a line left by the previous one cannot satisfy or
    // spoil the comparison.
    quit->SetText("");
    player.quitting = c.quitting;
    player.quitSeconds = c.elapsed;
    view->revive.DisplayQuitProgress();
    EXPECT_EQ(quit->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(quit->text(), c.text);
  }
}

}  // namespace hud_revive_quit_test
