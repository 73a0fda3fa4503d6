/*
 * Registers the call handlers of the feature subsystems by running each one's serve function once
 * per process. The work sits in the initializer of a static local, so a repeated call to
 * ServeFeatureCalls finds it done and returns at once. A new subsystem is added as one more line
 * inside the lambda.
 */
#include "server/datahub/FeatureCalls.h"

#include "appearance/LookCommands.h"
#include "arenas/arena/ArenaCalls.h"
#include "arenas/events/EventCalls.h"
#include "arenas/leaderboard/LeaderboardCalls.h"
#include "arenas/newarena/NewArenaCalls.h"
#include "arenas/seasons/SeasonEventCalls.h"
#include "automation/AutomationCommands.h"
#include "characters/PlayerServerCombat.h"
#include "clans/BuildingCommands.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanPetStableCommands.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/protocol/VillageBuildingCommands.h"
#include "items/actions/ItemCommands.h"
#include "market/MarketCommands.h"
#include "mobs/TrapRepair.h"
#include "quests/protocol/QuestCalls.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/SeasonResetCalls.h"
#include "server/datahub/TopPlayerCalls.h"
#include "social/SocialCalls.h"
#include "social/chat/ChatPlayerCommands.h"
#include "social/chat/MemberChatController.h"

void ServeFeatureCalls() {
  // C++ initializes a static local once even when several threads arrive together; the others
  // wait. Should a serve function throw, the variable stays uninitialized and the next call runs
  // the whole list again.
  static const bool served = [] {
    // One line per subsystem, in build order.
    PlayerServerCombat::ServeCombatCalls();
    ItemCommands::ServeItemCalls();
    LookCommands::ServeLookCalls();
    TrapRepair::ServeTrapCalls();
    MarketCommands::ServeMarketCalls();
    BuildingCommands::ServeBuildingCalls();
    VillageBuildingCommands::ServeVillageBuildingCalls();
    ClanMembershipCommands::ServeClanMembershipCalls();
    ClanRecruitmentCommands::ServeClanRecruitmentCalls();
    ClanStorageCommands::ServeClanStorageCalls();
    ClanPetStableCommands::ServeClanPetStableCalls();
    ServeChatCalls();
    // Hands the chat controller a function to call instead of registering calls.
    MemberChatController::SetChatValueSource(&BattleManager::GetChatValue);
    ServeSocialCalls();
    ServeQuestCalls();
    ServeEventCalls();
    ServeLeaderboardCalls();
    ServeSeasonEventCalls();
    ServeNewArenaCalls();
    ServeArenaCalls();
    AutomationCommands::ServeAutomationCalls();
    ServeSeasonResetCalls();
    ServeTopPlayerCalls();
    // The value carries no result; it only gives the static something to hold.
    return true;
  }();
  (void)served;
}
