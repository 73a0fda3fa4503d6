#pragma once
// Interest management on the server: which connections observe each networked object. A component
// of this kind in the server's scene becomes the server's interest management when it wakes;
// without one every ready connection observes every object.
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

 private:
  std::vector<NetworkIdentity*> batch_;
  ObserverSets sets_;
};

}  // namespace platform
