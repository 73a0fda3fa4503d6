#pragma once
// The way back to the center land (`TeleportBackToCenterLandView`, objects "TeleportBackToCenterLandView" and "TeleportBattleModeView"). The UI manager finds and opens it by this interface.
class ITeleportBackToCenterLandWindow {
 public:
  virtual ~ITeleportBackToCenterLandWindow() = default;
};
