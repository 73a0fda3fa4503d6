#pragma once
// The player object's pet stable calls: the stable's eggs and pets, putting an egg in, feeding it
// ingredients, the one paid speed-up of its care and hatching it. The client's request wrappers and
// the server's handling; every command answers its sender with one ClanPetStableResponse
// (TargetClanPetStableResult), which the client raises on its event bus.
//
// The server takes the sender from the connection and checks on the hub: the sender's clan, that
// the building is that clan's pet stable, the storage access (the permission with the clan score,
// or the leader), the egg and the ingredients in the sender's bag, the stable's free slots, the
// egg's phase and its care standard. The speed-up is paid in the premium currency at the server's
// price after the wallet PIN check (a wrong PIN charges nothing), once per egg. The hatch draws come
// from the cryptographic source (a PetStableDraws bound in the context replaces it: tests bind a
// scripted one). A refusal changes nothing and answers its
// error code; a change is answered once it is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clans/rules/ClanPetStableHelper.h"
#include "data/records/ClanBuildingRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace ClanPetStableCommands {

using Str = platform::Str;
using Ids = platform::List<platform::Str>;
using ClanPetStableResponse = KDR::DataModels::BaseModels::ClanPetStableResponse;

// ---- client: the request wrappers
void RequestGetClanPetStable(PlayerBehavior& player, const std::string& buildingId, int32_t apiToken);
void RequestPutEggToClanPetStable(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                                  int32_t apiToken);
void RequestFeedClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                           const std::vector<std::string>& ingredientIds, int32_t apiToken);
void RequestSpeedUpClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                              int32_t apiToken, const std::string& walletPassCode);
void RequestHatchClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                            int32_t apiToken);

// ---- server: the command bodies
void CmdGetClanPetStable(PlayerBehavior& player, Str buildingId, int32_t apiToken);
void CmdPutEggToClanPetStable(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken);
void CmdFeedClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, Ids ingredientIds, int32_t apiToken);
void CmdSpeedUpClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken, Str walletPassCode);
void CmdHatchClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken);

// ---- client: the reply body
void TargetClanPetStableResult(PlayerBehavior& player, platform::RemoteClient* target, ClanPetStableResponse response);

// Serves the calls above, once per process.
void ServeClanPetStableCalls();

}  // namespace ClanPetStableCommands
