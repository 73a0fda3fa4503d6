#pragma once
// The top players: the player characters the hub holds, by trophies (equal ones by name), cut at
// the top list's length; for the player's own logged-in connection, once a second at the most.
namespace platform {
class RemoteClient;
}
class PlayerBehavior;

namespace TopPlayerCalls {

void GetTopPlayer(PlayerBehavior& player, platform::RemoteClient* sender);

}  // namespace TopPlayerCalls

void ServeTopPlayerCalls();
