#pragma once
// A networked object: the component that gives a scene object its network id, its template's asset
// id, its owner and its observers, and that carries the state of its networked components
// (NetworkBehaviour, in component order: the object's own, then its children's).
//
// State on the wire (spawn and delta payloads): a u64 mask of the components included, then for each
// one, in index order, a var-uint length and that component's OnSerialize bytes. A component must
// read exactly its own bytes.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/replication/ObserverList.h"
#include "platform/replication/ReplicationForward.h"
#include "platform/replication/WireCodec.h"

namespace platform {

class ConnectionToServer;

enum class Visibility : uint8_t {
  Default,      // the interest management decides
  ForceHidden,  // only the owner observes it
  ForceShown,   // every ready connection observes it
};

class NetworkIdentity : public Component {
 public:
  // Components carried per object: the state mask is 64 bits wide.
  static constexpr std::size_t kMaxNetworkBehaviours = 64;

  uint32_t netId() const { return netId_; }
  // The template this object was made from; the client's spawn handlers are keyed by it.
  uint32_t assetId = 0;
  uint64_t sceneId = 0;
  Visibility visibility = Visibility::Default;

  bool isServer() const { return isServer_; }
  bool isClient() const { return isClient_; }
  bool isLocalPlayer() const { return isLocalPlayer_; }
  // On a client: this client owns the object. On the server: it has an owner connection.
  bool isOwned() const { return isOwned_; }
  bool spawned() const { return netId_ != 0; }

  // Server: the owner's connection, or null.
  RemoteClient* connectionToClient() const { return connectionToClient_; }
  // Client: the connection the object came over.
  ConnectionToServer* connectionToServer() const;
  // Server: the connections that observe this object, by connection id.
  const ObserverList& observers() const { return observers_; }
  // Server: false once a delta left no component of the object dirty, until one of them changes.
  // The frame's broadcast passes over such an object without reading its components, which lie
  // all over memory: in a crowd, most objects change in few frames.
  bool StateMaybeDirty() const { return stateMaybeDirty_; }
  void NoteStateDirty() { stateMaybeDirty_ = true; }

  const std::vector<NetworkBehaviour*>& NetworkBehaviours();

  // A component of this object (null for none), found once and kept while the object's components
  // stay as they were: for code that asks on every rebuild of the observers.
  template <class T>
  T* CachedComponent() {
    return static_cast<T*>(
        FindCached(typeid(T), [](const auto& go) -> void* { return go.template GetComponent<T>(); }));
  }

  // Server: gives the object an owner (who may then send commands that require authority).
  bool AssignClientAuthority(RemoteClient* connection);
  void RemoveClientAuthority();

  // ---- the layer's bookkeeping (not for game code) ----
  void InitializeNetworkBehaviours();
  // Serialises the components for the owner and for the other observers. `initial` writes every
  // component; otherwise only the dirty ones that are due, whose dirty state is then cleared.
  // Answers the component masks written (nothing is written when the owner's mask is 0).
  struct StateMasks {
    uint64_t owner = 0;
    uint64_t observers = 0;
  };
  StateMasks SerializeState(bool initial, NetworkWriter& ownerWriter, NetworkWriter& observersWriter);
  void DeserializeState(NetworkReader& reader, bool initial);
  void ClearAllComponentsDirtyBits();
  void AddObserver(RemoteClient* connection);
  void RemoveObserver(RemoteClient* connection);
  // The whole list at once: `wanted` (by connection id, one entry each) becomes the observers, and
  // `leaving` and `coming` (what differs between the two) have their own lists changed.
  void ReplaceObservers(std::vector<ObserverEntry>&& wanted, std::span<RemoteClient* const> leaving,
                        std::span<RemoteClient* const> coming);
  void ClearObservers();
  void SetServerSpawned(uint32_t netId, RemoteClient* owner);
  void SetClientSpawned(uint32_t netId, bool isOwned, bool isLocalPlayer);
  void SetOwnership(bool isOwned, bool isLocalPlayer);
  void SetConnectionToClient(RemoteClient* connection) { connectionToClient_ = connection; }
  // Back to the unspawned state (for reuse from a pool); the components keep their values.
  void ResetState();
  void InvokeStartServer();
  void InvokeStopServer();
  void InvokeStartClient();
  void InvokeStopClient();
  void InvokeStartAuthority();
  void InvokeStopAuthority();
  void InvokeStartLocalPlayer();
  void InvokeStopLocalPlayer();
  bool clientStarted = false;
  bool destroyCalled = false;

 protected:
  void OnDestroy() override;

 private:
  // Tells the components the roles below once they change.
  void TellRoles();
  uint32_t netId_ = 0;
  bool isServer_ = false;
  bool isClient_ = false;
  bool isLocalPlayer_ = false;
  bool isOwned_ = false;
  bool behavioursInitialized_ = false;
  bool stateMaybeDirty_ = true;  // a component may have changed before it was told of this object
  RemoteClient* connectionToClient_ = nullptr;
  ObserverList observers_;
  std::vector<NetworkBehaviour*> behaviours_;

  struct FoundComponent {
    const std::type_info* type = nullptr;
    void* component = nullptr;
  };
  void* FindCached(const std::type_info& type, void* (*find)(const GameObject&));
  // Kept in the object, since it is read on every rebuild of every object's observers; good while
  // the object's components stay as they were.
  static constexpr std::size_t kFoundKept = 4;
  std::array<FoundComponent, kFoundKept> found_{};
  std::size_t foundCount_ = 0;
  uint64_t foundVersion_ = ~uint64_t{0};
};

// A reference to a networked object travels as its net id (u32, 0 for none) and is looked up among
// the receiving side's spawned objects; an id that is not spawned there reads as null.
template <>
struct WireCodec<NetworkIdentity*> {
  static constexpr std::size_t kMinWireSize = 4;
  static void Write(NetworkWriter& w, NetworkIdentity* const& v) { w.WriteUInt(v ? v->netId() : 0); }
  static NetworkIdentity* Read(NetworkReader& r);
};

}  // namespace platform
