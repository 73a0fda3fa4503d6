#pragma once
// The player object's event-list command, served by the event scheduler: the server answers a
// logged-in player's own connection with the season's records, at most once a second per
// connection (the command carries no request token).
namespace platform {
class RemoteClient;
}
class PlayerBehavior;

namespace EventCalls {

void GetGameEventDatas(PlayerBehavior& player, platform::RemoteClient* sender);

}  // namespace EventCalls

// Serves the calls above (once per process).
void ServeEventCalls();
