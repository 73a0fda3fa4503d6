#pragma once
// The device the client runs on (the platform layer of a program): its unique identifier, screen
// orientation, network reachability and screen sleep. Reached through
// platform::Service<IDevice>::Get(); without one the machine's own identifier is read, the screen
// counts as portrait and the network as reachable.
#include <cstdint>
#include <optional>
#include <string>

enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class IDevice {
 public:
  virtual ~IDevice() = default;
  // The platform's identifier of the device; none (or a throw) counts as not available.
  virtual std::optional<std::string> DeviceUniqueIdentifier() const = 0;
  virtual ScreenOrientation orientation() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual void SetNeverSleep() = 0;
};
