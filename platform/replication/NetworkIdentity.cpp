/*
 * Gives a game object its network identity: net id, roles, owner, observers and the indexed list
 * of its networked components. SerializeState and DeserializeState are two ends of one format, in
 * which a component's index is its bit in a mask, so both sides need the same component order.
 * Observer links are kept on both ends, here and in each connection's observing_ set, and must
 * change together. The Invoke methods pass lifecycle events to the components, and OnDestroy
 * reports an unannounced destruction to the server or client registry.
 */
#include "platform/replication/NetworkIdentity.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"

namespace platform {

ConnectionToServer* NetworkIdentity::connectionToServer() const {
  return isClient_ ? NetworkClient::connection() : nullptr;
}

// Builds the list on first use. It is not rebuilt for components added later unless
// InitializeNetworkBehaviours is called again.
const std::vector<NetworkBehaviour*>& NetworkIdentity::NetworkBehaviours() {
  if (!behavioursInitialized_) InitializeNetworkBehaviours();
  return behaviours_;
}

void NetworkIdentity::InitializeNetworkBehaviours() {
  auto found = gameObject().GetComponentsInChildren<NetworkBehaviour>(true);
  // Checked before behaviours_ is touched, so a failure leaves the old list in place. The index
  // has to fit both a bit of the 64-bit masks and the uint8_t given to the component.
  if (found.size() > kMaxNetworkBehaviours)
    throw std::length_error("NetworkIdentity: " + gameObject().name() + " has " + std::to_string(found.size()) +
                            " networked components; at most " + std::to_string(kMaxNetworkBehaviours));
  behaviours_ = std::move(found);
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    behaviours_[i]->SetNetworkIdentity(this, static_cast<uint8_t>(i));
    behaviours_[i]->SetRoles(isServer_, isClient_);
  }
  behavioursInitialized_ = true;
}

void NetworkIdentity::TellRoles() {
  if (!behavioursInitialized_) return;  // each is told as the list is made
  for (NetworkBehaviour* b : behaviours_) b->SetRoles(isServer_, isClient_);
}

// Writes one state in two versions, for the owner and for the other observers. Example: components
// 0 and 2 are due and 2 is not in Observers mode, so the owner mask is binary 101 = 5 and the
// observers mask is 1. With nothing due, neither writer is touched and both masks are 0.
NetworkIdentity::StateMasks NetworkIdentity::SerializeState(bool initial, NetworkWriter& ownerWriter,
                                                            NetworkWriter& observersWriter) {
  const auto& behaviours = NetworkBehaviours();
  const double now = NetworkTime::localTime();
  StateMasks masks;
  // A delta clears what it writes; a change not yet due, or one made while it is written, keeps
  // the object in the next frame's broadcast.
  if (!initial) stateMaybeDirty_ = false;
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    if (!initial && !behaviours[i]->IsDirty(now)) {
      if (behaviours[i]->HasDirtyBits()) stateMaybeDirty_ = true;
      continue;
    }
    masks.owner |= uint64_t{1} << i;
    if (behaviours[i]->syncMode == SyncMode::Observers) masks.observers |= uint64_t{1} << i;
  }
  if (masks.owner == 0) return masks;
  ownerWriter.WriteULong(masks.owner);
  observersWriter.WriteULong(masks.observers);
  // Each component is serialized once into this buffer and copied from there, because its length
  // must precede its bytes and both versions must carry the same data.
  PooledNetworkWriter part;
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    if (!(masks.owner & (uint64_t{1} << i))) continue;
    part->Reset();
    behaviours[i]->OnSerialize(*part, initial);
    ownerWriter.WriteVarUInt(part->Position());
    ownerWriter.WriteRaw(part->ToSpan());
    if (masks.observers & (uint64_t{1} << i)) {
      observersWriter.WriteVarUInt(part->Position());
      observersWriter.WriteRaw(part->ToSpan());
    }
    // Only a delta clears the bits. A full state goes to newcomers, while the existing observers
    // still need the pending changes.
    if (!initial) behaviours[i]->ClearAllDirtyBits(now);
  }
  return masks;
}

