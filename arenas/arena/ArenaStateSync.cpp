/*
 * Turns a state change into one notice: onStateChange takes it alone when set, otherwise the UI
 * manager gets a ChangeState response, and with neither it passes silently.
 */
#include "arenas/arena/ArenaStateSync.h"

#include "data/records/ArenaReplies.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;

void ArenaStateSync::HookState(ArenaState oldState, ArenaState newState) {
  (void)oldState;
  if (onStateChange) return onStateChange(arenaId, newState);
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  BM::ArenaResponse response;
  response.ArenaID = arenaId;
  response.ResponseType = BM::ArenaResponseType::ChangeState;
  response.ArenaState = newState;
  ui->HandleArenaResponse(response);
}
