#include "server/datahub/FeatureCalls.h"

#include "market/MarketCommands.h"
#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    MarketCommands::ServeMarketCalls();
    ServeChatCalls();
    return true;
  }();
  (void)served;
}
