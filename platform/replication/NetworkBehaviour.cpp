/*
 * Writes and reads a component's synchronised state and sends its remote calls. Variables and
 * collections register themselves and get a bit each in one of two 64-bit masks; a change sets the
 * bit and tells the identity, OnSerialize writes what the masks select, and ClearAllDirtyBits
 * starts the next interval. The wire carries no names or counts of members, so both peers must
 * register the same members in the same order. Remote calls check the local role first, then send
 * a message that holds net id, component index, function hash and arguments.
 */
#include "platform/replication/NetworkBehaviour.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SyncObject.h"
#include "platform/replication/SyncVar.h"
#include "platform/replication/UnreliableFanOut.h"

namespace platform {

NetworkBehaviour::NetworkBehaviour() = default;
NetworkBehaviour::~NetworkBehaviour() = default;

// Until SetNetworkIdentity has stored an identity, each call searches this object and its parents,
// and the result may be null. The accessors below therefore test it and answer 0, false or null.
NetworkIdentity* NetworkBehaviour::netIdentity() const {
  if (identity_) return identity_;
  return GetComponentInParent<NetworkIdentity>();
}

uint32_t NetworkBehaviour::netId() const {
  NetworkIdentity* id = netIdentity();
  return id ? id->netId() : 0;
}
bool NetworkBehaviour::isServer() const {
  // The stored role is valid only together with a stored identity; without one, the identity that
  // the search finds is asked.
  if (identity_) return server_;
  NetworkIdentity* id = netIdentity();
  return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
  if (identity_) return client_;
  NetworkIdentity* id = netIdentity();
  return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
  NetworkIdentity* id = netIdentity();
  return id && id->isLocalPlayer();
}
bool NetworkBehaviour::isOwned() const {
  NetworkIdentity* id = netIdentity();
  return id && id->isOwned();
}
RemoteClient* NetworkBehaviour::connectionToClient() const {
  NetworkIdentity* id = netIdentity();
  return id ? id->connectionToClient() : nullptr;
}
ConnectionToServer* NetworkBehaviour::connectionToServer() const {
  NetworkIdentity* id = netIdentity();
  return id ? id->connectionToServer() : nullptr;
}

int NetworkBehaviour::RegisterSyncVar(SyncVarBase* v) {
  // Each member needs its own bit in a uint64_t mask, so indexes run from 0 to 63 and a 65th
  // registration throws. The returned index is the member's bit position and also its place in the
  // wire order.
  if (syncVars_.size() >= 64) throw std::length_error("NetworkBehaviour: more than 64 synchronised variables");
  syncVars_.push_back(v);
  return static_cast<int>(syncVars_.size() - 1);
}

int NetworkBehaviour::RegisterSyncObject(SyncObject* o) {
  if (syncObjects_.size() >= 64) throw std::length_error("NetworkBehaviour: more than 64 synchronised collections");
  syncObjects_.push_back(o);
  return static_cast<int>(syncObjects_.size() - 1);
}

void NetworkBehaviour::NoteStateDirty() {
  // Without an identity there is nobody to tell, but the dirty bit set by the caller stays.
  if (identity_) identity_->NoteStateDirty();
}

// With a syncInterval of 0.5 and the last sync at 10.0, a change is held back at 10.4 and due at
// 10.5. The start value of lastSyncTime_ lies so far in the past that the first delta never waits.
bool NetworkBehaviour::IsDirty(double now) const { return HasDirtyBits() && now - lastSyncTime_ >= syncInterval; }

void NetworkBehaviour::ClearAllDirtyBits(double now) {
  lastSyncTime_ = now;
  syncVarDirtyBits_ = 0;
  syncObjectDirtyBits_ = 0;
  // The recorded operations go together with the bits; if they stayed, the next delta would send
  // them a second time. Call this only after the state has been written.
  for (SyncObject* o : syncObjects_) o->ClearChanges();
}

void NetworkBehaviour::ResetSyncObjects() {
  for (SyncObject* o : syncObjects_) o->Reset();
}

void NetworkBehaviour::OnSerialize(NetworkWriter& writer, bool initialState) {
  // Nothing on the wire separates the two parts, so OnDeserialize has to read them in this same
  // order.
  SerializeSyncVars(writer, initialState);
  SerializeSyncObjects(writer, initialState);
}

void NetworkBehaviour::OnDeserialize(NetworkReader& reader, bool initialState) {
  DeserializeSyncVars(reader, initialState);
  DeserializeSyncObjects(reader, initialState);
}

namespace {
// One part of a component's state: every member in the initial state; otherwise the u64 mask and
// the members whose bits are set (bits past the last member carry nothing).
template <class Member, class Write>
void WritePart(const std::vector<Member*>& members, uint64_t dirtyBits, NetworkWriter& writer, bool initialState,
               Write write) {
  // Not even a mask is written for an empty part. ReadPart makes the same test on its own list,
  // which works only while both peers have the same members.
  if (members.empty()) return;
  if (!initialState) writer.WriteULong(dirtyBits);
  // With three members and a mask of 5 (binary 101), a delta holds the mask, then members 0 and 2.
  for (std::size_t i = 0; i < members.size(); ++i)
    if (initialState || (dirtyBits & (uint64_t{1} << i))) write(*members[i]);
}

template <class Member, class Read>
void ReadPart(const std::vector<Member*>& members, NetworkReader& reader, bool initialState, Read read) {
  if (members.empty()) return;
  // The initial state has no mask on the wire, so a mask of all ones stands in for it and one loop
  // serves both forms.
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  for (std::size_t i = 0; i < members.size(); ++i)
    if (mask & (uint64_t{1} << i)) read(*members[i]);
}
}  // namespace

void NetworkBehaviour::SerializeSyncVars(NetworkWriter& writer, bool initialState) {
  WritePart(syncVars_, syncVarDirtyBits_, writer, initialState, [&](SyncVarBase& v) { v.WriteValue(writer); });
}

void NetworkBehaviour::DeserializeSyncVars(NetworkReader& reader, bool initialState) {
  ReadPart(syncVars_, reader, initialState, [&](SyncVarBase& v) { v.ReadValue(reader); });
}

void NetworkBehaviour::SerializeSyncObjects(NetworkWriter& writer, bool initialState) {
  WritePart(syncObjects_, syncObjectDirtyBits_, writer, initialState, [&](SyncObject& o) {
    if (initialState)
      o.OnSerializeAll(writer);
    else
      o.OnSerializeDelta(writer);
  });
}

void NetworkBehaviour::DeserializeSyncObjects(NetworkReader& reader, bool initialState) {
  ReadPart(syncObjects_, reader, initialState, [&](SyncObject& o) {
    if (initialState)
      o.OnDeserializeAll(reader);
    else
      o.OnDeserializeDelta(reader);
  });
}

// ---- remote calls ----

void NetworkBehaviour::SendCommandInternal(std::string_view signature, uint32_t functionHash, NetworkWriter& payload,
                                           int channel, bool requiresAuthority) {
  // A call refused by one of these checks is logged and dropped; nothing is kept to be sent later.
  if (!NetworkClient::active()) {
    Debug::LogError("Command Function " + std::string(signature) + " called without an active client.");
    return;
  }
  if (!NetworkClient::ready()) {
    Debug::LogError("Command Function " + std::string(signature) + " called on " + name() +
                    " while the client is not ready.");
    return;
  }
  if (requiresAuthority && !isOwned()) {
    Debug::LogWarning("Command Function " + std::string(signature) + " called on " + name() + " without authority.");
    return;
  }
  ConnectionToServer* connection = NetworkClient::connection();
  if (!connection || !isClient()) {
    Debug::LogError("Command Function " + std::string(signature) + " called on " + name() +
                    ", which is not spawned on this client.");
    return;
  }
  // Of a hash such as 0x1234ABCD only 0xABCD goes into the message.
  connection->Send(CallMessage<CommandMessage>(functionHash, payload), channel);
}

void NetworkBehaviour::SendRPCInternal(std::string_view signature, uint32_t functionHash, NetworkWriter& payload,
                                       int channel, bool includeOwner) {
  if (!NetworkServer::active()) {
    Debug::LogError("RPC Function " + std::string(signature) + " called without an active server.");
    return;
  }
  NetworkIdentity* identity = netIdentity();
  if (!identity || !identity->isServer()) {
    Debug::LogWarning("ClientRpc " + std::string(signature) + " called on the unspawned object " + name());
    return;
  }
  // The message only points at the payload writer's bytes, so that writer must stay unchanged
  // until Pack has run.
  const RpcMessage message = CallMessage<RpcMessage>(functionHash, payload);
  // Packed once, so that every observer is sent the same bytes without serialising again.
  PooledNetworkWriter packed;
  NetworkMessages::Pack(message, *packed);
  // Unreliable calls leave here and skip the loop below, so the owner rule goes along as a flag
  // with the opposite sense: true means leave the owner out.
  if (channel == Channels::Unreliable) return UnreliableFanOut::Queue(*identity, packed->ToSpan(), !includeOwner);
  // Null for an object without an owner; then no observer matches it and includeOwner makes no
  // difference.
  RemoteClient* owner = identity->connectionToClient();
  for (const auto& [id, observer] : identity->observers()) {
    if (!observer->isReady) continue;
    if (observer == owner && !includeOwner) continue;
    observer->SendMessageBytes(packed->ToSpan(), channel);
  }
}

void NetworkBehaviour::SendTargetRPCInternal(RemoteClient* connection, std::string_view signature,
                                             uint32_t functionHash, NetworkWriter& payload, int channel) {
  if (!NetworkServer::active()) {
    Debug::LogError("TargetRPC " + std::string(signature) + " was called without an active server.");
    return;
  }
  NetworkIdentity* identity = netIdentity();
  if (!identity || !identity->isServer()) {
    Debug::LogWarning("TargetRpc " + std::string(signature) + " called on the unspawned object " + name());
    return;
  }
  // The fallback comes before the null test, so the error below means that neither a target was
  // passed nor an owner exists.
  if (!connection) connection = identity->connectionToClient();
  if (!connection) {
    Debug::LogError("TargetRPC " + std::string(signature) + " was given a null connection, make sure the object " +
                    name() + " has an owner or you pass in the target connection");
    return;
  }
  connection->Send(CallMessage<RpcMessage>(functionHash, payload), channel);
}

}  // namespace platform
