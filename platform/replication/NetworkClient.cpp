/*
 * Keeps the client end of a connection in one state object per engine context, and S() fetches it
 * for the functions here. Connect hooks the transport's callbacks; its events then arrive while
 * NetworkEarlyUpdate runs the transport, or at once from a call such as ClientDisconnect. Data
 * goes through the handler table to functions such as OnSpawn, OnEntityState and OnRpc, which work
 * on the map of spawned copies by net id. NetworkLateUpdate sends pings and flushes what was
 * queued during the frame. Every way of losing the link ends in HandleDisconnected, and what
 * cannot be freed inside a transport callback waits for the end of NetworkEarlyUpdate.
 */
#include "platform/replication/NetworkClient.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/transport/Transport.h"

namespace platform {
namespace {

enum class ConnectState { None, Connecting, Connected, Disconnecting };

// Either half may be empty: without spawn the registered template builds the object, without
// unspawn the object is destroyed.
struct SpawnHandlers {
  SpawnHandlerDelegate spawn;
  UnSpawnDelegate unspawn;
};

struct ClientState {
  ConnectState connectState = ConnectState::None;
  std::shared_ptr<Transport> transport;
  std::unique_ptr<ConnectionToServer> connection;
  MessageHandlers handlers{"Client"};
  bool ready = false;
  Ref<NetworkIdentity> localPlayer;
  // Ordered by net id, so walks over the copies go from the lowest id up. A ref can give null,
  // which is why the walks test each one.
  std::map<uint32_t, Ref<NetworkIdentity>> spawned;
  std::unordered_map<uint32_t, SpawnFactory> prefabs;
  std::unordered_map<uint32_t, SpawnHandlers> spawnHandlers;
  NetworkClient::SpawnFilter spawnFilter;
  // Net ids the filter refused. An id leaves the set on a destroy or hide message, or with the
  // whole set on disconnect.
  std::unordered_set<uint32_t> declined;
  // Seconds to add to the local clock to get the server's clock; it means nothing until hasOffset
  // is set by the first usable pong.
  double offset = 0;
  bool hasOffset = false;
  std::function<void()> onConnected;
  std::function<void()> onDisconnected;
  std::function<void(const std::string&)> onError;
  // The transport is raising events: letting it go waits until it returns.
  bool inEarlyUpdate = false;
  // Set by a Shutdown from inside a transport event; NetworkEarlyUpdate then calls Release once
  // the transport has returned.
  bool releasePending = false;
  // A connection let go while its batch may still be read.
  std::vector<std::unique_ptr<ConnectionToServer>> retired;

