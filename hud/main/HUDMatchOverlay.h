#pragma once
// The HUD's match overlay in arenas (the preparation and match countdowns, the match progress bar,
// the focus-arena button, the win, lose and draw banners) and its chest and key widgets: the golden
// key and chest of the centre land, the undead key and chest of the undead land, the opening bars
// and the clan merchandise position. Between two synchronisations of an undead chest's opening the
// bar moves on with local time from the last synchronised value.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class HUDView;
class ChestBehavior;

class HUDMatchOverlay {
 public:
  static constexpr float kBannerSeconds = 4;
  static constexpr float kMatchCountdownDelay = 0.2f;
  static constexpr float kEndSeconds = 0.3f;

  explicit HUDMatchOverlay(HUDView& view) : view_(view) {}

  platform::Ref<platform::Text> countdownMiddleText, countdownTopText;
  platform::Ref<platform::Image> matchDurationProgress;
  platform::Ref<platform::GameObject> matchDurationProgressParent, arenaWin, arenaLose, arenaDraw;
  platform::Ref<UIElementHost> myOpenUndeadChestParent;
  std::vector<platform::Ref<UIElementHost>> undeadKeyUis, undeadChestUi;
  platform::Ref<platform::GameObject> openChestParent;
  platform::Ref<platform::Image> openChestProgress;
  float valueSyncLast = -1, timeSyncLast = 0, fillAmount = 0;

  void SetIsInMatch(bool value);
  void CountdownStartMatch(int seconds);
  void CountdownWithProgress(int seconds);
  void CountdownEndMatch(int seconds);
  void DisableArenaUI();
  void EnableArenaWin();
  void EnableArenaLose();
  void EnableArenaDraw();

  void DisplayKey();
  void DisplayUnDeadKey();
  void DisplayChest();
  void DisplayUndeadChest();
  void DisplayChestOpening();
  void DisplayUndeadChestOpening();
  void DisplayMerchandise(platform::Vector2 position);
  void DisableMerchandise();
  void OnLeaveOrQuitClan() { DisableMerchandise(); }
  // Back to the start state at the HUD's reload.
  void Reload();

  bool IsCountdownRunning() const { return countdownMatch_.IsRunning(); }
  bool IsProgressRunning() const { return progress_.IsRunning(); }

 private:
  void ShowChestProgress(UIElementHost* host, const ChestBehavior& chest);
  platform::Routine FastForward();
  platform::Routine Banner(platform::Ref<platform::GameObject> banner);

  HUDView& view_;
  platform::RoutineHandle countdownMatch_, progress_, countdownPreparation_, countdownEnd_;
};
