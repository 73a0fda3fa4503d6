#pragma once
// The hub of a mob's stat synchronisers: on the server it hands each the mob's new stats; on a
// client it tells them once the mob's body exists.
#include <vector>

#include "mobs/StatSyncBehavior.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"

class MobBehavior;

class MobSyncBehavior : public platform::NetworkBehaviour {
 public:
  platform::Ref<MobBehavior> mob;
  std::vector<platform::Ref<StatSyncBehavior>> statSyncBehaviors;

  // Server: records the mob and copies its stats into every synchroniser present.
  void OnUpdateStats(MobBehavior& updated);
  // Client: every synchroniser present applies its value to the new body.
  void OnClientInitBody();
};
