#pragma once
// The client's configured arenas (`NewArenaManager_Client`, arenas/): their client copies. Reached
// through platform::Service<INewArenaManagerClient>::Get(); null while none runs.
#include <cstdint>
#include <string>
#include <vector>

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
  // The ids of the arenas the client knows, and one of them with its configuration's land name
  // (false when the id is not known).
  virtual std::vector<int32_t> GetArenaIds() const { return {}; }
  virtual bool TryGetArena(int32_t arenaId, std::string& landName) const {
    (void)arenaId, (void)landName;
    return false;
  }
};
