#include "server/datahub/FeatureCalls.h"

#include "clans/BuildingCommands.h"
#include "market/MarketCommands.h"
#include "quests/protocol/QuestCalls.h"
#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    MarketCommands::ServeMarketCalls();
    BuildingCommands::ServeBuildingCalls();
    ServeChatCalls();
    ServeQuestCalls();
    return true;
  }();
  (void)served;
}
