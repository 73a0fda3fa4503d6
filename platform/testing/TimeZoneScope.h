#pragma once
// Runs a test under a given system time zone and puts the previous one back.
#include <optional>
#include <string>

namespace platform::testing {

class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone);
  ~TimeZoneScope();
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace platform::testing
