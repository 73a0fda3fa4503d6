#pragma once
// The device the client runs on (the platform layer of a program): its unique identifier, screen
// orientation, network reachability, screen sleep and the primary pointer (the mouse button or the
// first touch). Reached through platform::Service<IDevice>::Get(); without one the machine's own
// identifier is read, the screen counts as portrait, the network as reachable and nothing is pressed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Vector.h"

enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class IDevice {
 public:
  virtual ~IDevice() = default;
  // The platform's identifier of the device; none (or a throw) counts as not available.
  virtual std::optional<std::string> DeviceUniqueIdentifier() const = 0;
  virtual ScreenOrientation orientation() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual void SetNeverSleep() = 0;
  // The primary pointer went down or up this frame; its position in screen units.
  virtual bool GetPrimaryDown() const = 0;
  virtual bool GetPrimaryUp() const = 0;
  virtual platform::Vector2 pointerPosition() const = 0;
};
