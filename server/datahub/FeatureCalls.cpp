#include "server/datahub/FeatureCalls.h"

#include "arenas/events/EventCalls.h"
#include "automation/AutomationCommands.h"
#include "clans/BuildingCommands.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "items/actions/ItemCommands.h"
#include "market/MarketCommands.h"
#include "quests/protocol/QuestCalls.h"
#include "social/chat/ChatPlayerCommands.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    ItemCommands::ServeItemCalls();
    MarketCommands::ServeMarketCalls();
    BuildingCommands::ServeBuildingCalls();
    ClanMembershipCommands::ServeClanMembershipCalls();
    ClanRecruitmentCommands::ServeClanRecruitmentCalls();
    ServeChatCalls();
    ServeQuestCalls();
    ServeEventCalls();
    AutomationCommands::ServeAutomationCalls();
    return true;
  }();
  (void)served;
}
