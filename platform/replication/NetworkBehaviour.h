#pragma once
// A networked component: a component on a networked object (NetworkIdentity) with synchronised
// variables (SyncVar.h), synchronised collections (SyncList.h, SyncDictionary.h) and remote calls.
//
// State layout of one component (what OnSerialize writes by default):
//   variables    initial: every variable in declaration order; delta: the u64 dirty mask, then the
//                value of each set bit in ascending order (bit 0 is the first variable)
//   collections  initial: each collection's full state; delta: the u64 mask of changed collections,
//                then each changed one's operations
// A part is written only when the component has such members. Variables of a base class come before
// those of its subclass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/replication/Hash.h"
#include "platform/replication/NetworkWriterPool.h"
#include "platform/replication/ReplicationForward.h"
#include "platform/replication/WireCodec.h"
#include "platform/transport/Transport.h"

namespace platform {

class ConnectionToServer;
class SyncVarBase;
class SyncObject;

enum class SyncMode : uint8_t { Observers = 0, Owner = 1 };
enum class SyncDirection : uint8_t { ServerToClient = 0, ClientToServer = 1 };

class NetworkBehaviour : public Component {
 public:
  NetworkBehaviour();
  ~NetworkBehaviour() override;

  // Who receives this component's state: every observer, or the owner only.
  SyncMode syncMode = SyncMode::Observers;
  // State flows from the server to the clients; components that sample on the owning client send
  // it up by commands of their own.
  SyncDirection syncDirection = SyncDirection::ServerToClient;
  // Least time in seconds between two deltas of this component.
  float syncInterval = 0;

  NetworkIdentity* netIdentity() const;
  uint32_t netId() const;
  bool isServer() const;
  bool isClient() const;
  bool isLocalPlayer() const;
  bool isOwned() const;
  RemoteClient* connectionToClient() const;
  ConnectionToServer* connectionToServer() const;
  uint8_t ComponentIndex() const { return componentIndex_; }

  // Life-cycle of the networked object, called by the layer.
  virtual void OnStartServer() {}
  virtual void OnStopServer() {}
  virtual void OnStartClient() {}
  virtual void OnStopClient() {}
  virtual void OnStartLocalPlayer() {}
  virtual void OnStopLocalPlayer() {}
  virtual void OnStartAuthority() {}
  virtual void OnStopAuthority() {}

  // State. The defaults write and read the variables and collections as described above; a
  // component with a hand-made state overrides both and marks itself with SetSyncVarDirtyBit.
  virtual void OnSerialize(NetworkWriter& writer, bool initialState);
  virtual void OnDeserialize(NetworkReader& reader, bool initialState);
  // After a synchronised collection of this component changed, on either side and by any
  // operation (its revision moved), so that what follows its content need not look each frame.
  virtual void OnSyncObjectChanged() {}

  uint64_t syncVarDirtyBits() const { return syncVarDirtyBits_; }
  uint64_t syncObjectDirtyBits() const { return syncObjectDirtyBits_; }
  void SetSyncVarDirtyBit(uint64_t bits) {
    syncVarDirtyBits_ |= bits;
    NoteStateDirty();
  }
  // A variable or collection changed since the last delta, due or not.
  bool HasDirtyBits() const { return (syncVarDirtyBits_ | syncObjectDirtyBits_) != 0; }
  // Dirty, and the sync interval has passed since the last delta.
  bool IsDirty(double now) const;
  void ClearAllDirtyBits(double now);

  // ---- remote calls ----
  // Command (client to server). `functionHash` is the 32-bit hash of `signature` (a constant of the
  // sender); its low 16 bits travel.
  void SendCommandInternal(std::string_view signature, uint32_t functionHash, NetworkWriter& payload, int channel,
                           bool requiresAuthority = true);
  // Broadcast call to every ready observer; the owner only with includeOwner.
  void SendRPCInternal(std::string_view signature, uint32_t functionHash, NetworkWriter& payload, int channel,
                       bool includeOwner);
  // Targeted call to one client; null means the owner.
  void SendTargetRPCInternal(RemoteClient* connection, std::string_view signature, uint32_t functionHash,
                             NetworkWriter& payload, int channel);

  // The same with the arguments written in order by their wire forms.
  template <class... A>
  void SendCommand(std::string_view signature, uint32_t functionHash, int channel, bool requiresAuthority,
                   const A&... args) {
    PooledNetworkWriter w;
    (w->Write(args), ...);
    SendCommandInternal(signature, functionHash, *w, channel, requiresAuthority);
  }
  template <class... A>
  void SendRpc(std::string_view signature, uint32_t functionHash, int channel, bool includeOwner, const A&... args) {
    PooledNetworkWriter w;
    (w->Write(args), ...);
    SendRPCInternal(signature, functionHash, *w, channel, includeOwner);
  }
  template <class... A>
  void SendTargetRpc(RemoteClient* connection, std::string_view signature, uint32_t functionHash, int channel,
                     const A&... args) {
    PooledNetworkWriter w;
    (w->Write(args), ...);
    SendTargetRPCInternal(connection, signature, functionHash, *w, channel);
  }

  // ---- the layer's bookkeeping ----
  void SetNetworkIdentity(NetworkIdentity* identity, uint8_t index) {
    identity_ = identity;
    componentIndex_ = index;
  }
  // The identity's roles, which it tells its components whenever they change: many components ask
  // at the top of every frame's call, and the identity is one more object to wait for in a crowd.
  void SetRoles(bool server, bool client) {
    server_ = server;
    client_ = client;
  }
  std::size_t SyncVarCount() const { return syncVars_.size(); }
  std::size_t SyncObjectCount() const { return syncObjects_.size(); }
  void ResetSyncObjects();

 protected:
  void SerializeSyncVars(NetworkWriter& writer, bool initialState);
  void DeserializeSyncVars(NetworkReader& reader, bool initialState);
  void SerializeSyncObjects(NetworkWriter& writer, bool initialState);
  void DeserializeSyncObjects(NetworkReader& reader, bool initialState);

 private:
  template <class M>
  M CallMessage(uint32_t functionHash, const NetworkWriter& payload) const {
    M m;
    m.netId = netId();
    m.componentIndex = componentIndex_;
    m.functionHash = LowBits16(functionHash);
    m.payload = payload.ToSpan();
    return m;
  }
  friend class SyncVarBase;
  friend class SyncObject;
  void SetSyncObjectDirtyBit(uint64_t bits) {
    syncObjectDirtyBits_ |= bits;
    NoteStateDirty();
  }
  // Tells the identity that a part of its state may be due, so that the frame's broadcast reads
  // only the objects that changed.
  void NoteStateDirty();
  int RegisterSyncVar(SyncVarBase* v);
  int RegisterSyncObject(SyncObject* o);

  NetworkIdentity* identity_ = nullptr;
  uint8_t componentIndex_ = 0;
  bool server_ = false, client_ = false;  // as told by identity_
  std::vector<SyncVarBase*> syncVars_;
  std::vector<SyncObject*> syncObjects_;
  uint64_t syncVarDirtyBits_ = 0;
  uint64_t syncObjectDirtyBits_ = 0;
  double lastSyncTime_ = -1e300;
};

}  // namespace platform