// Reads the mask, then for each set bit a length and that many bytes, lowest index first.
// Components before a bad one have already taken their state when this throws.
void NetworkIdentity::DeserializeState(NetworkReader& reader, bool initial) {
  const auto& behaviours = NetworkBehaviours();
  const uint64_t mask = reader.ReadULong();
  for (std::size_t i = 0; i < kMaxNetworkBehaviours; ++i) {
    if (!(mask & (uint64_t{1} << i))) continue;
    if (i >= behaviours.size())
      throw WireReadError("state for component " + std::to_string(i) + " of net id " + std::to_string(netId_) +
                          ", which has " + std::to_string(behaviours.size()));
    const uint64_t length = reader.ReadVarUInt();
    // The length comes from the wire and is compared in 64 bits, before the cast to size_t could
    // shorten it.
    if (length > reader.Remaining())
      throw WireReadError("state of component " + std::to_string(i) + " runs past the end");
    NetworkReader part(reader.ReadSpan(static_cast<std::size_t>(length)));
    behaviours[i]->OnDeserialize(part, initial);
    // Unread bytes mean the two sides disagree about this component's fields, so it is reported
    // rather than skipped.
    if (part.Remaining() != 0)
      throw WireReadError("component " + std::to_string(i) + " of net id " + std::to_string(netId_) + " left " +
                          std::to_string(part.Remaining()) + " bytes of its state unread");
  }
}

void NetworkIdentity::ClearAllComponentsDirtyBits() {
  const double now = NetworkTime::localTime();
  stateMaybeDirty_ = false;
  for (NetworkBehaviour* b : NetworkBehaviours()) b->ClearAllDirtyBits(now);
}

// A connection's list of what it observes changes only once its fan-out is done reading it.
void NetworkIdentity::AddObserver(RemoteClient* connection) {
  if (!connection) return;
  connection->FinishFanOut();
  observers_.Insert(connection->connectionId(), connection);
  connection->observing_.Insert(this);
}

void NetworkIdentity::RemoveObserver(RemoteClient* connection) {
  if (!connection) return;
  connection->FinishFanOut();
  observers_.Erase(connection->connectionId(), connection);
  connection->observing_.Erase(this);
}

// The caller works out the difference: leaving and coming must be exactly what wanted drops and
// adds, or the connections' observing_ sets no longer match observers_.
void NetworkIdentity::ReplaceObservers(std::vector<ObserverEntry>&& wanted, std::span<RemoteClient* const> leaving,
                                       std::span<RemoteClient* const> coming) {
  for (RemoteClient* connection : leaving) {
    connection->FinishFanOut();
    connection->observing_.Erase(this);
  }
  for (RemoteClient* connection : coming) {
    connection->FinishFanOut();
    connection->observing_.Insert(this);
  }
  observers_.Assign(std::move(wanted));
}

void NetworkIdentity::ClearObservers() {
  // Touches only the connections' side inside the loop; observers_ itself is emptied afterwards,
  // so the iteration stays valid.
  for (const auto& [id, connection] : observers_) {
    connection->FinishFanOut();
    connection->observing_.Erase(this);
  }
  observers_.clear();
}

// Roles are set before TellRoles, which passes them on to the components; if their list is not
// built yet, they get the roles when it is.
void NetworkIdentity::SetServerSpawned(uint32_t netId, RemoteClient* owner) {
  netId_ = netId;
  isServer_ = true;
  isClient_ = false;
  TellRoles();
  connectionToClient_ = owner;
  isOwned_ = owner != nullptr;
  destroyCalled = false;
}

void NetworkIdentity::SetClientSpawned(uint32_t netId, bool isOwned, bool isLocalPlayer) {
  netId_ = netId;
  isClient_ = true;
  isServer_ = false;
  TellRoles();
  isOwned_ = isOwned;
  isLocalPlayer_ = isLocalPlayer;
  destroyCalled = false;
}

void NetworkIdentity::SetOwnership(bool isOwned, bool isLocalPlayer) {
  isOwned_ = isOwned;
  isLocalPlayer_ = isLocalPlayer;
}

// Returns the object to its unspawned condition for reuse. clientStarted is cleared without
// running the stop hooks, so they have to be run before, as RemoveCopy does.
void NetworkIdentity::ResetState() {
  ClearObservers();
  netId_ = 0;
  isServer_ = false;
  isClient_ = false;
  TellRoles();
  isOwned_ = false;
  isLocalPlayer_ = false;
  connectionToClient_ = nullptr;
  clientStarted = false;
  for (NetworkBehaviour* b : NetworkBehaviours()) b->ClearAllDirtyBits(NetworkTime::localTime());
}

bool NetworkIdentity::AssignClientAuthority(RemoteClient* connection) {
  if (!isServer_) {
    Debug::LogWarning("[Network] AssignClientAuthority can only be called on the server for spawned objects");
    return false;
  }
  if (!connection) {
    Debug::LogWarning("[Network] AssignClientAuthority for " + gameObject().name() + " needs a connection");
    return false;
  }
  // Assigning the present owner again succeeds without a message. A different owner is refused
  // until RemoveClientAuthority has run.
  if (connectionToClient_ == connection) return true;
  if (connectionToClient_) {
    Debug::LogWarning("[Network] AssignClientAuthority for " + gameObject().name() +
                      ": it already has an owner; remove it first");
    return false;
  }
  connectionToClient_ = connection;
  isOwned_ = true;
  // A connection that already observes the object has its copy and needs only the ownership
  // change, flagged as local player if this is its player object. For any other, the observers are
  // rebuilt.
  if (observers_.count(connection->connectionId()))
    connection->Send(ChangeOwnerMessage{netId_, true, connection->identity() == this});
  else
    NetworkServer::RebuildObservers(this, false);
  return true;
}

