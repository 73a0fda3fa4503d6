#pragma once
// The survival battle HUD (`SurvivalBattleHUDView`). The UI manager finds and opens it by this interface.
class ISurvivalBattleHudWindow {
 public:
  virtual ~ISurvivalBattleHudWindow() = default;
  // The pending-match notice for the arena's current phase.
  virtual void ShowPendingNotify() = 0;
};
