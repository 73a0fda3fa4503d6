/*
 * Requests the automation settings for the session's own character with that player's API token,
 * and sends nothing without a session or a player object.
 */
#include "tools/e2e/BatchAutomationProbe.h"

#include "automation/AutomationCommands.h"
#include "characters/PlayerBehavior.h"
#include "session/ClientManager.h"

namespace Corvane::Testing {

void BatchAutomationProbe::InitSetting() {
  const ClientManager* session = ClientManager::Instance();
  if (auto* player = session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr)
    AutomationCommands::RequestGetAutomationSetting(*player, player->GetApiToken());
}

}  // namespace Corvane::Testing
