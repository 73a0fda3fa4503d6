#pragma once
// The client's configured arenas (`NewArenaManager_Client`, arenas/): their client copies. Reached
// through platform::Service<INewArenaManagerClient>::Get(); null while none runs.
#include <cstdint>

// The client copy of a configured arena (`NewArenaProxy`) as the score panels read it.
class IArenaProxy {
 public:
  virtual ~IArenaProxy() = default;
  // Closing 0, Init 1, Matchmaking 2, Battle 3, End 4.
  virtual int32_t phase() const = 0;
  virtual float remainingPhaseTime() const = 0;
  virtual int32_t memberCount(int team) const = 0;
  virtual int32_t score(int team) const = 0;
  virtual int32_t GetAliveMobCount(int team) const = 0;
};

class INewArenaManagerClient {
 public:
  virtual ~INewArenaManagerClient() = default;
  // The first proxy registered for the arena; null when none.
  virtual const IArenaProxy* TryGetProxy(int32_t arenaId) const = 0;
};
