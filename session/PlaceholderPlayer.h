#pragma once
// The networked object a connection is given once its login was accepted, until the game's own
// player object takes its place: it carries the account it belongs to, so a client sees which
// account the server let it in as.
#include "platform/records/Nullable.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncVar.h"

class PlaceholderPlayer : public platform::NetworkBehaviour {
 public:
  platform::SyncVar<platform::Str> account{this, platform::Str("")};

  // The template of the player: a NetworkIdentity and this component.
  static platform::SpawnTemplate Template();
};
