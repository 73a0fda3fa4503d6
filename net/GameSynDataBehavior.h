#pragma once
// The world's event state, carried from the server to every client: positions and seconds left of
// the two scheduled arenas, positions of the world bosses and roaming event objects, seconds left of
// the timed bonus events. The server sets the variables; clients only read them (the HUD and the
// teleport window poll them). There is one in the world, observed by every client wherever its
// player stands.
//
// State: the default layout of synchronised variables, in declaration order (bits 0x1 to 0x8000000):
// the initial state is all 28 values with no mask (156 bytes); a delta is the u64 mask, then the
// value of each set bit in ascending order.
#include <cstdint>

#include "data/records/GameEvent.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

namespace platform {
struct SpawnTemplate;
}

class GameSynDataBehavior : public platform::NetworkBehaviour {
 public:
  template <class T>
  using SyncVar = platform::SyncVar<T>;
  using Vector2 = platform::Vector2;
  using Vector2Int = platform::Vector2Int;

  SyncVar<Vector2> arenaPos0{this};
  SyncVar<int32_t> arenaTime0{this};
  SyncVar<Vector2> arenaPos1{this};
  SyncVar<int32_t> arenaTime1{this};
  SyncVar<int32_t> arenaTime6{this};
  SyncVar<int32_t> redTRexTime{this};
  SyncVar<Vector2> redTRexPos{this};
  SyncVar<int32_t> undeadTRexTime{this};
  SyncVar<Vector2> undeadTRexPos{this};
  SyncVar<float> seasonEventBossTime{this};
  SyncVar<Vector2> seasonEventBossPos{this};
  SyncVar<Vector2> merchandiseBearPos{this};
  SyncVar<float> timeX2GoldEvent{this};
  SyncVar<float> timeX2IngredientEvent{this};
  SyncVar<float> timeX2ShardEvent{this};
  SyncVar<float> timeX3DiamondEvent{this};
  SyncVar<float> timePkIsLand{this};
  // Server-side working value; not synchronised.
  float time = 0;
  SyncVar<float> timeWereWolf{this};
  SyncVar<int32_t> teamBattleArenaTime{this};
  SyncVar<Vector2> poisonSlimeKingPos{this};
  SyncVar<float> diamondKeyTime{this};
  SyncVar<Vector2Int> diamondKeyPos{this};
  SyncVar<float> undeadKeyTime{this};
  SyncVar<Vector2Int> undeadKeyPos{this};
  SyncVar<float> diamondChestTime{this};
  SyncVar<float> undeadChestTime{this};
  SyncVar<Vector2Int> diamondChestPos{this};
  SyncVar<Vector2Int> undeadChestPos{this};

  // The networked object the server spawns once it listens, and each client makes when told.
  static platform::SpawnTemplate Template();

  void OnStartServer() override;
  void OnStartClient() override;

 protected:
  // The double-shard timer drives the event manager's entry of that event.
  void Update() override;

 private:
  void RegisterWithServices();
};