void NetworkIdentity::RemoveClientAuthority() {
  if (!isServer_ || !connectionToClient_) return;
  RemoteClient* previous = connectionToClient_;
  if (previous->identity() == this) {
    Debug::LogWarning("[Network] RemoveClientAuthority cannot remove a player object from its connection");
    return;
  }
  connectionToClient_ = nullptr;
  isOwned_ = false;
  // A previous owner that does not observe the object is not told.
  if (observers_.count(previous->connectionId())) previous->Send(ChangeOwnerMessage{netId_, false, false});
}

namespace {
// Each component's hook has its own try block, so one that throws is logged and the remaining
// components still get the event.
template <class Hook>
void ForEachBehaviour(NetworkIdentity& identity, Hook hook) {
  for (NetworkBehaviour* b : identity.NetworkBehaviours()) {
    try {
      (b->*hook)();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}
}  // namespace

void NetworkIdentity::InvokeStartServer() { ForEachBehaviour(*this, &NetworkBehaviour::OnStartServer); }
void NetworkIdentity::InvokeStopServer() { ForEachBehaviour(*this, &NetworkBehaviour::OnStopServer); }
// clientStarted pairs the start and stop hooks: a second start, or a stop without a start, does
// nothing. It is set before the hooks, so a nested call does not run them twice.
void NetworkIdentity::InvokeStartClient() {
  if (clientStarted) return;
  clientStarted = true;
  ForEachBehaviour(*this, &NetworkBehaviour::OnStartClient);
}
void NetworkIdentity::InvokeStopClient() {
  if (!clientStarted) return;
  clientStarted = false;
  ForEachBehaviour(*this, &NetworkBehaviour::OnStopClient);
}
void NetworkIdentity::InvokeStartAuthority() { ForEachBehaviour(*this, &NetworkBehaviour::OnStartAuthority); }
void NetworkIdentity::InvokeStopAuthority() { ForEachBehaviour(*this, &NetworkBehaviour::OnStopAuthority); }
void NetworkIdentity::InvokeStartLocalPlayer() { ForEachBehaviour(*this, &NetworkBehaviour::OnStartLocalPlayer); }
void NetworkIdentity::InvokeStopLocalPlayer() { ForEachBehaviour(*this, &NetworkBehaviour::OnStopLocalPlayer); }

// Keeps recent component lookups by type. A change of the object's components version empties the
// cache, so a pointer from before a change is not returned.
void* NetworkIdentity::FindCached(const std::type_info& type, void* (*find)(const GameObject&)) {
  if (const uint64_t version = gameObject().componentsVersion(); version != foundVersion_) {
    foundCount_ = 0;
    foundVersion_ = version;
  }
  // By address first: comparing type names costs more than the search saves.
  for (std::size_t i = 0; i < foundCount_; ++i)
    if (found_[i].type == &type) return found_[i].component;
  // One type can have several type_info objects, for example across shared libraries, so a miss by
  // address is checked by value.
  for (std::size_t i = 0; i < foundCount_; ++i)
    if (*found_[i].type == type) return found_[i].component;
  void* component = find(gameObject());
  // A null result is kept as well, sparing repeated searches for an absent component. Once the
  // cache is full, further types are searched for each time.
  if (foundCount_ < kFoundKept) found_[foundCount_++] = {&type, component};
  return component;
}

void NetworkIdentity::OnDestroy() {
  // destroyCalled is already set when the removal came through the client's RemoveCopy, so only a
  // destruction from elsewhere is reported, and only once.
  if (netId_ != 0 && !destroyCalled) {
    destroyCalled = true;
    if (isServer_) NetworkServer::OnIdentityDestroyed(this);
    if (isClient_) NetworkClient::OnIdentityDestroyed(this);
  }
  ClearObservers();
  connectionToClient_ = nullptr;
}

// A reference travels as its net id, with 0 for null. A running server's objects are tried first,
// then the client's copies; an id known to neither reads as null, so users of the value must
// expect that.
NetworkIdentity* WireCodec<NetworkIdentity*>::Read(NetworkReader& r) {
  const uint32_t netId = r.ReadUInt();
  if (netId == 0) return nullptr;
  if (NetworkServer::active())
    if (NetworkIdentity* found = NetworkServer::FindSpawned(netId)) return found;
  return NetworkClient::FindSpawned(netId);
}

}  // namespace platform
