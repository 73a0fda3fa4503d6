#include "server/datahub/FeatureCalls.h"

#include "appearance/LookCommands.h"
#include "arenas/events/EventCalls.h"
#include "automation/AutomationCommands.h"
#include "clans/BuildingCommands.h"
#include "items/actions/ItemCommands.h"
#include "market/MarketCommands.h"
#include "quests/protocol/QuestCalls.h"
#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    ItemCommands::ServeItemCalls();
    LookCommands::ServeLookCalls();
    MarketCommands::ServeMarketCalls();
    BuildingCommands::ServeBuildingCalls();
    ServeChatCalls();
    ServeQuestCalls();
    ServeEventCalls();
    AutomationCommands::ServeAutomationCalls();
    return true;
  }();
  (void)served;
}
