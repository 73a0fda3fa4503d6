#pragma once
// Follows a log file: every minute it reads what was appended since the last look and counts the
// error lines in it; at `detectThreshold` of them in one minute it raises a warning. It watches
// `logPathOverride`, else the engine's console log file; with neither it disables itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class LogWatcher : public platform::Component {
 public:
  // The error lines of the game log call, as it writes them.
  static constexpr std::string_view kKeyword = " - Error - ";
  static constexpr float kCheckInterval = 60;  // seconds

  std::string logPathOverride;
  std::string logPath;
  int64_t lastFileSize = 0;
  int32_t detectThreshold = 10;
  // The matching lines the last look found.
  int32_t lastDetectedCount = 0;

  void CheckLog();
  static int32_t CountLinesWithKeyword(std::string_view text, std::string_view keyword);
  // The file's bytes from `fromPos` to its end; throws std::runtime_error when it cannot be read.
  static std::string ReadNewLog(const std::string& path, int64_t fromPos);

 protected:
  void Start() override;
  void Update() override;

 private:
  float timer_ = 0;
};
