#pragma once
// The game-event scheduler (`EventManager`, arenas/): it keeps the world's event state object and
// the table of running looping bonus events, and hosts the legacy arenas' client objects. Reached
// through platform::Service<IEventManager>::Get(); null while no scheduler runs.
#include <cstdint>

#include "platform/engine/Vector.h"

class GameSynDataBehavior;

namespace KDR::DataModels::BaseModels {
enum class GameEventId : int32_t;
}

// One legacy arena's client object (`ArenaBehavior`).
class IArenaLocal {
 public:
  virtual ~IArenaLocal() = default;
  virtual int32_t arenaType() const = 0;
  virtual platform::Vector2 position() const = 0;
  virtual float cameraSize() const = 0;
  virtual int32_t ClientGetState() const = 0;
};

class IEventManager {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  virtual ~IEventManager() = default;
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) = 0;
  // The entry of `id` in the running-event table.
  virtual void SetEventRunning(GameEventId id, bool isRunning) = 0;
  virtual void SetEventDuration(GameEventId id, float duration) = 0;
  // Null when the arena has no local object.
  virtual IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) = 0;
};