  // The callbacks are emptied before the pointer is dropped, since another holder of the shared
  // pointer may keep the transport alive and it must not call in here any more.
  void Release() {
    releasePending = false;
    DetachTransport();
    transport.reset();
  }
  void DetachTransport() {
    if (!transport) return;
    transport->OnClientConnected = nullptr;
    transport->OnClientDataReceived = nullptr;
    transport->OnClientError = nullptr;
    transport->OnClientDisconnected = nullptr;
  }
  // Detaches first, so that a disconnect event raised by ClientDisconnect cannot reach a state
  // that is being destroyed.
  ~ClientState() {
    if (transport) {
      DetachTransport();
      if (connectState != ConnectState::None) transport->ClientDisconnect();
    }
  }
};

const ContextLocal<ClientState> state;
ClientState& S() { return state.Get(); }

void ApplyTransform(GameObject* object, const SpawnMessage& m) {
  Transform& t = object->transform();
  t.SetLocalPosition(m.position);
  t.localRotation = m.rotation;
  t.SetLocalScale(m.scale);
}

// Makes the local copy of a server object in a fixed order: object, component list, transform,
// roles, map entry, state, start hooks. The checks up to the component list return before the copy
// enters the map, so a refused spawn leaves no entry behind.
void OnSpawn(const SpawnMessage& m) {
  auto& s = S();
  if (m.netId == 0) throw WireReadError("a spawn message with the net id 0");
  // A second spawn for a known net id refreshes the copy in place: transform and full state are
  // applied, but no object is made and no start hook runs again.
  if (NetworkIdentity* existing = NetworkClient::FindSpawned(m.netId)) {
    ApplyTransform(&existing->gameObject(), m);
    NetworkReader payload(m.payload);
    if (!m.payload.empty()) existing->DeserializeState(payload, true);
    return;
  }
  // A refused id stays refused without asking the filter again, even if the filter was replaced in
  // the meantime.
  if (s.declined.count(m.netId)) return;
  if (s.spawnFilter && !s.spawnFilter(m.assetId, m.isOwner)) {
    s.declined.insert(m.netId);
    return;
  }
  GameObject* object = nullptr;
  // A handler entry with an empty spawn function falls through to the template. A spawn function
  // that returns null does not: that ends the spawn.
  if (auto h = s.spawnHandlers.find(m.assetId); h != s.spawnHandlers.end() && h->second.spawn) {
    object = h->second.spawn(m);
    if (!object) {
      Debug::LogError("[Client] the spawn handler of asset id " + std::to_string(m.assetId) +
                      " returned no object for net id " + std::to_string(m.netId));
      return;
    }
  } else if (auto p = s.prefabs.find(m.assetId); p != s.prefabs.end() && p->second) {
    object = p->second();
  }
  if (!object) {
    Debug::LogError("[Client] no spawn handler or template for asset id " + std::to_string(m.assetId) + " (net id " +
                    std::to_string(m.netId) + "): not spawned");
    return;
  }
  NetworkIdentity* identity = object->GetComponent<NetworkIdentity>();
  if (!identity) {
    Debug::LogError("[Client] the object made for asset id " + std::to_string(m.assetId) +
                    " has no NetworkIdentity: destroyed");
    platform::Destroy(object);
    return;
  }
  // A spawn handler can hand back an object that is still in use under another net id. It is left
  // alone rather than destroyed, because the other entry still refers to it.
  if (identity->spawned()) {
    Debug::LogError("[Client] the object made for asset id " + std::to_string(m.assetId) +
                    " is spawned already: not spawned again");
    return;
  }
  // Throws when the object has more networked components than the state masks can hold. Building
  // the list here, before the copy is registered, lets the object simply be destroyed.
  try {
    identity->InitializeNetworkBehaviours();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Client] ") + e.what());
    platform::Destroy(object);
    return;
  }
  // RemoveCopy looks up the unspawn handler by this id, so it has to match the id the object was
  // made for.
  identity->assetId = m.assetId;
  identity->sceneId = m.sceneId;
  ApplyTransform(object, m);
  identity->SetClientSpawned(m.netId, m.isOwner, m.isLocalPlayer);
  // Entered before the state is read, so a reference to this same net id inside the state already
  // resolves through FindSpawned.
  s.spawned[m.netId] = identity;
  NetworkReader payload(m.payload);
  // Read before the start hooks, so OnStartClient already sees the server's values. An empty
  // payload means there is no state to read, not even a mask.
  if (!m.payload.empty()) identity->DeserializeState(payload, true);
  if (m.isLocalPlayer) {
    s.localPlayer = identity;
    if (s.connection) s.connection->SetIdentity(identity);
  }
  // Client first, then authority, then local player; RemoveCopy runs the matching stop hooks in
  // the reverse order.
  identity->InvokeStartClient();
  if (m.isOwner) identity->InvokeStartAuthority();
  if (m.isLocalPlayer) identity->InvokeStartLocalPlayer();
}

// Takes the copy out of the spawned set and hands it to its unspawn handler or destroys it.
void RemoveCopy(NetworkIdentity* identity) {
  auto& s = S();
  const uint32_t netId = identity->netId();
  if (identity->isLocalPlayer()) identity->InvokeStopLocalPlayer();
  if (identity->isOwned()) identity->InvokeStopAuthority();
  identity->InvokeStopClient();
  // Leaves the map only after the stop hooks, so game code in them can still find the copy by its
  // net id.
  s.spawned.erase(netId);
  if (s.localPlayer.get() == identity) {
    s.localPlayer = nullptr;
    if (s.connection) s.connection->SetIdentity(nullptr);
  }
  GameObject* object = &identity->gameObject();
  auto h = s.spawnHandlers.find(identity->assetId);
  // Keeps NetworkIdentity::OnDestroy from reporting this copy back to OnIdentityDestroyed.
  // SetClientSpawned clears the flag again when a pooled object is reused.
  identity->destroyCalled = true;
  if (h != s.spawnHandlers.end() && h->second.unspawn) {
    // The object lives on, so net id, roles, ownership and sync objects are wiped before the
    // handler gets it; otherwise the next spawn would see it as spawned already and refuse it.
    identity->ResetState();
    for (NetworkBehaviour* b : identity->NetworkBehaviours()) b->ResetSyncObjects();
    h->second.unspawn(object);
  } else {
    platform::Destroy(object);
  }
}

// A message for a spawn the filter refused: dropped.
bool Declined(uint32_t netId) { return S().declined.count(netId) > 0; }

// Serves both destroy and hide messages, which have the same effect here; what only words the log
// line.
void OnDestroyMessage(uint32_t netId, const char* what) {
  // The refused object is gone on the server's side, so its id is forgotten and a later spawn with
  // the same id asks the filter afresh.
  if (S().declined.erase(netId)) return;
  NetworkIdentity* identity = NetworkClient::FindSpawned(netId);
  if (!identity) {
    Debug::LogWarning(std::string("[Client] ") + what + " for the unknown net id " + std::to_string(netId) +
                      ": ignored");
    return;
  }
  RemoveCopy(identity);
}

// Applies a delta: only the components named in the payload's mask are read. A state for a refused
// id is dropped silently, for an unknown id with a warning.
void OnEntityState(const EntityStateMessage& m) {
  NetworkIdentity* identity = NetworkClient::FindSpawned(m.netId);
  if (!identity) {
    if (Declined(m.netId)) return;
    Debug::LogWarning("[Client] state for the unknown net id " + std::to_string(m.netId) + ": ignored");
    return;
  }
  NetworkReader payload(m.payload);
  identity->DeserializeState(payload, false);
}

void OnRpc(const RpcMessage& m) {
  NetworkIdentity* identity = NetworkClient::FindSpawned(m.netId);
  if (!identity) {
    if (Declined(m.netId)) return;
    Debug::LogWarning("[Client] a call for the unknown net id " + std::to_string(m.netId) + ": ignored");
    return;
  }
  const RemoteCallEntry* entry = RemoteProcedureCalls::Find(m.functionHash);
  // The function hash comes from the wire. A hash registered as a Command is handled like an
  // unknown one, so the server cannot run a command's code on the client.
  if (!entry || entry->type == RemoteCallType::Command) {
    Debug::LogWarning("[Client] the unknown call id " + std::to_string(m.functionHash) + ": ignored");
    return;
  }
  const auto& behaviours = identity->NetworkBehaviours();
  // The index comes from the wire too: with 3 components, 0 to 2 are valid and 3 is ignored with a
  // warning.
  if (m.componentIndex >= behaviours.size()) {
    Debug::LogWarning("[Client] " + entry->methodName + " for component " + std::to_string(m.componentIndex) +
                      " of net id " + std::to_string(m.netId) + ", which has " + std::to_string(behaviours.size()) +
                      ": ignored");
    return;
  }
  NetworkReader payload(m.payload);
  entry->invoke(*behaviours[m.componentIndex], payload, nullptr);
}

void OnChangeOwner(const ChangeOwnerMessage& m) {
  auto& s = S();
  NetworkIdentity* identity = NetworkClient::FindSpawned(m.netId);
  if (!identity) {
    if (Declined(m.netId)) return;
    Debug::LogWarning("[Client] an owner change for the unknown net id " + std::to_string(m.netId) + ": ignored");
    return;
  }
  // Both flags are read before SetOwnership overwrites them. The hooks run on a change only, so a
  // repeated message with the same flags triggers none.
  const bool wasOwned = identity->isOwned();
  const bool wasLocal = identity->isLocalPlayer();
  identity->SetOwnership(m.isOwner, m.isLocalPlayer);
  if (m.isLocalPlayer && !wasLocal) {
    s.localPlayer = identity;
    if (s.connection) s.connection->SetIdentity(identity);
  }
  if (m.isOwner && !wasOwned) identity->InvokeStartAuthority();
  if (!m.isOwner && wasOwned) identity->InvokeStopAuthority();
  if (m.isLocalPlayer && !wasLocal) identity->InvokeStartLocalPlayer();
}

// Turns an answered ping into a round-trip sample and a clock offset. Example: sent at local 10.0,
// back at 10.2 with remote time 50.0; if rtt() is 0.2, the offset is 50.0 + 0.1 - 10.2 = 39.9, and
// local 10.2 maps to 50.1 on the server.
void OnPong(const NetworkPongMessage& m) {
  auto& s = S();
  if (!s.connection) return;
  const double now = NetworkTime::localTime();
  const double sample = now - m.localTime;
  s.connection->AddRttSample(sample);
  const double offset = m.remoteTime + s.connection->rtt() / 2 - now;
  // The remote time comes from the wire. One infinite or NaN value blended into the average would
  // stay in it for the rest of the connection.
  if (!std::isfinite(offset)) return;
  // The first sample is taken whole; averaging it with the initial 0 would leave the clock far off
  // for many pings.
  if (!s.hasOffset) {
    s.offset = offset;
    s.hasOffset = true;
  } else {
    // Exponential average: a window of 9 would give 2 / 10 = 0.2, so an offset of 10 and a sample
    // of 11 make 10.2.
    constexpr double kAlpha = 2.0 / (NetworkTime::kPingWindowSize + 1);
    s.offset += kAlpha * (offset - s.offset);
  }
}

// Runs on each Connect, because Shutdown empties the handler table. Ping and pong pass false and
// so work before authentication; the others require it.
void RegisterDefaultHandlers() {
  NetworkClient::RegisterHandler<SpawnMessage>(&OnSpawn);
  NetworkClient::RegisterHandler<ObjectDestroyMessage>(
      [](const ObjectDestroyMessage& m) { OnDestroyMessage(m.netId, "a destroy"); });
  NetworkClient::RegisterHandler<ObjectHideMessage>(
      [](const ObjectHideMessage& m) { OnDestroyMessage(m.netId, "a hide"); });
  NetworkClient::RegisterHandler<EntityStateMessage>(&OnEntityState);
  NetworkClient::RegisterHandler<RpcMessage>(&OnRpc);
  NetworkClient::RegisterHandler<ChangeOwnerMessage>(&OnChangeOwner);
  // Clears the client's flag and the connection's together; Ready() sends its message again only
  // once the first is false.
  NetworkClient::RegisterHandler<NotReadyMessage>([](const NotReadyMessage&) {
    auto& s = S();
    s.ready = false;
    if (s.connection) s.connection->isReady = false;
  });
  NetworkClient::RegisterHandler<NetworkPingMessage>(
      [](const NetworkPingMessage& m) {
        // Echoes the sender's own time back, so the sender can measure the round trip on its own
        // clock alone.
        if (auto* c = S().connection.get()) c->Send(NetworkPongMessage{m.localTime, NetworkTime::localTime()});
      },
      false);
  NetworkClient::RegisterHandler<NetworkPongMessage>(&OnPong, false);
}

void DestroyAllCopies() {
  auto& s = S();
  // Collected first, because RemoveCopy erases from the spawned map and would invalidate an
  // iterator walking it.
  std::vector<NetworkIdentity*> copies;
  for (auto& [netId, ref] : s.spawned)
    if (NetworkIdentity* identity = ref.get()) copies.push_back(identity);
  for (NetworkIdentity* identity : copies) RemoveCopy(identity);
  // Drops the entries whose ref gave null and which were therefore not collected above.
  s.spawned.clear();
  s.declined.clear();
  s.localPlayer = nullptr;
}

// The link is gone: tell the game, then forget the connection and the copies.
void HandleDisconnected() {
  auto& s = S();
  if (s.connectState == ConnectState::None) return;
  // Set before any game code runs, so a nested call, for instance a Shutdown from the disconnect
  // handler, returns at the check above and the event is raised once.
  s.connectState = ConnectState::None;
  s.ready = false;
  // An exception from the game's handler is logged and swallowed, since the cleanup below must
  // still run. The handler can still reach the copies and the connection.
  try {
    if (s.onDisconnected) s.onDisconnected();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  DestroyAllCopies();
  // During the transport's update this may be running inside a handler for a batch of this very
  // connection, so it is parked in retired and freed after the transport returns.
  if (s.inEarlyUpdate)
    s.retired.push_back(std::move(s.connection));
  else
    s.connection.reset();
  // The next server has another clock, so its first pong must set the offset afresh instead of
  // being averaged into the old one.
  s.hasOffset = false;
  s.offset = 0;
}

void OnTransportConnected() {
  auto& s = S();
  // Ignores a connect that arrives after Disconnect has already moved the state on.
  if (s.connectState != ConnectState::Connecting) return;
  s.connectState = ConnectState::Connected;
  s.connection = std::make_unique<ConnectionToServer>(s.transport.get());
  s.connection->NoteReceived(NetworkTime::localTime(), 0);
  if (s.onConnected)
    s.onConnected();
  else
    s.connection->isAuthenticated = true;
}

void OnTransportData(std::span<const uint8_t> data, int channel) {
  auto& s = S();
  // Once the connection is closing, data that still arrives is dropped and no handler runs for it.
  if (!s.connection || s.connection->isClosing()) return;
  s.handlers.HandleBatch(*s.connection, data, channel, NetworkTime::localTime());
}

void OnTransportError(const std::string& reason) {
  auto& s = S();
  Debug::LogWarning("[Client] transport error: " + reason);
  if (s.onError) s.onError(reason);
}

}  // namespace

// False while disconnecting, although the transport may still be closing; Connect is accepted in
// that state.
bool NetworkClient::active() {
  auto st = S().connectState;
  return st == ConnectState::Connecting || st == ConnectState::Connected;
}
bool NetworkClient::isConnecting() { return S().connectState == ConnectState::Connecting; }
bool NetworkClient::isConnected() { return S().connectState == ConnectState::Connected; }
ConnectionToServer* NetworkClient::connection() { return S().connection.get(); }
bool NetworkClient::ready() { return S().ready; }
NetworkIdentity* NetworkClient::localPlayer() { return S().localPlayer.get(); }
Transport* NetworkClient::transport() { return S().transport.get(); }
double NetworkClient::timeOffset() { return S().offset; }
// Gives 0 without a connection, so 0 does not prove a fast link.
double NetworkClient::rtt() {
  auto* c = S().connection.get();
  return c ? c->rtt() : 0.0;
}

// These three hand out the stored function itself, to be assigned by the caller. Neither a
// disconnect nor Shutdown clears them.
std::function<void()>& NetworkClient::OnConnectedEvent() { return S().onConnected; }
std::function<void()>& NetworkClient::OnDisconnectedEvent() { return S().onDisconnected; }
std::function<void(const std::string&)>& NetworkClient::OnErrorEvent() { return S().onError; }

void NetworkClient::Connect(std::shared_ptr<Transport> transport, const std::string& address, uint16_t port) {
  auto& s = S();
  if (s.connectState == ConnectState::Connecting || s.connectState == ConnectState::Connected) {
    Debug::LogWarning("[Client] already connecting or connected");
    return;
  }
  if (!transport) {
    Debug::LogError("[Client] no transport to connect with");
    return;
  }
  // The transport of an earlier attempt may still be held here; its late events must not reach the
  // new connection's state.
  s.DetachTransport();
  // A Shutdown followed by a Connect within the same transport update would otherwise have the new
  // transport released at the end of that update.
  s.releasePending = false;
  s.transport = std::move(transport);
  // The callbacks enter the context that was current at Connect, so S() finds this client's state
  // whichever context the transport is updated from. The raw pointer needs the engine to outlive
  // the hooked callbacks.
  Engine* engine = &Engine::Current();
  s.transport->OnClientConnected = [engine] {
    EngineScope scope(*engine);
    OnTransportConnected();
  };
  s.transport->OnClientDataReceived = [engine](std::span<const uint8_t> data, int channel) {
    EngineScope scope(*engine);
    OnTransportData(data, channel);
  };
  s.transport->OnClientError = [engine](const std::string& reason) {
    EngineScope scope(*engine);
    OnTransportError(reason);
  };
  s.transport->OnClientDisconnected = [engine] {
    EngineScope scope(*engine);
    HandleDisconnected();
  };
  // Handlers registered before the connect (the authenticator's) stay.
  RegisterDefaultHandlers();
  // Set before ClientConnect, because a transport may report the connect from inside that call and
  // OnTransportConnected accepts it only while connecting.
  s.connectState = ConnectState::Connecting;
  s.ready = false;
  s.transport->ClientConnect(address, port);
}

void NetworkClient::Disconnect() {
  auto& s = S();
  if (s.connectState == ConnectState::None) return;
  // The state changes before the close is asked for: if the transport reports the disconnect at
  // once, HandleDisconnected sets None and nothing overwrites it. Before the link is up there is
  // no connection object, and the transport is told directly.
  if (s.connection) {
    s.connectState = ConnectState::Disconnecting;
    s.connection->Disconnect();
  } else if (s.transport) {
    s.connectState = ConnectState::Disconnecting;
    s.transport->ClientDisconnect();
  }
}

void NetworkClient::Shutdown() {
  auto& s = S();
  if (s.connection && !s.connection->isClosing())
    s.connection->Disconnect();
  else if (s.transport && s.connectState != ConnectState::None)
    s.transport->ClientDisconnect();
  // Does nothing if the close above already made the transport report the disconnect; otherwise
  // the cleanup happens here without waiting for that report.
  HandleDisconnected();
  s.handlers.Clear();
  // Release empties the transport's callbacks, one of which may be running right now, so inside a
  // transport update it is put off.
  if (s.inEarlyUpdate)
    s.releasePending = true;
  else
    s.Release();
}

void NetworkClient::SetHandler(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication) {
  S().handlers.Set(id, std::move(name), std::move(handler), requireAuthentication);
}

void NetworkClient::RemoveHandler(uint16_t id) { S().handlers.Remove(id); }

void NetworkClient::ReportSendWithoutConnection(std::string_view messageName) {
  Debug::LogError("[Client] " + std::string(messageName) + " not sent: there is no connection to a server");
}

// Can be called repeatedly: once ready it returns true without a second message. The flag drops on
// a NotReadyMessage, a new Connect or a disconnect.
bool NetworkClient::Ready() {
  auto& s = S();
  if (!s.connection) {
    Debug::LogError("[Client] Ready without a connection to a server");
    return false;
  }
  if (s.ready) return true;
  s.ready = true;
  s.connection->isReady = true;
  s.connection->Send(ReadyMessage{});
  return true;
}

// Needs a connection, then Ready(), then no player yet. True means only that the request was
// queued; the player arrives later as a spawn or an owner change.
bool NetworkClient::AddPlayer() {
  auto& s = S();
  if (!s.connection) {
    Debug::LogError("[Client] AddPlayer without a connection to a server");
    return false;
  }
  if (!s.ready) {
    Debug::LogError("[Client] AddPlayer before the client is ready");
    return false;
  }
  if (s.localPlayer) {
    Debug::LogWarning("[Client] AddPlayer: this client has a player already");
    return false;
  }
  s.connection->Send(AddPlayerMessage{});
  return true;
}

// Registering an id again replaces its factory. Id 0 is refused here and for spawn handlers.
void NetworkClient::RegisterPrefab(uint32_t assetId, SpawnFactory factory) {
  if (assetId == 0) {
    Debug::LogError("[Client] RegisterPrefab with the asset id 0");
    return;
  }
  S().prefabs[assetId] = std::move(factory);
}

void NetworkClient::RegisterSpawnHandler(uint32_t assetId, SpawnHandlerDelegate spawn, UnSpawnDelegate unspawn) {
  if (assetId == 0) {
    Debug::LogError("[Client] RegisterSpawnHandler with the asset id 0");
    return;
  }
  S().spawnHandlers[assetId] = SpawnHandlers{std::move(spawn), std::move(unspawn)};
}

void NetworkClient::UnregisterSpawnHandler(uint32_t assetId) { S().spawnHandlers.erase(assetId); }

// Templates and spawn handlers outlast a disconnect and Shutdown; this call is what empties both.
void NetworkClient::ClearSpawners() {
  S().prefabs.clear();
  S().spawnHandlers.clear();
}

// Judges later spawns only: existing copies stay, and ids already refused stay refused.
void NetworkClient::SetSpawnFilter(SpawnFilter keep) { S().spawnFilter = std::move(keep); }

std::size_t NetworkClient::DeclinedCount() { return S().declined.size(); }

// Null both for an unknown id and for an entry whose ref gives null, so callers need a single
// check.
NetworkIdentity* NetworkClient::FindSpawned(uint32_t netId) {
  auto& s = S();
  auto it = s.spawned.find(netId);
  return it == s.spawned.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkClient::SpawnedObjects() {
  std::vector<NetworkIdentity*> out;
  for (auto& [netId, ref] : S().spawned)
    if (NetworkIdentity* identity = ref.get()) out.push_back(identity);
  return out;
}

// Counts map entries, including any whose ref gives null, so it can exceed the size of
// SpawnedObjects().
std::size_t NetworkClient::SpawnedCount() { return S().spawned.size(); }

void NetworkClient::NetworkEarlyUpdate() {
  auto& s = S();
  if (!s.transport) return;
  // An own reference keeps the transport alive through its update, even if an event handler
  // connects with another one and replaces s.transport.
  auto transport = s.transport;
  s.inEarlyUpdate = true;
  transport->ClientEarlyUpdate();
  s.inEarlyUpdate = false;
  // The transport has returned, so no batch is being read any more and the parked connections can
  // go.
  s.retired.clear();
  if (s.releasePending) s.Release();
}

void NetworkClient::NetworkLateUpdate() {
  auto& s = S();
  if (s.connection && s.connectState == ConnectState::Connected && !s.connection->isClosing()) {
    const double now = NetworkTime::localTime();
    if (now - s.connection->lastPingTime >= NetworkTime::kPingInterval) {
      // Noted before the flush below, so the ping leaves in this same frame and the time it
      // carries is close to the real send time.
      s.connection->lastPingTime = now;
      s.connection->Send(NetworkPingMessage{now});
    }
    s.connection->FlushBatches();
  }
  // Runs without a connection too, so the transport also gets its update while still connecting or
  // closing.
  if (s.transport) s.transport->ClientLateUpdate();
}

// Reached from NetworkIdentity::OnDestroy when something other than RemoveCopy destroyed the
// object. The object is already going, so only the bookkeeping and the stop-client hook are left
// to do.
void NetworkClient::OnIdentityDestroyed(NetworkIdentity* identity) {
  auto& s = S();
  auto it = s.spawned.find(identity->netId());
  // The id may belong to another object by now; only this identity's own entry may be erased.
  if (it == s.spawned.end() || it->second.get() != identity) return;
  s.spawned.erase(it);
  if (s.localPlayer.get() == identity) {
    s.localPlayer = nullptr;
    if (s.connection) s.connection->SetIdentity(nullptr);
  }
  identity->InvokeStopClient();
}

}  // namespace platform
