/*
 * Finds the object anew on each call; a local identity without a PlayerBehavior component gives
 * null as well.
 */
#include "hud/windows/LocalPlayerObject.h"

#include "characters/PlayerBehavior.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"

PlayerBehavior* HUDWindows::LocalPlayerObject() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}
