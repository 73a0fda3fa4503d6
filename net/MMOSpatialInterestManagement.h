#pragma once
// The game's interest management on the server: spatial hashing, plus
//   - the owner-only rule: a player whose role is pending or who is a royal guard is observed by
//     its own connection only;
//   - the trap rule: a trap is observed only by the connections it allows (ITrapObserverRule);
//   - a per-frame spatial index of the ready connections, for server code that sends effects to the
//     players near a point (QueryConnections; the caller applies its own exact distance test).
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "net/MMOSpatialQueryIndex.h"
#include "net/SpatialHashingInterestManagement.h"

class MMOSpatialInterestManagement : public SpatialHashingInterestManagement {
 public:
  // Rebuilt every frame while the server is active; null otherwise.
  std::unique_ptr<MMOSpatialQueryIndex<IndexedConnection>> connectionQueryIndex;
  // The cell size the current index was made with.
  float queryCellSize = 0;

  platform::Vector2 QueryPosition(platform::Vector3 position) const { return PlanePosition(position); }
  // The live connections of every index cell the square of `radius` around the point touches; empty
  // while the server is not active or before the first rebuild.
  void QueryConnections(platform::Vector3 position, float radius, std::vector<platform::RemoteClient*>& results);

  bool OnCheckObserver(platform::NetworkIdentity* identity, platform::RemoteClient* newObserver) override;
  void OnRebuildObservers(platform::NetworkIdentity* identity,
                          std::map<int, platform::RemoteClient*>& newObservers) override;
  void OnRebuildObserverSets(std::span<platform::NetworkIdentity* const> identities,
                             platform::ObserverSets& sets) override;
  static bool RequiresOwnerOnlyPlayerVisibility(platform::NetworkIdentity* identity);
  void Reset() override;

  // Refills the index from these connections (those authenticated, ready and with a player object),
  // remaking it when the resolution changed. Called every frame on the server, with what the
  // frame's grid read.
  void RebuildQueryIndex(const std::vector<platform::RemoteClient*>& connections);
  void RebuildQueryIndexFrom(std::span<const SeenConnection> seen);

 protected:
  void LateUpdate() override;

 private:
  std::vector<IndexedConnection> queryScratch_;
  std::vector<SeenConnection> seenScratch_;
  std::vector<uint8_t> ruled_;
};

// The same grid with the trap rule alone.
class TrapSpatialHashingInterestManagement : public SpatialHashingInterestManagement {
 public:
  bool OnCheckObserver(platform::NetworkIdentity* identity, platform::RemoteClient* newObserver) override;
  void OnRebuildObservers(platform::NetworkIdentity* identity,
                          std::map<int, platform::RemoteClient*>& newObservers) override;
  void OnRebuildObserverSets(std::span<platform::NetworkIdentity* const> identities,
                             platform::ObserverSets& sets) override;

 private:
  std::vector<uint8_t> ruled_;
};

// The trap rule shared by both: may the observer see the object (true without a trap component),
// and the observer set without the connections the trap refuses.
bool TrapObserverRuleAllows(platform::NetworkIdentity* identity, platform::RemoteClient* observer);
void ApplyTrapObserverRule(platform::NetworkIdentity* identity, std::map<int, platform::RemoteClient*>& observers);
// The per-object rules over a batch: set i belongs to identities[i]; with `ownerOnly`, the owner-only
// rule before the trap rule. Objects nobody observes are not looked at, nor, when `ruled` is given,
// those whose ruled[i] is 0.
void ApplyObserverRules(std::span<platform::NetworkIdentity* const> identities, platform::ObserverSets& sets,
                        bool ownerOnly, std::span<const uint8_t> ruled = {});
