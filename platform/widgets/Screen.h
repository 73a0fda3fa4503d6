#pragma once
// The screen of the running engine context: its pixel size, the safe area (the part not covered by
// notches and rounded corners) and the device orientation. The device layer sets them, tests set
// them directly; a new size goes to every root canvas of the context at once.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace platform {

class Screen {
 public:
  enum class Orientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
  };

  static int width();
  static int height();
  // Width over height.
  static float aspect();
  // In pixels, origin bottom-left; the whole screen until a safe area is set.
  static Rect safeArea();
  static Orientation orientation();
  static bool IsPortrait(Orientation o) { return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown; }
  static bool IsLandscape(Orientation o) { return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight; }

  // Sizes below one pixel are refused with a warning. A safe area that was set is clipped to the
  // new screen.
  static void SetResolution(int width, int height);
  // Clipped to the screen; an area that does not overlap it is refused with a warning.
  static void SetSafeArea(Rect area);
  static void ResetSafeArea();
  static void SetOrientation(Orientation o);
};

}  // namespace platform
