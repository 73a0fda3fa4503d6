#include "server/datahub/FeatureCalls.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    return true;
  }();
  (void)served;
}
