/*
 * Decides on the server which connections observe which object, by combining the grid's answer
 * with the owner-only and trap rules. The rules are applied on three paths: a check of one pair, a
 * rebuild of one object's map, and a batch over many objects, so a change to a rule must reach all
 * three. Separately, each late update refills an index of ready connections after the grid has
 * done its work, and QueryConnections reads it until the next refill.
 */
#include "net/MMOSpatialInterestManagement.h"

#include "net/InterestRules.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"

using platform::NetworkIdentity;
using platform::NetworkServer;
using platform::RemoteClient;

namespace {

// The index may hold a connection that has closed since the last refill. The pointer is only
// compared, never followed, and the comparison also turns away an id that now belongs to another
// connection.
bool IsLive(const IndexedConnection& entry) {
  return entry.connection && NetworkServer::FindConnection(entry.connectionId) == entry.connection;
}

// Whether a rule may take observers from the object: the components are looked for on the batch's
// threads, the rules themselves asked on the main thread.
bool HasObserverRule(NetworkIdentity& identity) {
  return identity.CachedComponent<INetworkRoleVisibility>() || identity.CachedComponent<ITrapObserverRule>();
}
bool HasTrapRule(NetworkIdentity& identity) { return identity.CachedComponent<ITrapObserverRule>() != nullptr; }

}  // namespace

bool TrapObserverRuleAllows(NetworkIdentity* identity, RemoteClient* observer) {
  if (!identity) return false;
  ITrapObserverRule* trap = identity->CachedComponent<ITrapObserverRule>();
  return !trap || trap->CanBeObservedBy(observer);
}

void ApplyTrapObserverRule(NetworkIdentity* identity, std::map<int, RemoteClient*>& observers) {
  if (!identity) return;
  ITrapObserverRule* trap = identity->CachedComponent<ITrapObserverRule>();
  if (!trap) return;
  std::erase_if(observers, [trap](const auto& entry) { return !trap->CanBeObservedBy(entry.second); });
}

void ApplyObserverRules(std::span<NetworkIdentity* const> identities, platform::ObserverSets& sets, bool ownerOnly,
                        std::span<const uint8_t> ruled) {
  // The rules of the set being filtered, found once per set.
  std::size_t at = identities.size();
  RemoteClient* owner = nullptr;
  bool ownerOnlyHere = false;
  ITrapObserverRule* trap = nullptr;
  sets.Retain([&](std::size_t i, const platform::ObserverEntry& entry) {
    if (!ruled.empty() && !ruled[i]) return true;
    // The starting value of at is no valid index, so the first entry looked at loads its object's
    // rules, and each change of i loads them anew. Entries of the same set in a row reuse them.
    if (i != at) {
      at = i;
      NetworkIdentity* identity = identities[i];
      ownerOnlyHere = ownerOnly && MMOSpatialInterestManagement::RequiresOwnerOnlyPlayerVisibility(identity);
      owner = identity ? identity->connectionToClient() : nullptr;
      trap = identity ? identity->CachedComponent<ITrapObserverRule>() : nullptr;
    }
    // With no owner connection, owner is null and every real observer is dropped, so such a player
    // is seen by nobody.
    if (ownerOnlyHere && entry.connection != owner) return false;
    return !trap || trap->CanBeObservedBy(entry.connection);
  });
}

bool MMOSpatialInterestManagement::RequiresOwnerOnlyPlayerVisibility(NetworkIdentity* identity) {
  if (!identity) return false;
  const INetworkRoleVisibility* player = identity->CachedComponent<INetworkRoleVisibility>();
  return player &&
         (player->IsNetworkRolePending() || player->CharacterRoleValue() == INetworkRoleVisibility::kRoyalGuardRole);
}

bool MMOSpatialInterestManagement::OnCheckObserver(NetworkIdentity* identity, RemoteClient* newObserver) {
  // The owner sees its own player without the grid or the trap rule being asked; everyone else is
  // refused at once.
  if (RequiresOwnerOnlyPlayerVisibility(identity))
    return newObserver != nullptr && identity->connectionToClient() == newObserver;
  return SpatialHashingInterestManagement::OnCheckObserver(identity, newObserver) &&
         TrapObserverRuleAllows(identity, newObserver);
}

