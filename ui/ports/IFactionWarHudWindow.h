#pragma once
// The faction war HUD (`FactionWarHUDView`). The UI manager finds and opens it by this interface.
#include <cstdint>

class IFactionWarHudWindow {
 public:
  virtual ~IFactionWarHudWindow() = default;
  // A team-battle notice (`TeamBattle_NotifyType`: None 0, Register 1, Dead 2) with the phase's
  // remaining seconds.
  virtual void OnNotify(int32_t notifyType, float phaseRemain) = 0;
};
