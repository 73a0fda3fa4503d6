#include "platform/replication/InterestManagement.h"

#include <algorithm>
#include <cstddef>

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

void InterestManagement::RebuildAll() { Rebuild(NetworkServer::SpawnedObjects()); }

void InterestManagement::RebuildInTurn(double now, double interval) {
  if (!(interval > 0)) return RebuildAll();
  if (!round_.running) {
    if (now < round_.start + interval) return;
    round_ = Round{now, true, 0, 0};
  }
  // Counted by net id, without a look at the objects: only those taken are read.
  const std::vector<uint32_t>& netIds = NetworkServer::SpawnedNetIds();
  const std::size_t from =
      static_cast<std::size_t>(std::lower_bound(netIds.begin(), netIds.end(), round_.nextNetId,
                                                [](uint32_t netId, uint64_t next) { return netId < next; }) -
                               netIds.begin());
  const std::size_t left = netIds.size() - from;
  // As many of the round's objects (those taken and those still ahead, whatever went meanwhile) as
  // its time so far asks for, at least one a frame, and all that are left once its time is up.
  const double share = std::clamp((now - round_.start) / interval, 0.0, 1.0);
  const auto due = static_cast<std::size_t>(share * static_cast<double>(round_.done + left)) + 1;
  const std::size_t take = share >= 1 ? left : std::min(left, due > round_.done ? due - round_.done : 0);
  if (take > 0) {
    round_.nextNetId = uint64_t{netIds[from + take - 1]} + 1;
    round_.done += take;
    NetworkServer::SpawnedObjectsAt(from, take, turn_);
    Rebuild(turn_);
  }
  if (take == left) round_.running = false;
}

void InterestManagement::Rebuild(std::span<NetworkIdentity* const> identities) {
  batch_.clear();
  for (NetworkIdentity* identity : identities) {
    if (NetworkServer::interestManagement() == this && identity->visibility == Visibility::Default)
      batch_.push_back(identity);
    else
      NetworkServer::RebuildObservers(identity, false);
  }
  if (batch_.empty()) return;
  // Every set is found before any is applied: applying sends, and the grid stays as it was meanwhile.
  OnRebuildObserverSets(batch_, sets_);
  NetworkServer::RebuildObservers(batch_, sets_);
}

}  // namespace platform
