#include "server/datahub/FeatureCalls.h"

#include "arenas/events/EventCalls.h"
#include "market/MarketCommands.h"
#include "quests/protocol/QuestCalls.h"
#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    MarketCommands::ServeMarketCalls();
    ServeChatCalls();
    ServeQuestCalls();
    ServeEventCalls();
    return true;
  }();
  (void)served;
}
