#pragma once
// The device the client runs on (the platform layer of a program): its unique identifier, screen
// orientation, network reachability, screen sleep and the primary pointer (the mouse button or the
// first touch). Reached through platform::Service<IDevice>::Get(); without one the machine's own
// identifier is read, the screen counts as portrait, the network as reachable and nothing is pressed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame.
struct DeviceTouch {
  int fingerId = 0;
  platform::Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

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
  // The mouse's primary button is held (from the frame it went down until it is released).
  virtual bool GetPrimaryHeld() const = 0;
  // This frame's touches, the first finger first; none without a touch screen.
  virtual std::vector<DeviceTouch> touches() const = 0;
};
