// Chests and keys on the HUD, the opening bars with their local prediction, and the match
// countdowns.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "world/manager/ChestKeyManager.h"
#include "world/view/MapItemBehavior.h"

namespace hud_match_overlay_test {

using namespace hudfeaturetest;
using BM::MapItemState;

// Both makers register what they create with the shared ChestKeyManager under a land name. The
// overlay is never handed a chest or key directly, so a test that skips the registration has
// nothing to display.
class HUDMatchOverlayTest : public HUDFeatureTest {
 protected:
  ChestBehavior* MakeChest(const char* land) {
    auto* chest = platform::GameObject::Create("Chest")->AddComponent<ChestBehavior>();
    ChestKeyManager::Instance().OnFoundChest(land, chest);
    return chest;
  }
  // The position is set before the key is registered.
  // CentreLandKeyShowsOnlyToPlayersInTheCentreLandOutsideAMatch reads these coordinates back from
  // the widget's text.
  KeyBehavior* MakeKey(const char* land, platform::Vector3 at) {
    auto* go = platform::GameObject::Create("Key");
    go->transform().SetLocalPosition(at);
    auto* key = go->AddComponent<KeyBehavior>();
    ChestKeyManager::Instance().OnFoundKey(land, key);
    return key;
  }
};

TEST_F(HUDMatchOverlayTest, UndeadOpeningBarMovesOnWithLocalTimeBetweenSynchronisations) {
  UIElementHost* bar = MakeHost("MyUndeadOpening");
  view->matchOverlay.myOpenUndeadChestParent = bar;
  platform::Image* fill = bar->FindImage(UIElementType::Progress);
  ChestBehavior* chest = MakeChest("UndeadLand");
  // The fill is the opening time divided by this maximum, so a synchronised 4 of 10 seconds gives
  // 0.4.
  hub.config->maxOpenChestTime = 10;
  player.landKind = LandKind::Undead;
  player.state = 4;  // opening it
  chest->mapItemState = MapItemState::Opening;
  chest->syncedOpenTime = 4;
  Frame();
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_NEAR(fill->fillAmount(), 0.4f, 1e-4f);
  EXPECT_TRUE(bar->FindSceneObject(UIElementType::Parent)->activeSelf());
  // The synchronised time stays at 4 while 1.5 seconds pass locally, so the bar is expected at (4
  // + 1.5) / 10 = 0.55 without any new value from outside.
  Run(1.5f, 0.25f);
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_NEAR(fill->fillAmount(), 0.55f, 1e-4f);
  // A new synchronisation restarts the prediction from its value.
  chest->syncedOpenTime = 5;
  // The synchronised 5 is behind the predicted 5.5, and the bar steps back from 0.55 to 0.5. The
  // synchronised value wins over a smooth bar.
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
  // Twenty more seconds on top of 5 would give 25 / 10 = 2.5, so the fill has to be held at 1.
  Run(20, 0.5f);
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

  // Stopping the opening empties and hides the bar; so does a missing opening time.
  player.state = 0;
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  EXPECT_FALSE(bar->FindSceneObject(UIElementType::Parent)->activeSelf());
  player.state = 4;
  // The state is back at 4, so only the zero maximum can hide the bar here. It would otherwise be
  // the divisor of the fill.
  hub.config->maxOpenChestTime = 0;
  view->matchOverlay.DisplayUndeadChestOpening();
  EXPECT_FALSE(bar->FindSceneObject(UIElementType::Parent)->activeSelf());
}

TEST_F(HUDMatchOverlayTest, GoldenChestShowsAnotherPlayersOpeningAndTheOwnBarWhenOpeningIt) {
  UIElementHost* widget = MakeHost("Chest");
  view->chestUi = widget;
  view->matchOverlay.openChestParent = MakeObject("OpenChest");
  view->matchOverlay.openChestProgress = platform::UIBuilder::CreateImage("OpenBar", &view->gameObject());
  ChestBehavior* chest = MakeChest("CenterLand");
  hub.config->maxOpenChestTime = 8;
  chest->mapItemState = MapItemState::Opening;
  chest->syncedOpenTime = 2;
  platform::Image* progress = widget->FindImage(UIElementType::Progress);

  // The player's own state is not 4 yet, so this opening counts as somebody else's. The chest
  // widget carries the progress, 2 / 8 = 0.25, and the own bar stays hidden.
  view->matchOverlay.DisplayChest();
  view->matchOverlay.DisplayChestOpening();
  EXPECT_TRUE(widget->FindSceneObject(UIElementType::Parent)->activeSelf());
  EXPECT_TRUE(progress->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(progress->fillAmount(), 0.25f);
  EXPECT_FALSE(view->matchOverlay.openChestParent->activeSelf());

  // With state 4 the same opening belongs to the local player. The 0.25 moves from the widget's
  // progress image to the own bar, so the two are not shown together.
  player.state = 4;
  view->matchOverlay.DisplayChest();
  view->matchOverlay.DisplayChestOpening();
  EXPECT_FALSE(progress->gameObject().activeSelf());
  EXPECT_TRUE(view->matchOverlay.openChestParent->activeSelf());
  EXPECT_FLOAT_EQ(view->matchOverlay.openChestProgress->fillAmount(), 0.25f);

  // The chest is still being opened, yet the match flag alone takes the whole widget away.
  view->isInMatch = true;
  view->matchOverlay.DisplayChest();
  EXPECT_FALSE(widget->FindSceneObject(UIElementType::Parent)->activeSelf());
}

TEST_F(HUDMatchOverlayTest, CentreLandKeyShowsOnlyToPlayersInTheCentreLandOutsideAMatch) {
  UIElementHost* widget = MakeHost("Key");
  view->keyUi = widget;
  // The text is made of x and y joined by a comma, and the z of 0 is left out: (12, -7, 0) reads
  // "12,-7".
  MakeKey("CenterLand", {12, -7, 0});
  platform::GameObject* parent = widget->FindSceneObject(UIElementType::Parent);
  view->matchOverlay.DisplayKey();
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(widget->FindText(UIElementType::Position)->text(), "12,-7");
  player.landKind = LandKind::Other;
  player.beginner = true;
  view->matchOverlay.DisplayKey();
  EXPECT_FALSE(parent->activeSelf());
  // Land and beginner flag go back to values that allow the key, so the hiding checked next can
  // come only from the match flag.
  player.landKind = LandKind::Center;
  player.beginner = false;
  view->isInMatch = true;
  view->matchOverlay.DisplayKey();
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(HUDMatchOverlayTest, RestartedCountdownsLeaveOneOfEachRunning) {
  view->matchOverlay.countdownTopText = MakeText("Top", &view->gameObject());
  view->matchOverlay.matchDurationProgress = platform::UIBuilder::CreateImage("Bar", &view->gameObject());
  view->matchOverlay.matchDurationProgressParent = MakeObject("BarParent");
  view->matchOverlay.CountdownWithProgress(30);
  // The second start must replace the first rather than run beside it. Two live countdowns would
  // write to the same text and the same bar in turn.
  view->matchOverlay.CountdownWithProgress(20);
  EXPECT_TRUE(view->matchOverlay.IsCountdownRunning());
  EXPECT_TRUE(view->matchOverlay.IsProgressRunning());
  // The 19 can come only from the 20-second start. A start of 30 reads 29 after the same two
  // seconds, as the test of the match HUD port shows.
  Run(2);
  EXPECT_EQ(view->matchOverlay.countdownTopText->text(), "19");

  // The end fast-forwards the bar to empty in 0.3 s and hides it.
  view->matchOverlay.CountdownEndMatch(5);
  // The number stops at once while the bar still has its short run to empty, so the two running
  // flags end at different moments.
  EXPECT_FALSE(view->matchOverlay.IsCountdownRunning());
  Run(0.5f);
  EXPECT_FALSE(view->matchOverlay.IsProgressRunning());
  EXPECT_FLOAT_EQ(view->matchOverlay.matchDurationProgress->fillAmount(), 0);
  EXPECT_FALSE(view->matchOverlay.matchDurationProgressParent->activeSelf());
  view->matchOverlay.DisableArenaUI();
  EXPECT_FALSE(view->matchOverlay.countdownTopText->gameObject().activeSelf());
}

TEST_F(HUDMatchOverlayTest, TheArenaWindowsCountdownsReachTheOverlayThroughTheMatchHudPort) {
  view->matchOverlay.countdownMiddleText = MakeText("Middle", &view->gameObject());
  view->matchOverlay.countdownTopText = MakeText("Top", &view->gameObject());
  view->matchOverlay.matchDurationProgress = platform::UIBuilder::CreateImage("Bar", &view->gameObject());
  view->matchOverlay.matchDurationProgressParent = MakeObject("BarParent");
  // The calls go through the interface the view implements, while the checks read the overlay's
  // own texts. That proves the forwarding as well as the countdowns.
  IArenaMatchHud& match = *view;
  match.StartMatchCountdown(5);
  Run(1.5f);
  EXPECT_EQ(view->matchOverlay.countdownMiddleText->text(), "4");
  // This countdown writes to the top text and drives the bar, whereas StartMatchCountdown wrote to
  // the middle text. The 30 reads 29 after two seconds.
  match.StartProgressCountdown(30);
  EXPECT_TRUE(view->matchOverlay.IsCountdownRunning());
  EXPECT_TRUE(view->matchOverlay.IsProgressRunning());
  Run(2);
  EXPECT_EQ(view->matchOverlay.countdownTopText->text(), "29");
  match.CloseMenuPanel();
  EXPECT_FALSE(view->IsMenuPanelOpen());
}
}  // namespace hud_match_overlay_test

namespace hud_match_overlay_test {

using namespace hudfeaturetest;

TEST_F(HUDMatchOverlayTest, ResultBannersShowForFourSecondsAndTheMatchFlagDrivesTheFocusButton) {
  view->matchOverlay.arenaWin = MakeObject("Win");
  view->matchOverlay.arenaLose = MakeObject("Lose");
  view->matchOverlay.arenaDraw = MakeObject("Draw");
  // The banners start hidden, so one found active must have been shown by ShowResultBanner. The
  // loop takes the addresses of the fields to work on the overlay's own members rather than on
  // copies.
  for (auto* banner : {&view->matchOverlay.arenaWin, &view->matchOverlay.arenaLose, &view->matchOverlay.arenaDraw})
    (*banner)->SetActive(false);
  IHudArenaControls& controls = *view;
  // Result 1 selects the losing banner, and the winning one has to stay hidden beside it.
  controls.ShowResultBanner(1);
  EXPECT_TRUE(view->matchOverlay.arenaLose->activeSelf());
  EXPECT_FALSE(view->matchOverlay.arenaWin->activeSelf());
  // The two runs bracket the four seconds: still shown at 3.9, gone at 4.1.
  Run(3.9f);
  EXPECT_TRUE(view->matchOverlay.arenaLose->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(view->matchOverlay.arenaLose->activeSelf());
  controls.ShowResultBanner(7);  // no such banner
  EXPECT_FALSE(view->matchOverlay.arenaDraw->activeSelf());

  view->cameraZoomArenaButtonUI = MakeButton("Focus");
  // The flag is set and then cleared, so the button has to follow it both ways and neither check
  // can pass merely on the state the button started in.
  controls.SetIsInMatch(true);
  EXPECT_TRUE(view->isInMatch);
  EXPECT_TRUE(view->cameraZoomArenaButtonUI->gameObject().activeSelf());
  controls.SetIsInMatch(false);
  EXPECT_FALSE(view->cameraZoomArenaButtonUI->gameObject().activeSelf());
}

}  // namespace hud_match_overlay_test
