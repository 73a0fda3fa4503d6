#pragma once
// The device of a client without a window (the batch client): the machine's own identifier, a
// portrait screen, a reachable network, and no pointer or touch ever pressed. Bound as the
// context's IDevice for as long as its object lives.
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
  bool GetPrimaryDown() const override { return false; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return {}; }
  bool GetPrimaryHeld() const override { return false; }
  std::vector<DeviceTouch> touches() const override { return {}; }

 private:
  platform::ServiceBinding<IDevice> binding_{this};
};

}  // namespace app
