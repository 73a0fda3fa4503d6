#pragma once
// What the scheduled arenas' windows ask of the HUD during a match: its two countdowns in whole
// seconds (to the match's start; the match's or its end's progress) and closing its menu panel.
// The UI manager finds it by this interface; without one nothing counts down.
#include <cstdint>

class IArenaMatchHud {
 public:
  virtual ~IArenaMatchHud() = default;
  virtual void StartMatchCountdown(int32_t seconds) = 0;
  virtual void StartProgressCountdown(int32_t seconds) = 0;
  virtual void CloseMenuPanel() = 0;
};
