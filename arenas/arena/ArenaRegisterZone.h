#pragma once
// The register zone of a scheduled arena, on a child of the arena's object: on a client, the local
// player walking into it makes that arena the one the arena windows and replies work on. Leaving
// changes nothing: the last arena entered stays selected.
#include "platform/engine/Object.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkBehaviour.h"

class ArenaBehavior;
class PlayerBehavior;

class ArenaRegisterZone : public platform::NetworkBehaviour, public platform::ITriggerListener2D {
 public:
  // Found among the zone's parents when the zone is made.
  platform::Ref<ArenaBehavior> arenaBehavior;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The arena selected for a local player entering (false: nothing changed).
  bool SelectArenaFor(const PlayerBehavior& player);

 protected:
  void Awake() override;
};
