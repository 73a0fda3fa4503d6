#include "net/SpatialHashingInterestManagement.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParallelFor.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"

using platform::NetworkIdentity;
using platform::RemoteClient;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;

Vector2 SpatialHashingInterestManagement::PlanePosition(Vector3 position) const {
  return checkMethod == CheckMethod::XY_FOR_2D ? Vector2{position.x, position.y} : Vector2{position.x, position.z};
}

const SpatialCellProjector& SpatialHashingInterestManagement::Projector() const {
  const int resolution = gridResolution();
  if (resolution != projectorResolution_) {
    projector_ = SpatialCellProjector(static_cast<float>(resolution));
    projectorResolution_ = resolution;
  }
  return projector_;
}

Vector2Int SpatialHashingInterestManagement::ProjectToGrid(Vector3 position) const {
  return Projector()(PlanePosition(position));
}

bool SpatialHashingInterestManagement::OnCheckObserver(NetworkIdentity* identity, RemoteClient* newObserver) {
  if (!identity || !newObserver) return false;
  NetworkIdentity* player = newObserver->identity();
  if (!player) return false;
  const Vector2Int object = ProjectToGrid(identity->transform().position());
  const Vector2Int observer = ProjectToGrid(player->transform().position());
  const int64_t dx = static_cast<int64_t>(object.x) - observer.x;
  const int64_t dy = static_cast<int64_t>(object.y) - observer.y;
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

void SpatialHashingInterestManagement::OnRebuildObservers(NetworkIdentity* identity,
                                                          std::map<int, RemoteClient*>& newObservers) {
  if (!identity) return;
  // Only pointers of live connections are handed on; the server checks readiness itself.
  grid_.ForEachAround(ProjectToGrid(identity->transform().position()),
                      [&](int connectionId, RemoteClient* connection) { newObservers[connectionId] = connection; });
}

void SpatialHashingInterestManagement::OnRebuildObserverSets(std::span<NetworkIdentity* const> identities,
                                                             platform::ObserverSets& sets) {
  FindObserverSets(identities, sets, nullptr, ruledScratch_);
}

bool SpatialHashingInterestManagement::FindObserverSets(std::span<NetworkIdentity* const> identities,
                                                        platform::ObserverSets& sets, RuledPredicate isRuled,
                                                        std::vector<uint8_t>& ruled) {
  sets.Clear();
  const SpatialCellProjector& project = Projector();
  // Every position is read before any cell is looked up, so the reads of the objects (a wait on
  // memory each) overlap instead of queueing behind the grid's work; the memory of the objects a
  // few places ahead is asked for meanwhile.
  constexpr std::size_t kIdentityAhead = 16, kObjectAhead = 8;
  const std::size_t n = identities.size();
  cells_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kIdentityAhead < n) __builtin_prefetch(identities[i + kIdentityAhead]);
    if (i + kObjectAhead < n)
      if (const NetworkIdentity* ahead = identities[i + kObjectAhead]) __builtin_prefetch(&ahead->gameObject());
    if (NetworkIdentity* identity = identities[i]) cells_[i] = project(PlanePosition(identity->transform().position()));
  }
  ruled.assign(isRuled ? n : 0, 0);
  grid_.CheckConnections();
  // The grid only is read from here on: a large batch's sets are found on threads, each block into
  // sets of its own, joined in order. Each object is looked at by one thread alone.
  std::atomic<bool> anyRuled{false};
  const auto find = [&](std::size_t begin, std::size_t end, platform::ObserverSets& out) {
    bool blockRuled = false;
    for (std::size_t i = begin; i < end; ++i) {
      NetworkIdentity* identity = identities[i];
      bool seen = false;
      if (identity)
        grid_.ForEachAroundChecked(cells_[i], [&](int connectionId, RemoteClient* connection) {
          out.Add(connectionId, connection);
          seen = true;
        });
      out.Close();
      if (seen && isRuled && isRuled(*identity)) {
        ruled[i] = 1;
        blockRuled = true;
      }
    }
    if (blockRuled) anyRuled = true;
  };
  // Below this, waking the helpers costs more than they save, and more still on a busy machine.
  constexpr std::size_t kThreadedFrom = 32768;
  const unsigned threads = n >= kThreadedFrom ? ParallelLoop::FrameThreads() : 1;
  if (threads <= 1) {
    find(0, n, sets);
    return anyRuled;
  }
  const std::size_t blockSize = std::max<std::size_t>(4, identities.size() / (std::size_t{threads} * 4));
  const std::size_t blocks = (identities.size() + blockSize - 1) / blockSize;
  // Emptied here, not in the blocks: a loop that runs on one thread alone takes the whole batch as
  // one block, and the other blocks' sets must not be left from the batch before.
  if (blockSets_.size() < blocks) blockSets_.resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) blockSets_[b].Clear();
  ParallelLoop::ParallelFor(
      identities.size(), threads,
      [&](std::size_t begin, std::size_t end) { find(begin, end, blockSets_[begin / blockSize]); }, blockSize);
  for (std::size_t b = 0; b < blocks; ++b) sets.AppendSets(blockSets_[b]);
  return anyRuled;
}

void SpatialHashingInterestManagement::Reset() {
  grid_.Clear();
  RestartTurns();
}

void SpatialHashingInterestManagement::See(const std::vector<RemoteClient*>& connections,
                                           std::vector<SeenConnection>& out) {
  constexpr std::size_t kThreadedFrom = 4096;
  constexpr std::size_t kBlock = 256;
  out.resize(connections.size());
  ParallelLoop::ParallelFor(
      connections.size(), connections.size() >= kThreadedFrom ? ParallelLoop::FrameThreads() : 1,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
          SeenConnection& seen = out[i];
          seen = {};
          RemoteClient* connection = connections[i];
          if (!connection || !connection->isAuthenticated) continue;
          NetworkIdentity* player = connection->identity();
          if (!player) continue;
          seen.connection = {connection->connectionId(), connection};
          seen.ready = connection->isReady;
          seen.position = player->transform().position();
        }
      },
      kBlock);
}

void SpatialHashingInterestManagement::RebuildGrid(const std::vector<RemoteClient*>& connections) {
  See(connections, seen_);
  grid_.Clear();
  for (const SeenConnection& seen : seen_)
    if (seen.connection.connection) grid_.Add(ProjectToGrid(seen.position), seen.connection.connection);
  grid_.Build();
  // Given the server's own connections, as the frame's rebuild is, the grid holds live ones only.
  const std::vector<platform::ObserverEntry>& live = platform::NetworkServer::ConnectionsById();
  if (live.size() == connections.size() &&
      std::equal(live.begin(), live.end(), connections.begin(),
                 [](const platform::ObserverEntry& e, const RemoteClient* c) { return e.connection == c; }))
    grid_.AllLiveAt(platform::NetworkServer::connectionChanges());
}

void SpatialHashingInterestManagement::LateUpdate() {
  if (!platform::NetworkServer::active()) return;
  RebuildGrid(platform::NetworkServer::Connections());
  RebuildInTurn(platform::NetworkTime::localTime(), rebuildInterval);
}
