#pragma once
// Interest management on the server: which connections observe each networked object. A component
// of this kind in the server's scene becomes the server's interest management when it wakes;
// without one every ready connection observes every object.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/replication/ObserverSets.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class InterestManagement : public Component {
 public:
  // May this ready connection observe the object it has not observed so far?
  virtual bool OnCheckObserver(NetworkIdentity* identity, RemoteClient* newObserver) = 0;
  // Fills the complete observer set of the object (by connection id); the owner is added after.
  virtual void OnRebuildObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& newObservers) = 0;
  // The same for many objects at once: `sets` is cleared, then set i is that of identities[i] (a null
  // identity has an empty one). Each set holds what OnRebuildObservers would have put in its map.
  // This form calls OnRebuildObservers per object; a grid answers the whole batch in one pass.
  virtual void OnRebuildObserverSets(std::span<NetworkIdentity* const> identities, ObserverSets& sets);
  virtual void OnSpawned(NetworkIdentity*) {}
  virtual void OnDestroyed(NetworkIdentity*) {}
  virtual void Reset() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Recomputes the observers of every spawned object (from a periodic rebuild): those the interest
  // management decides in one batch, the others one by one.
  void RebuildAll();
  // The periodic rebuild in turns: in each round of `interval` seconds every spawned object once, in
  // net id order, a share of them each frame as the round's time passes, so that a crowd's
  // thousands do not all fall into one frame. A round starts `interval` after the last one started
  // (at once the first time); an interval of 0 or less rebuilds every object every frame.
  void RebuildInTurn(double now, double interval);
  // The next call starts a new round at once.
  void RestartTurns() { round_ = Round{}; }

 private:
  void Rebuild(std::span<NetworkIdentity* const> identities);

  struct Round {
    double start = -1e300;
    bool running = false;
    uint64_t nextNetId = 0;  // where this round goes on
    std::size_t done = 0;    // objects rebuilt in this round
  };
  Round round_;
  std::vector<NetworkIdentity*> turn_;  // a turn's objects
  std::vector<NetworkIdentity*> batch_;
  ObserverSets sets_;
};

}  // namespace platform
