/*
 * Checks how the manager moves the camera and switches the HUD when the player watches an arena,
 * places a village, enters a match, zooms or gets a result. Each test compares the exact sequence
 * of calls, so clearing the log between actions separates one action's calls from the next.
 * Locking on an arena waits for a short routine, which tests step with Run; the other changes take
 * effect within the call.
 */
#include <gtest/gtest.h>

#include "UIManagerScene.h"
#include "data/records/ArenaReplies.h"
#include "ui/manager/CameraWatch.h"

namespace ui_manager_camera_test {

using namespace svctest;
using KDR::DataModels::BaseModels::ArenaResponse;
using KDR::DataModels::BaseModels::ArenaResponseType;
using KDR::DataModels::BaseModels::ArenaState;
using uitesting::CallLog;

class UIManagerCameraTest : public UIManagerSceneTest {
 protected:
  // Views come before the boot, which collects them. Arena id 2 then gets a matching local arena;
  // tests that need none switch to an id without an entry, such as 9 or 7.
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    colosseum = AddView<ColosseumView>("ColosseumView");
    clanWar = AddView<ColosseumView>("ClanWarView");
    ASSERT_TRUE(BootAndClear());
    manager->SetArenaId(2);
    more.arenas.arenas[2] = uitesting::FakeArena{};  // type 1, at (10, 20), size 15, state 3
  }
  ColosseumView* colosseum = nullptr;
  ColosseumView* clanWar = nullptr;
};

TEST_F(UIManagerCameraTest, WatchingLocksOnTheArenaAfterAShortWait) {
  manager->EnterWatchMode();
  EXPECT_TRUE(manager->IsWatchMode());
  EXPECT_EQ(Calls(), (CallLog{"hud.watch on", "hud.watch off", "hud.watch on", "hud.layout 1"}));
  EXPECT_FALSE(manager->joystickEnabled());
  fakes.log.clear();
  // Nothing happens up to 0.15 s, and the lock has come by 0.25 s in total, so the wait ends
  // between the two.
  Run(0.15f);
  EXPECT_TRUE(Calls().empty()) << "still waiting";
  // Two windows share the type ColosseumView; only the one named "ColosseumView" gets the reply.
  Run(0.1f);
  // The watched match's state goes through the arena reply to the colosseum window.
  EXPECT_EQ(Calls(), (CallLog{"camera.LockArenaPVP 10,20 15", "arena ColosseumView"}));
  EXPECT_EQ(fakes.world.arenaReplies, 1);

  manager->EnterWatchMode();  // already watching
  fakes.log.clear();
  // SetWatchMode toggles. That it turns the mode off here also shows that the repeated
  // EnterWatchMode above left it on.
  manager->SetWatchMode();
  EXPECT_FALSE(manager->IsWatchMode());
  EXPECT_EQ(Calls(), (CallLog{"hud.watch off", "camera.Follow 11", "hud.DisableArenaUI", "hud.layout 0"}));
  EXPECT_TRUE(manager->joystickEnabled());
}

TEST_F(UIManagerCameraTest, ToggingTwiceBeforeTheWaitNeverLocks) {
  manager->SetWatchMode();
  manager->SetWatchMode();
  EXPECT_FALSE(manager->Camera().WatchRoutineRunning());
  fakes.log.clear();
  // Runs well past the wait, so a routine that survived the second toggle would show up as a late
  // camera lock.
  Run(0.5f);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(manager->IsWatchMode());
}

TEST_F(UIManagerCameraTest, WatchingWithoutALocalArenaEndsWithWatchModeOff) {
  manager->SetArenaId(9);
  manager->SetWatchMode();
  // No frame has run: without a local arena the mode is switched on and off again within the one
  // call.
  EXPECT_FALSE(manager->IsWatchMode());
  EXPECT_FALSE(manager->Camera().WatchRoutineRunning());
  EXPECT_EQ(Calls(), (CallLog{"hud.watch on", "hud.watch off"}));
}

