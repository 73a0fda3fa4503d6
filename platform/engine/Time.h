#pragma once
// Static views of the running context's clock, as the game code reads them; apart from Engine.h so a
// caller that only reads the clock does not recompile with every engine member.

namespace platform {

struct Time {
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float s);
};

}  // namespace platform