void MMOSpatialInterestManagement::OnRebuildObservers(NetworkIdentity* identity,
                                                      std::map<int, RemoteClient*>& newObservers) {
  // The grid fills the map first, since the rules below only erase. With observers 3, 5 and 7 and
  // 5 as the owner, an owner-only player keeps 5 alone.
  SpatialHashingInterestManagement::OnRebuildObservers(identity, newObservers);
  if (!identity) return;
  if (RequiresOwnerOnlyPlayerVisibility(identity)) {
    RemoteClient* owner = identity->connectionToClient();
    std::erase_if(newObservers, [owner](const auto& entry) { return entry.second != owner; });
  }
  ApplyTrapObserverRule(identity, newObservers);
}

void MMOSpatialInterestManagement::OnRebuildObserverSets(std::span<NetworkIdentity* const> identities,
                                                         platform::ObserverSets& sets) {
  if (FindObserverSets(identities, sets, &HasObserverRule, ruled_)) ApplyObserverRules(identities, sets, true, ruled_);
}

void MMOSpatialInterestManagement::QueryConnections(platform::Vector3 position, float radius,
                                                    std::vector<RemoteClient*>& results) {
  results.clear();
  if (!NetworkServer::active() || !connectionQueryIndex) return;
  // Whole cells are returned: with cells of 15, a radius of 20 around (0, 0) covers cells -2 to 1
  // on both axes, so a player at (29, 29), about 41 away, is included.
  connectionQueryIndex->Query(QueryPosition(position), radius, queryScratch_);
  for (const IndexedConnection& entry : queryScratch_)
    if (IsLive(entry)) results.push_back(entry.connection);
}

void MMOSpatialInterestManagement::Reset() {
  SpatialHashingInterestManagement::Reset();
  connectionQueryIndex.reset();
  queryCellSize = 0;
}

void MMOSpatialInterestManagement::RebuildQueryIndex(const std::vector<RemoteClient*>& connections) {
  See(connections, seenScratch_);
  RebuildQueryIndexFrom(seenScratch_);
}

void MMOSpatialInterestManagement::RebuildQueryIndexFrom(std::span<const SeenConnection> seen) {
  const float cell = static_cast<float>(gridResolution());
  // The index raises a cell size below 1 to 1, so the size asked for is kept here and compared;
  // comparing with the index's own would then remake it every frame.
  if (!connectionQueryIndex || queryCellSize != cell) {
    queryCellSize = cell;
    connectionQueryIndex = std::make_unique<MMOSpatialQueryIndex<IndexedConnection>>(cell);
  }
  connectionQueryIndex->Clear();
  for (const SeenConnection& s : seen)
    if (s.connection.connection && s.ready) connectionQueryIndex->Add(QueryPosition(s.position), s.connection);
}

void MMOSpatialInterestManagement::LateUpdate() {
  SpatialHashingInterestManagement::LateUpdate();
  if (!NetworkServer::active()) {
    // Queries return nothing from here on; the null index also forces a new one when the server
    // runs again.
    connectionQueryIndex.reset();
    return;
  }
  // The players as the grid read them at the start of this late update: the rebuild in between
  // moves none of them, and a connection it closed is not live to a query.
  RebuildQueryIndexFrom(SeenConnections());
}

bool TrapSpatialHashingInterestManagement::OnCheckObserver(NetworkIdentity* identity, RemoteClient* newObserver) {
  return SpatialHashingInterestManagement::OnCheckObserver(identity, newObserver) &&
         TrapObserverRuleAllows(identity, newObserver);
}

void TrapSpatialHashingInterestManagement::OnRebuildObservers(NetworkIdentity* identity,
                                                              std::map<int, RemoteClient*>& newObservers) {
  SpatialHashingInterestManagement::OnRebuildObservers(identity, newObservers);
  ApplyTrapObserverRule(identity, newObservers);
}

void TrapSpatialHashingInterestManagement::OnRebuildObserverSets(std::span<NetworkIdentity* const> identities,
                                                                 platform::ObserverSets& sets) {
  // Passing false leaves out the owner-only rule, and HasTrapRule looks for the trap component
  // alone.
  if (FindObserverSets(identities, sets, &HasTrapRule, ruled_)) ApplyObserverRules(identities, sets, false, ruled_);
}
