#pragma once
// The one way HUD code writes to the engine console. Information lines are yellow and can be
// switched off per engine context; errors are always written.
#include <string_view>

class HUDLogger {
 public:
  static constexpr std::string_view PREFIX = "[HUD]";

  // True in every new engine context.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // "[HUD][category] message" in yellow, when enabled.
  static void Log(std::string_view category, std::string_view message);
  // "[HUD] message" in yellow, when enabled.
  static void Log(std::string_view message);
  static void LogError(std::string_view category, std::string_view message);
  static void LogError(std::string_view message);
};
