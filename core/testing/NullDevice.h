#pragma once
// A provider of IDevice that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/IDevice.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullDevice : public IDevice {
 public:
  std::optional<std::string> DeviceUniqueIdentifier() const override { return {}; }
  ScreenOrientation orientation() const override { return {}; }
  bool IsNetworkReachable() const override { return {}; }
  void SetNeverSleep() override {}
  bool GetPrimaryDown() const override { return {}; }
  bool GetPrimaryUp() const override { return {}; }
  platform::Vector2 pointerPosition() const override { return {}; }
  bool GetPrimaryHeld() const override { return false; }
  std::vector<DeviceTouch> touches() const override { return {}; }
};

#pragma GCC diagnostic pop
