#pragma once
// The device of a client without a window (the batch client): the machine's own identifier, a
// portrait screen, a reachable network, no touch, and a pointer pressed only when the batch session
// presses it (as a finger's tap gives it). Bound as the context's IDevice for as long as its object
// lives.
#include "core/ports/IDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

namespace app {

class HeadlessDevice : public platform::Component, public IDevice {
 public:
  std::optional<std::string> DeviceUniqueIdentifier() const override;
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return true; }
  // No screen to keep awake.
  void SetNeverSleep() override {}
  // The primary pointer goes down at `at` in the next frame and up in the one after; what reads the
  // pointer sees the press as it sees a finger's. The event system's tap is the caller's.
  void Press(platform::Vector2 at);
  bool GetPrimaryDown() const override;
  bool GetPrimaryUp() const override;
  platform::Vector2 pointerPosition() const override { return pressedAt_; }
  bool GetPrimaryHeld() const override { return GetPrimaryDown(); }
  std::vector<DeviceTouch> touches() const override { return {}; }

 private:
  platform::ServiceBinding<IDevice> binding_{this};
  platform::Vector2 pressedAt_;
  // The frame in which the press was asked; the pointer is down in the frame after it.
  int pressFrame_ = -10;
};

}  // namespace app
