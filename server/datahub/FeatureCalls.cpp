#include "server/datahub/FeatureCalls.h"

#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    ServeChatCalls();
    return true;
  }();
  (void)served;
}
