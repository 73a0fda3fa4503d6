#pragma once
// Interest management on the server: which connections observe each networked object. A component
// of this kind in the server's scene becomes the server's interest management when it wakes;
// without one every ready connection observes every object.
#include <map>

#include "platform/engine/Component.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class InterestManagement : public Component {
 public:
  // May this ready connection observe the object it has not observed so far?
  virtual bool OnCheckObserver(NetworkIdentity* identity, RemoteClient* newObserver) = 0;
  // Fills the complete observer set of the object (by connection id); the owner is added after.
  virtual void OnRebuildObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& newObservers) = 0;
  virtual void OnSpawned(NetworkIdentity*) {}
  virtual void OnDestroyed(NetworkIdentity*) {}
  virtual void Reset() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Recomputes the observers of every spawned object (from a periodic rebuild).
  void RebuildAll();
};

}  // namespace platform
