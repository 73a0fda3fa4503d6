#pragma once
// The replicated state of a scheduled arena, a second networked component on the arena's object:
// its one synchronised value is the state; a change on a client raises the ChangeState notice.
#include <cstdint>
#include <functional>

#include "data/records/WorldRecords.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class ArenaStateSync : public platform::NetworkBehaviour {
 public:
  using ArenaState = KDR::DataModels::BaseModels::ArenaState;

  platform::SyncVar<ArenaState> arenaState{this, ArenaState::None,
                                           [this](ArenaState o, ArenaState n) { HookState(o, n); }};
  int32_t arenaId = -1;  // set by the owning arena

  ArenaState GetArenaState() const { return arenaState.Value(); }
  void SetArenaState(ArenaState state) { arenaState = state; }
  void HookState(ArenaState oldState, ArenaState newState);
  // Client: where the ChangeState notice goes (the UI manager's arena handler when unset).
  std::function<void(int32_t arenaId, ArenaState state)> onStateChange;
};
