#pragma once
// The local player's own player object on this client, for the windows that send its requests.
class PlayerBehavior;

namespace HUDWindows {
// Null before the object exists or off a client.
PlayerBehavior* LocalPlayerObject();
}  // namespace HUDWindows
