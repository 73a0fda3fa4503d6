#pragma once
// The synchronised total level of a clan building, beside its player object: the server sums the
// levels of the building's parts whenever its stats are recomputed; clients swap the building's
// sprite when the level crosses a tier.
//
// State: full, the level as one byte; delta, the 64-bit dirty mask, then the byte when bit 1 is set.
#include <cstdint>
#include <optional>
#include <vector>

#include "characters/ports/IBuildingSyncBehavior.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class PlayerBehavior;
class StatSyncBehavior;

class BuildingSyncBehavior : public platform::NetworkBehaviour, public IBuildingSyncBehavior {
 public:
  BuildingSyncBehavior();

  platform::Ref<PlayerBehavior> building;
  std::vector<platform::Ref<StatSyncBehavior>> statSyncBehaviors;
  platform::SyncVar<uint8_t> level{this, 0};
  // Server: the network time of the building's last repair; none before the first.
  std::optional<double> repairedAt;

  // Client: the level changed; the look follows once the body exists.
  void HookLevel(uint8_t oldValue, uint8_t newValue);
  // Client: the body is ready (or the level changed): the level's sprite, then each stat's look.
  void OnClientInitBody() override;
  void UpdateBuildingByLevel();
  // Server: the level becomes the sum of the levels of the parts the hub holds for the building
  // (0..255), then the stat copies follow.
  void OnUpdateStats(PlayerBehavior* playerBehavior) override;

  void OnStartClient() override;
  // Server: the hub loads a building before it spawns it, while its stat refresh still takes it
  // for a client's copy; the level is taken once it is the server's.
  void OnStartServer() override;

  // The sum of the parts' levels, within 0..255.
  static uint8_t TotalLevel(const EquipmentRefList& parts);
};
