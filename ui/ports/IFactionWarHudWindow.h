#pragma once
// The faction war HUD (`FactionWarHUDView`). The UI manager finds and opens it by this interface.
class IFactionWarHudWindow {
 public:
  virtual ~IFactionWarHudWindow() = default;
};
