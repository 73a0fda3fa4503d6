/*
 * Adds up server frame time for one player and saves that player periodically; until Init has
 * bound a player, neither counting nor saving happens.
 */
#include "characters/UpdateHandlerBase.h"

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "platform/engine/Time.h"

void UpdateHandlerBase::Init(PlayerBehavior* player) {
  if (!player) {
    BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Error,
                          "CharacterUpdateBase: characterBehavior is null");
    return;
  }
  playerBehavior = platform::Ref<PlayerBehavior>(player);
}

void UpdateHandlerBase::OnServerUpdate() {
  if (playerBehavior) saveCounter += platform::Time::deltaTime();
}

void UpdateHandlerBase::SaveIfNeeded() {
  // Exactly 60 seconds does not save; 60.5 does, and the restart at 0 drops the extra half second.
  if (!playerBehavior || !(saveCounter > SaveIntervalSeconds)) return;
  saveCounter = 0;
  CharacterBehavior::SavePlayerObject(playerBehavior.get());
}
