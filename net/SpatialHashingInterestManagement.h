#pragma once
// Interest management by spatial hashing: a square grid over the plane whose cell edge (the
// resolution) is half the visibility range. Every frame the grid of authenticated connections is
// rebuilt by the cell of their player object; an object is visible to a connection whose player lies
// in the object's cell or one of the eight around it; once per rebuild interval the observers of
// every spawned object are rebuilt, a share of the objects each frame.
//
// The grid holds connection ids beside the pointers: a connection that went away since the last
// rebuild is recognised by id and never touched (checked once per change of the server's
// connections, not once per object).
#include <map>
#include <span>
#include <vector>

#include "net/MMOSpatialQueryIndex.h"
#include "platform/engine/Vector.h"
#include "platform/replication/ConnectionGrid.h"
#include "platform/replication/InterestManagement.h"
#include "platform/replication/ReplicationForward.h"

// A connection as the spatial grids hold it.
struct IndexedConnection {
  int connectionId = 0;
  platform::RemoteClient* connection = nullptr;
};

// A connection's player as a frame's grid read it; no connection for one not authenticated or
// without a player object.
struct SeenConnection {
  IndexedConnection connection;
  bool ready = false;
  platform::Vector3 position;
};

class SpatialHashingInterestManagement : public platform::InterestManagement {
 public:
  enum class CheckMethod { XZ_FOR_3D, XY_FOR_2D };

  // Visibility range in world units.
  int visRange = 30;
  // Seconds between two rebuilds of every object's observers.
  float rebuildInterval = 1;
  CheckMethod checkMethod = CheckMethod::XY_FOR_2D;

  // The cell edge: half the visibility range (integer division). May be 0 or less.
  int resolution() const { return visRange / 2; }
  // The cell edge the grid uses: the resolution, at least 1.
  int gridResolution() const { return resolution() > 1 ? resolution() : 1; }
  // The plane position of a world position: (x, y) in the 2D mode, (x, z) otherwise.
  platform::Vector2 PlanePosition(platform::Vector3 position) const;
  platform::Vector2Int ProjectToGrid(platform::Vector3 position) const;

  bool OnCheckObserver(platform::NetworkIdentity* identity, platform::RemoteClient* newObserver) override;
  void OnRebuildObservers(platform::NetworkIdentity* identity,
                          std::map<int, platform::RemoteClient*>& newObservers) override;
  // The whole batch in one pass: the positions first, then the grid read for each.
  void OnRebuildObserverSets(std::span<platform::NetworkIdentity* const> identities,
                             platform::ObserverSets& sets) override;
  void Reset() override;

  // Fills the grid from these connections: those authenticated and with a player object.
  void RebuildGrid(const std::vector<platform::RemoteClient*>& connections);
  // What the last grid read of each connection, in the connections' order.
  const std::vector<SeenConnection>& SeenConnections() const { return seen_; }
  // Reads each connection's player, on threads for a crowd: each read is a wait on memory.
  static void See(const std::vector<platform::RemoteClient*>& connections, std::vector<SeenConnection>& out);

 protected:
  // Whether a rule of a derived interest management may take observers from the object: asked on
  // the batch's threads, of objects the grid gives observers only, so it may read nothing but the
  // object's own components.
  using RuledPredicate = bool (*)(platform::NetworkIdentity& identity);
  // The batch's sets as the grid gives them; with `isRuled`, ruled[i] tells whether set i is one
  // the rules must see, and the answer is whether any is.
  bool FindObserverSets(std::span<platform::NetworkIdentity* const> identities, platform::ObserverSets& sets,
                        RuledPredicate isRuled, std::vector<uint8_t>& ruled);

  // Server only: the grid of the server's connections, then the periodic rebuild.
  void LateUpdate() override;

 private:
  // Makes the projector follow the visibility range.
  const SpatialCellProjector& Projector() const;

  platform::ConnectionGrid grid_;
  std::vector<SeenConnection> seen_;
  std::vector<platform::Vector2Int> cells_;        // of a batch, kept between rebuilds
  std::vector<platform::ObserverSets> blockSets_;  // a threaded batch's, by block, kept between rebuilds
  std::vector<uint8_t> ruledScratch_;              // the base's own batches, which nothing rules
  // Made again when the visibility range changes.
  mutable SpatialCellProjector projector_{1};
  mutable int projectorResolution_ = 1;
};
