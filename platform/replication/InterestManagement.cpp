#include "platform/replication/InterestManagement.h"

#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"

namespace platform {

void InterestManagement::Awake() { NetworkServer::SetInterestManagement(this); }

void InterestManagement::OnDestroy() {
  if (NetworkServer::interestManagement() == this) NetworkServer::SetInterestManagement(nullptr);
}

void InterestManagement::RebuildAll() {
  for (NetworkIdentity* identity : NetworkServer::SpawnedObjects()) NetworkServer::RebuildObservers(identity, false);
}

}  // namespace platform
