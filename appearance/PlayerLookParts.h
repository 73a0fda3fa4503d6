#pragma once
// The look on every player object: the replicated CharacterVisual, after the item parts, and on a
// client the body the look draws on (a "Body" child with its player body). Both programs make
// their player objects from PlayerTemplate(), so a server's object and a client's copy hold the same
// networked components in the same order.
#include "platform/engine/EngineForward.h"
#include "platform/replication/NetworkManager.h"

namespace PlayerLookParts {

// Adds the look (and, on a client, the body) to a player object that has its item parts.
void AddTo(platform::GameObject& player);
// The player object every logged-in connection is given: the item parts, then the look.
platform::SpawnTemplate PlayerTemplate();

}  // namespace PlayerLookParts
