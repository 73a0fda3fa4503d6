#include "platform/replication/InterestManagement.h"

#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"

namespace platform {

void InterestManagement::Awake() { NetworkServer::SetInterestManagement(this); }

void InterestManagement::OnDestroy() {
  if (NetworkServer::interestManagement() == this) NetworkServer::SetInterestManagement(nullptr);
}

void InterestManagement::OnRebuildObserverSets(std::span<NetworkIdentity* const> identities, ObserverSets& sets) {
  sets.Clear();
  std::map<int, RemoteClient*> set;
  for (NetworkIdentity* identity : identities) {
    set.clear();
    if (identity) OnRebuildObservers(identity, set);
    sets.Append(set);
  }
}

void InterestManagement::RebuildAll() {
  const std::vector<NetworkIdentity*> spawned = NetworkServer::SpawnedObjects();
  batch_.clear();
  for (NetworkIdentity* identity : spawned) {
    if (NetworkServer::interestManagement() == this && identity->visibility == Visibility::Default)
      batch_.push_back(identity);
    else
      NetworkServer::RebuildObservers(identity, false);
  }
  if (batch_.empty()) return;
  // Every set is found before any is applied: applying sends, and the grid stays as it was meanwhile.
  OnRebuildObserverSets(batch_, sets_);
  for (std::size_t i = 0; i < batch_.size(); ++i) NetworkServer::RebuildObservers(batch_[i], sets_[i]);
}

}  // namespace platform
