#pragma once
// The game-event scheduler (`EventManager`, arenas/) as the world's event state reaches it: it
// keeps the state object and the table of running looping bonus events. Reached through
// platform::Service<IEventManager>::Get(); null while no scheduler runs.
#include <cstdint>

class GameSynDataBehavior;

namespace KDR::DataModels::BaseModels {
enum class GameEventId : int32_t;
}

class IEventManager {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  virtual ~IEventManager() = default;
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) = 0;
  // The entry of `id` in the running-event table.
  virtual void SetEventRunning(GameEventId id, bool isRunning) = 0;
  virtual void SetEventDuration(GameEventId id, float duration) = 0;
};
