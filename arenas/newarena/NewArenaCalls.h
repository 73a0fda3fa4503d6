#pragma once
// The player object's configuration-driven arena calls. Server: registering (and paying) and
// unregistering, each answered once with the arena id and a result code; a success is answered once
// the payment is stored. Client: the register, unregister, reconnect, revive and end-result replies.
#include <cstdint>

#include "data/records/ErrorCode.h"
#include "data/records/NewArenaConfig.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace platform {
class RemoteClient;
}

namespace NewArenaCalls {

void RegisterNewArena(PlayerBehavior& player, int32_t apiToken, int32_t arenaId, int32_t costIndex,
                      int32_t requeueCostIndex);
void UnregisterNewArena(PlayerBehavior& player, int32_t apiToken, int32_t arenaId);

void OnRegisterNewArena(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId,
                        KDR::DataModels::BaseModels::ErrorCode result);
void OnUnregisterNewArena(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId,
                          KDR::DataModels::BaseModels::ErrorCode result);
void OnNewArenaReconnect(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId);
void OnNewArenaRevive(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId);
void OnNewArenaEndResult(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId, bool isWinner,
                         platform::List<KDR::DataModels::BaseModels::NewArenaTeamResult> teamResults);

// The dialog of an end result: 368 a win, 369 a loss; without a winning team 1008 for the faction
// war (arena 5) and 372 for any other arena.
int32_t EndResultDialog(int32_t arenaId, bool isWinner,
                        const platform::List<KDR::DataModels::BaseModels::NewArenaTeamResult>& teamResults);

}  // namespace NewArenaCalls

// Serves the calls above (once per process).
void ServeNewArenaCalls();
