#pragma once
// The player object's scheduled-arena calls. Server: register and cancel (the player, or the
// player's clan in the clan war), each answered once with the arena's ArenaResponse, a success only
// once the queue (and a clan's payment) is stored. Client: the replies go to the UI manager's arena
// handler; the count notice stores the player's arena and clan-war counts.
#include <cstdint>

#include "data/records/ArenaReplies.h"

class PlayerBehavior;
namespace platform {
class RemoteClient;
}

namespace ArenaCalls {

// Client: the request wrappers of the registration window (nothing goes out while not connected).
void RequestRegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken);
void RequestCancelArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken);

void RegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken);
void UnRegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken);

void OnRegisterArena(PlayerBehavior& player, platform::RemoteClient* target,
                     KDR::DataModels::BaseModels::ArenaResponse response);
void OnArenaResponse(PlayerBehavior& player, platform::RemoteClient* target,
                     KDR::DataModels::BaseModels::ArenaResponse response);
void OnArenaCountChange(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaCount,
                        int32_t clanWarCount);
void OnDeathInTeamBattleArena(PlayerBehavior& player, platform::RemoteClient* target, float time);

// Server: one more arena (or clan-war) match for the player, stored, and the new totals to its client.
void AddPvpCount(PlayerBehavior& player);
void AddClanWarCount(PlayerBehavior& player);

}  // namespace ArenaCalls

// Serves the calls above (once per process).
void ServeArenaCalls();
