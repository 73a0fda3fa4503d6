#pragma once
// The server's player object of a connected account, for the arena loopback tests.
#include <string>

#include "characters/PlayerBehavior.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"

namespace arena_test {

// The player of the connection logged in as `name`; null when none is.
inline PlayerBehavior* ConnectedPlayer(const std::string& name) {
  for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
    platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
    auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (player && player->GetUserName() == name) return player;
  }
  return nullptr;
}

}  // namespace arena_test
