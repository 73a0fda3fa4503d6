#pragma once
// The parts of this subsystem on every player object: the five item containers (with the bag's
// counters), the health, the buffs and the effects. Both programs make their player objects from
// PlayerTemplate(), so a server's object and a client's copy hold the same networked components in
// the same order.
#include "platform/engine/EngineForward.h"
#include "platform/replication/NetworkManager.h"

namespace PlayerItemParts {

// Adds the parts to a player object made by PlayerBehavior::Template(), after its own components.
void AddTo(platform::GameObject& player);
// The player object every logged-in connection is given.
platform::SpawnTemplate PlayerTemplate();

}  // namespace PlayerItemParts
