#pragma once
// The undead land teleport window (`TeleportUndeadView`).
class IUndeadTeleportWindow {
 public:
  virtual ~IUndeadTeleportWindow() = default;
  virtual void ViewUndeadLandPrize() = 0;
};