TEST_F(UIManagerCameraTest, PlacementLocksOnTheVillagePointUnlessWatching) {
  manager->EnterPlacementWatchMode(3, 4, 8);
  EXPECT_EQ(Calls(), (CallLog{"hud.watch on", "hud.layout 1", "camera.LockPlacementVillage 3,4 8"}));
  fakes.log.clear();
  // A second start is ignored, so the camera keeps the first point and size.
  manager->EnterPlacementWatchMode(5, 5, 5);
  EXPECT_TRUE(Calls().empty());
  manager->ExitPlacementWatchMode();
  EXPECT_EQ(Calls(), (CallLog{"hud.watch off", "camera.FollowSmooth 11", "hud.DisableArenaUI", "hud.layout 0"}));

  // While watching an arena, a placement start changes nothing.
  manager->SetWatchMode();
  // Lets the arena lock happen first, so that clearing the log removes it and only calls from the
  // placement start could remain.
  Run(0.3f);
  fakes.log.clear();
  manager->EnterPlacementWatchMode(1, 1, 1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerCameraTest, TheMatchCameraFollowsTheZoomSetting) {
  manager->SetUpCameraInfo();
  EXPECT_EQ(Calls(), (CallLog{"hud.inMatch on", "camera.LockArenaPVP 10,20 15"}));

  fakes.log.clear();
  manager->OnClickCameraZoom();
  EXPECT_TRUE(manager->IsCameraZoomIn());
  EXPECT_EQ(Calls(), (CallLog{"account.SaveZoom in", "hud.inMatch on", "camera.Follow 11"}));

  fakes.log.clear();
  // Zoomed out, the kind of lock depends on the arena's type: type 1 gave the PVP lock above, type
  // 3 gives the clan war lock.
  more.arenas.arenas[2].type = 3;
  manager->OnClickCameraZoom();
  EXPECT_EQ(Calls(), (CallLog{"account.SaveZoom out", "hud.inMatch on", "camera.LockArenaClanWar 10,20 15"}));

  // Loading the stored value stores nothing.
  fakes.log.clear();
  manager->LoadSettingCameraZoom(true);
  manager->SetUpCameraInMatch();
  EXPECT_EQ(Calls(), (CallLog{"hud.inMatch on", "camera.Follow 11"}));

  // Outside an arena nothing changes, not even the stored setting.
  manager->SetArenaId(7);
  fakes.log.clear();
  manager->OnClickCameraZoom();
  manager->SetUpCameraInfo();
  manager->SetUpCameraInMatch();
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(manager->IsCameraZoomIn());
}

TEST_F(UIManagerCameraTest, EnteringAMatchNeedsALocalPlayerToFollow) {
  manager->EnterInMatchMode();
  EXPECT_EQ(Calls(), (CallLog{"hud.watch off", "camera.Follow 11", "hud.layout 0"}));
  more.NoLocalPlayer();
  fakes.log.clear();
  manager->EnterInMatchMode();
  manager->ExitWatchMode();
  // The first two calls come from EnterInMatchMode, the other three from ExitWatchMode. Neither
  // moves the camera without a local player.
  EXPECT_EQ(Calls(), (CallLog{"hud.watch off", "hud.layout 0", "hud.watch off", "hud.DisableArenaUI", "hud.layout 0"}));
}

TEST_F(UIManagerCameraTest, ResultBannersAlwaysReturnTheCamera) {
  const std::pair<int, std::string> cases[] = {
      {368, "hud.banner 0"}, {369, "hud.banner 1"}, {372, "hud.banner 2"}, {1008, "hud.middle d1008"}, {5, ""}};
  for (const auto& [dialog, line] : cases) {
    fakes.log.clear();
    manager->OnArenaToastView(dialog);
    CallLog expected;
    // A case without a banner line expects the camera call alone; in the others the banner comes
    // first.
    if (!line.empty()) expected.push_back(line);
    expected.push_back("camera.Follow 11");
    EXPECT_EQ(Calls(), expected) << dialog;
  }
}

TEST_F(UIManagerCameraTest, MinimiseModeRaisesItsChange) {
  std::vector<bool> seen;
  manager->OnMinimizeModeChange().Subscribe([&](bool v) { seen.push_back(v); });
  manager->SetMinimizeMode(true);
  EXPECT_TRUE(manager->IsMinimizeMode());
  // Reviving ends minimise mode through the same change event, hence the second value, false, in
  // the list.
  manager->OnRevive();
  EXPECT_FALSE(manager->IsMinimizeMode());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Logged("hud.layout 0"));
  EXPECT_TRUE(Logged("sound.Click"));
}

TEST_F(UIManagerCameraTest, AReloadLeavesWatchMode) {
  // The reload comes before the wait is over, so it has to stop the pending routine as well as the
  // mode.
  manager->SetWatchMode();
  manager->Reload();
  EXPECT_FALSE(manager->IsWatchMode());
  EXPECT_FALSE(manager->Camera().WatchRoutineRunning());
}

}  // namespace ui_manager_camera_test
