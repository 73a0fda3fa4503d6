#pragma once
// The player object's village calls that place and list buildings and start the clan's caravan:
// the client's request wrappers and reply bodies, and the server's handling.
//
// The server takes the sender from the connection and checks on the hub: the sender's clan, its
// right to build (CanBuild) or to start the caravan (CanStartMerchandise), that the village named
// is the clan's, the card is a building card, the clan's building count and its funds from the
// card's own price. The hub places the building by the village placement rules. A refusal changes
// nothing and carries its reason; a placement is answered once it is stored.
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/ClanBuildingRecords.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace VillageBuildingCommands {

using Str = platform::Str;
using CreateBuildingResponse = KDR::DataModels::BaseModels::CreateBuildingResponse;
using BuildingBriefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>>;

// The caravan building's card.
inline constexpr int32_t kMerchandiseCardId = 218;

// ---- client: the request wrappers
void RequestGetClanBuildings(PlayerBehavior& player, const std::string& clanName);
void RequestCreateBuilding(PlayerBehavior& player, int32_t cardId, const std::string& villageId, int32_t x, int32_t y,
                           int32_t apiToken);
void RequestStartMerchandise(PlayerBehavior& player, const std::string& buildingId);

// ---- server: the command bodies
void CmdGetGetClanBuildings(PlayerBehavior& player, Str clanName);
void CmdCreateBuilding(PlayerBehavior& player, int32_t cardId, Str villageId, int32_t x, int32_t y, int32_t apiToken);
void CmdStartMerchandise(PlayerBehavior& player, Str buildingId);

// ---- client: the reply bodies
void RpcGetClanBuildings(PlayerBehavior& player, platform::RemoteClient* target, BuildingBriefList buildings);
void RpcCreateBuildingCallback(PlayerBehavior& player, platform::RemoteClient* target, CreateBuildingResponse response);
void RpcStartMerchandise(PlayerBehavior& player, platform::RemoteClient* target, bool success);
// The caravan's position on the HUD (a non-finite one is dropped), and the widget hidden at its end.
void RpcSendPositionMerchandise(PlayerBehavior& player, platform::RemoteClient* target, platform::Vector2 position);
void RpcOnFinishMerchandise(PlayerBehavior& player, platform::RemoteClient* target);

// Serves the calls above, once per process.
void ServeVillageBuildingCalls();

}  // namespace VillageBuildingCommands
