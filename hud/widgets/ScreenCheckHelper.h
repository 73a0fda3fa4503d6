#pragma once
// The aspect-ratio checks of the UI scaler. A height of 0 or less gives 0 (never a tablet).
struct ScreenCheckHelper {
  static bool IsIpad(int width, int height) { return GetAspectRatio(width, height) > 0.68f; }
  static float GetAspectRatio(int width, int height) {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
  }
  static float GetAspectWithHeight(int screenHeight, int refHeight) {
    return refHeight > 0 ? static_cast<float>(screenHeight) / static_cast<float>(refHeight) : 0.0f;
  }
};
