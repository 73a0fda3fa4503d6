#pragma once
// The player object's event-list and area-clash map commands, served by the event scheduler: the
// server answers a logged-in player's own connection, at most once a second per connection and
// command (the commands carry no request token).
#include <cstdint>
#include <string_view>

#include "data/records/ClanBuildingRecords.h"
#include "platform/records/Nullable.h"

namespace platform {
class RemoteClient;
}
class PlayerBehavior;

namespace EventCalls {

// The sender is the player's own connection, logged in to an account (the check of the commands
// that carry no request token); a refusal is logged with the command's name.
bool SenderOwns(const PlayerBehavior& player, platform::RemoteClient* sender, std::string_view command);

void GetGameEventDatas(PlayerBehavior& player, platform::RemoteClient* sender);
// The area clash's buildings of that event key, for the owner's connection of a logged-in account,
// at most once a second per connection; a key that is empty or too long is refused, an unknown
// one answered with an empty list.
void GetAreaClashMapData(PlayerBehavior& player, platform::Str eventKey, platform::RemoteClient* sender);
// Client: the reply is kept on the event manager and the world map's area-clash layer redrawn.
void ReceiveAreaClashMapData(PlayerBehavior& player, platform::RemoteClient* sender, platform::Str eventKey,
                             platform::List<KDR::DataModels::BaseModels::AreaClashMapData> list);

}  // namespace EventCalls

// Serves the calls above (once per process).
void ServeEventCalls();
