#pragma once
// The windowed tests' trip to the centre land, made on the server as its land trip makes it.
#include <string>
#include <string_view>

#include "characters/PlayerBehavior.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"

namespace centre_land_trip {

// On the server's thread: the account's character goes to the centre land and its client gets the
// trip's reply, which tells it the land (and its menu's entries). False when no such character stands
// on the server or the trip is refused.
inline bool SendToCentreLand(const std::string& account) {
  for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
    if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
        player && player->authenticatedAccount() == account) {
      if (!player->TeleportToLand(std::string_view("CenterLand"), std::string_view(), platform::Vector2{1, 1}, true,
                                  PlayerBehavior::TeleportMode::Normal, 0, false))
        return false;
      player->SendToOwner("System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)");
      return true;
    }
  return false;
}

}  // namespace centre_land_trip
