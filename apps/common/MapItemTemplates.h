#pragma once
// The map's chests and keys, the networked objects tile loot places (ChestKeyManager): one template
// each of "Diamond Chest", "Undead Chest", "Diamond Key" and "Undead Key", the same on the server
// and on the clients. A client's copy draws its figure from "Figures/MapItems/<name>", animated by
// the item's state (None, Opening, Opened).
#include <vector>

#include "platform/replication/NetworkManager.h"

namespace app {

std::vector<platform::SpawnTemplate> MapItemTemplates();

}  // namespace app
