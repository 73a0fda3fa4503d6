#pragma once
// Static views of the running context's settings and data folders; apart from Engine.h so a caller
// that only reads them does not recompile with every engine member.
#include <string>

namespace platform {

struct Application {
  static bool isPlaying();
  static bool isBatchMode();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit(int exitCode = 0);
  static const std::string& persistentDataPath();
  static const std::string& resourcesPath();
  static const std::string& version();
  static const std::string& productName();
};

}  // namespace platform
