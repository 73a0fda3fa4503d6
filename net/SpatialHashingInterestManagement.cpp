#include "net/SpatialHashingInterestManagement.h"

#include <algorithm>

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
  sets.Clear();
  const SpatialCellProjector& project = Projector();
  // Every position is read before any cell is looked up, so the reads of the objects (a wait on
  // memory each) overlap instead of queueing behind the grid's work.
  cells_.resize(identities.size());
  for (std::size_t i = 0; i < identities.size(); ++i)
    if (NetworkIdentity* identity = identities[i]) cells_[i] = project(PlanePosition(identity->transform().position()));
  grid_.CheckConnections();
  // The grid only is read from here on: a large batch's sets are found on threads, each block into
  // sets of its own, joined in order.
  const auto find = [&](std::size_t begin, std::size_t end, platform::ObserverSets& out) {
    for (std::size_t i = begin; i < end; ++i) {
      if (identities[i])
        grid_.ForEachAroundChecked(
            cells_[i], [&](int connectionId, RemoteClient* connection) { out.Add(connectionId, connection); });
      out.Close();
    }
  };
  constexpr std::size_t kThreadedFrom = 16;
  const unsigned threads = identities.size() >= kThreadedFrom ? ParallelLoop::FrameThreads() : 1;
  if (threads <= 1) {
    find(0, identities.size(), sets);
    return;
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
}

void SpatialHashingInterestManagement::Reset() {
  grid_.Clear();
  RestartTurns();
}

void SpatialHashingInterestManagement::See(const std::vector<RemoteClient*>& connections,
                                           std::vector<SeenConnection>& out) {
  constexpr std::size_t kThreadedFrom = 512;
  constexpr std::size_t kBlock = 128;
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
}

void SpatialHashingInterestManagement::LateUpdate() {
  if (!platform::NetworkServer::active()) return;
  RebuildGrid(platform::NetworkServer::Connections());
  RebuildInTurn(platform::NetworkTime::localTime(), rebuildInterval);
}
