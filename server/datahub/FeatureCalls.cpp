#include "server/datahub/FeatureCalls.h"

#include "market/MarketCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    MarketCommands::ServeMarketCalls();
    return true;
  }();
  (void)served;
}
