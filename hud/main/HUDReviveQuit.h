#pragma once
// What the HUD does when the local player dies and comes back: the revive on the spot, the far
// revive in the clan village with its free count that regenerates, the paid far revive and the
// paid raise of the free limit; and the safe-quit button with its countdown. Counts and prices
// shown here only guide the player: the server checks each revive and payment again.
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "ui/TabButtonUI.h"

class HUDView;

class HUDReviveQuit {
 public:
  static constexpr int32_t kRegenerationSeconds = 180;

  explicit HUDReviveQuit(HUDView& view) : view_(view) {}

  platform::Ref<TabButtonUI> buttonRevive, buttonReviveFar, buttonReviveFarQM, buttonUnlockLimitReviveFar;
  platform::Ref<platform::GameObject> autoMoveNavigation, cyclicQuestNavigation;
  // The server's timestamp text of the last free far revive it granted.
  std::string lastAddRevive;

  void OnDead();
  void ReloadReviveUI(int32_t freeRevives);
  void OnLimitReviveClanChange();
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastAdd);
  // While dead: the free far revives, or the time until the next one (never below 0 s).
  void CountDownRevive();
  // Back alive: the revive buttons go and the inventory and character windows come back.
  void DisableReviveUI();
  void DisableButtonRevive();
  void OnRevie(bool far);
  void OnClickButtonReviveFarQM();
  void OnClickButtonUnlockLimitRevive();
  void OnClickQuit();
  void DisplayQuitProgress();

  // "<dialog 92> (n/limit)".
  static std::string FreeReviveText(int32_t freeRevives, int32_t limit);
  // "<dialog 808> <seconds>s".
  static std::string RegenerationText(int32_t seconds);

 private:
  void PayWithPin(int32_t cost, int dialogId, bool raiseLimit);

  HUDView& view_;
};
