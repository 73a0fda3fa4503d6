/*
 * Swaps the process-wide TZ variable and calls tzset after each change so the C library follows;
 * nested scopes must end in reverse order.
 */
#include "platform/testing/TimeZoneScope.h"

#include <cstdlib>
#include <ctime>

namespace platform::testing {

TimeZoneScope::TimeZoneScope(const char* zone) {
  if (const char* old = std::getenv("TZ")) previous_ = old;
  setenv("TZ", zone, 1);
  tzset();
}

TimeZoneScope::~TimeZoneScope() {
  if (previous_)
    setenv("TZ", previous_->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace platform::testing
