#pragma once
// The device of a placement test: the primary pointer and the touches the test sets, bound over
// the client's own device for the fake's lifetime (made in the client's context).
#include <optional>
#include <string>
#include <vector>

#include "core/ports/IDevice.h"
#include "core/testing/NullDevice.h"
#include "platform/engine/Service.h"

namespace placement_test {

class ScriptedPointer : public NullDevice {
 public:
  bool down = false, held = false;
  platform::Vector2 screen;
  std::vector<DeviceTouch> fingers;

  std::optional<std::string> DeviceUniqueIdentifier() const override { return "placement-device"; }
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return true; }
  void SetNeverSleep() override {}
  bool GetPrimaryDown() const override { return down; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return screen; }
  bool GetPrimaryHeld() const override { return held; }
  std::vector<DeviceTouch> touches() const override { return fingers; }

 private:
  platform::ServiceBinding<IDevice> binding_{this};
};

}  // namespace placement_test
