#include "platform/replication/NetworkServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <unordered_map>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParallelFor.h"
#include "platform/replication/InterestManagement.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkDiagnostics.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/UnreliableFanOut.h"
#include "platform/transport/Transport.h"

namespace platform {
namespace {

// Objects shown to connections that became ready, per frame: each costs a whole initial state, so a
// crowd made ready in one frame (a login burst) would fill that frame with the world times the crowd.
// What is past it goes in the next frames, oldest connection first.
constexpr int kInitialShowsPerFrame = 256;

// A ready connection whose world is still being shown to it.
struct PendingShow {
  int connectionId = 0;
  RemoteClient* connection = nullptr;  // checked against the table before each use
  std::vector<uint32_t> netIds;        // spawned when it became ready, in spawn order
  std::size_t next = 0;
};

// A message to every observer of an object, queued for the frame's end.
struct QueuedCall {
  NetworkIdentity* identity;
  uint32_t netId;
  uint32_t offset, size;
  bool skipOwner;
};
// One channel's messages of the frame, kept in one buffer.
struct FanOutQueue {
  explicit FanOutQueue(int channelToSendOn) : channel(channelToSendOn) {}
  int channel;
  std::vector<QueuedCall> calls;
  std::vector<uint8_t> bytes;
  FramedMessages framed;  // the same messages in the order they go out
  std::size_t largest = 0;

  void Queue(NetworkIdentity& identity, std::span<const uint8_t> message, bool skipOwner) {
    calls.push_back({&identity, identity.netId(), static_cast<uint32_t>(bytes.size()),
                     static_cast<uint32_t>(message.size()), skipOwner});
    bytes.insert(bytes.end(), message.begin(), message.end());
  }
  void Clear() {
    calls.clear();
    bytes.clear();
    framed.Clear();
    largest = 0;
  }
};

using FanOutQueues = std::array<FanOutQueue*, 2>;

// Where each object's messages lie in the frame's queues (each sorted by object), the objects in
// address order as a connection's list of what it observes is: a connection walks the two lists
// together. The addresses lie apart from the rest, a small array that stays in the cache of each
// thread that walks it; looked up by address, a crowd's thousands of objects were a cache miss for
// each of the hundreds a connection observes.
class QueuedRanges {
 public:
  struct Entry {
    std::array<uint32_t, 2> first{}, last{};
    // Read once here rather than for each observer: a message may leave the owner out.
    const RemoteClient* owner = nullptr;
  };

  void Build(const FanOutQueues& queues) {
    identities_.clear();
    entries_.clear();
    std::array<std::size_t, 2> at{};
    for (;;) {
      // The next object of either queue, the lower address first.
      const NetworkIdentity* next = nullptr;
      for (std::size_t q = 0; q < queues.size(); ++q) {
        const std::vector<QueuedCall>& calls = queues[q]->calls;
        if (at[q] < calls.size() && (!next || Before(calls[at[q]].identity, next))) next = calls[at[q]].identity;
      }
      if (!next) return;
      Entry& e = entries_.emplace_back();
      for (std::size_t q = 0; q < queues.size(); ++q) {
        const std::vector<QueuedCall>& calls = queues[q]->calls;
        e.first[q] = static_cast<uint32_t>(at[q]);
        while (at[q] < calls.size() && calls[at[q]].identity == next) ++at[q];
        e.last[q] = static_cast<uint32_t>(at[q]);
      }
      e.owner = next->connectionToClient();
      identities_.push_back(next);
    }
  }

  // Calls found(entry) for each of `observed` (strictly in address order) that has messages.
  template <class Observed, class Found>
  void ForEachOf(const Observed& observed, Found&& found) const {
    const std::size_t count = identities_.size();
    // A connection that observes many of them steps through them; one that observes few looks
    // each up.
    const bool step = observed.size() * 8 >= count;
    std::size_t at = 0;
    for (const NetworkIdentity* identity : observed) {
      if (step)
        while (at < count && Before(identities_[at], identity)) ++at;
      else
        at = static_cast<std::size_t>(std::lower_bound(identities_.begin() + static_cast<std::ptrdiff_t>(at),
                                                       identities_.end(), identity, Before) -
                                      identities_.begin());
      if (at == count) return;
      if (identities_[at] == identity) found(entries_[at]);
    }
  }

 private:
  // The order of ObservedList and of the sorted queues.
  static bool Before(const NetworkIdentity* a, const NetworkIdentity* b) {
    return std::less<const NetworkIdentity*>()(a, b);
  }

  std::vector<const NetworkIdentity*> identities_;
  std::vector<Entry> entries_;  // beside identities_
};

// The spawns and hides of a batch rebuild, held until every object of the batch has its observers:
// then each connection gets its own in the order of the objects, and the list of what it observes
// changes with them. A crowd's rebuild tells thousands of connections a few objects each; they take
// theirs on several threads, each writing only its own.
struct ShowQueue {
  struct Entry {
    RemoteClient* connection;
    NetworkIdentity* identity;
    uint32_t message;  // in `framed`
    bool show;         // a spawn; else a hide
  };
  bool active = false;
  FramedMessages framed;  // each message once, for every connection it goes to
  std::size_t largest = 0;
  std::vector<Entry> entries;

  template <class T>
  uint32_t Frame(const T& message) {
    PooledNetworkWriter writer;
    NetworkMessages::Pack(message, *writer);
    framed.Add(writer->ToSpan());
    const std::size_t at = framed.ends.size() - 1;
    largest = std::max(largest, framed.RecordSize(at));
    return static_cast<uint32_t>(at);
  }
  void Clear() {
    framed.Clear();
    largest = 0;
    entries.clear();
  }
  // The entries grouped by connection id, each connection's in the order queued. A rebuild of a
  // crowd queues thousands, over connection ids close together: counted into place, not sorted.
  void GroupByConnection() {
    if (entries.size() < 2) return;
    const auto idOf = [](const Entry& e) { return int64_t{e.connection->connectionId()}; };
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (const Entry& e : entries) {
      low = std::min(low, idOf(e));
      high = std::max(high, idOf(e));
    }
    const auto span = static_cast<uint64_t>(high - low) + 1;
    if (span > 4 * uint64_t{entries.size()} + 4096) {
      std::stable_sort(entries.begin(), entries.end(),
                       [&](const Entry& a, const Entry& b) { return idOf(a) < idOf(b); });
      return;
    }
    places.assign(span + 1, 0);
    for (const Entry& e : entries) ++places[static_cast<std::size_t>(idOf(e) - low) + 1];
    std::partial_sum(places.begin(), places.end(), places.begin());
    grouped.resize(entries.size());
    for (const Entry& e : entries) grouped[places[static_cast<std::size_t>(idOf(e) - low)]++] = e;
    entries.swap(grouped);
  }

 private:
  std::vector<uint32_t> places;
  std::vector<Entry> grouped;
};

struct ServerState {
  // The fan-out that may run on while the next frame begins (see FanOutQueuedCalls). First, so
  // that it outlives the connections, which wait for it before they change or go.
  HandedFanOut sending;
  bool active = false;
  std::shared_ptr<Transport> transport;
  uint16_t port = 0;
  int maxConnections = 1024;
  std::map<int, std::unique_ptr<RemoteClient>> connections;
  // Never reset, so a count taken before a shutdown cannot match one after it.
  uint64_t connectionChanges = 0;
  // The connections by id in one array, as of `connectionIndexAt` changes: observer rebuilds check
  // thousands of entries against it, and a frame asks for the connections several times, where a
  // walk of the map visits a node a connection.
  std::vector<ObserverEntry> connectionIndex;
  uint64_t connectionIndexAt = ~uint64_t{0};
  const std::vector<ObserverEntry>& ConnectionIndex() {
    if (connectionIndexAt != connectionChanges) {
      connectionIndex.clear();
      connectionIndex.reserve(connections.size());
      for (const auto& [id, c] : connections) connectionIndex.push_back({id, c.get()});
      connectionIndexAt = connectionChanges;
    }
    return connectionIndex;
  }
  MessageHandlers handlers{"Server"};
  std::map<uint32_t, Ref<NetworkIdentity>> spawned;
  // The same entries by hash: every command and every queued call looks its object up.
  std::unordered_map<uint32_t, std::map<uint32_t, Ref<NetworkIdentity>>::iterator> spawnedIndex;
  NetworkIdentity* FindSpawned(uint32_t netId) const {
    auto it = spawnedIndex.find(netId);
    return it == spawnedIndex.end() ? nullptr : it->second->second.get();
  }
  // The same entries once more, in one array as of `spawnedListAt` changes: every broadcast walks
  // them all, and a walk of the map visits a node an object.
  std::vector<Ref<NetworkIdentity>> spawnedList;
  std::vector<uint32_t> spawnedNetIds;  // of spawnedList, place by place
  uint64_t spawnedChanges = 0;
  uint64_t spawnedListAt = ~uint64_t{0};
  void AddSpawned(uint32_t netId, NetworkIdentity* identity) {
    spawnedIndex[netId] = spawned.insert_or_assign(netId, identity).first;
    ++spawnedChanges;
  }
  void EraseSpawned(uint32_t netId) {
    spawned.erase(netId);
    spawnedIndex.erase(netId);
    ++spawnedChanges;
  }
  void ClearSpawned() {
    spawned.clear();
    spawnedIndex.clear();
    ++spawnedChanges;
  }
  const std::vector<Ref<NetworkIdentity>>& SpawnedList() {
    if (spawnedListAt != spawnedChanges) {
      spawnedList.clear();
      spawnedList.reserve(spawned.size());
      spawnedNetIds.clear();
      spawnedNetIds.reserve(spawned.size());
      for (const auto& [netId, ref] : spawned) {
        spawnedList.push_back(ref);
        spawnedNetIds.push_back(netId);
      }
      spawnedListAt = spawnedChanges;
    }
    return spawnedList;
  }
  uint32_t nextNetId = 1;
  Ref<InterestManagement> interest;
  double sendInterval = 1.0 / 30;
  double lastBroadcast = -1e300;
  bool disconnectInactive = true;
  double inactiveTimeout = 60;
  int maxPendingAuthentication = 64;
  // Bytes each connection still authenticating has sent: a login under way has sent its messages.
  std::map<int, std::size_t> bytesBeforeLogin;
  double authenticationIdleTimeout = 10;
  std::function<void(RemoteClient*)> onConnected;
  std::function<void(RemoteClient*)> onDisconnected;
  std::function<void(RemoteClient*, const std::string&)> onError;
  // The transport is raising events: letting it go waits until it returns, and so does freeing a
  // connection whose batch may still be read.
  bool inEarlyUpdate = false;
  bool releasePending = false;
  std::vector<std::unique_ptr<RemoteClient>> retired;
  std::deque<PendingShow> pendingShows;
  // Messages to every observer of an object, written out at the end of the frame: the unreliable
  // calls (UnreliableFanOut) and the state deltas of the broadcast.
  FanOutQueue fanOut = FanOutQueue(Channels::Unreliable);
  FanOutQueue stateFanOut = FanOutQueue(Channels::Reliable);
  // The last frame's, being sent: with many connections the fan-out runs on while the next frame
  // begins (`sending`), and what it reads stays here, untouched, until it is finished.
  FanOutQueue sentFanOut = FanOutQueue(Channels::Unreliable);
  FanOutQueue sentStateFanOut = FanOutQueue(Channels::Reliable);
  QueuedRanges fanOutRanges;
  int showsLeft = kInitialShowsPerFrame;  // this frame's
  ShowQueue shows;

  void DetachTransport() {
    if (!transport) return;
    transport->OnServerConnected = nullptr;
    transport->OnServerDataReceived = nullptr;
    transport->OnServerError = nullptr;
    transport->OnServerDisconnected = nullptr;
  }
  void Release() {
    releasePending = false;
    DetachTransport();
    transport.reset();
  }

  // Waits for a fan-out still running; one that failed is logged.
  void FinishSending() { sending.Finish(); }

  ~ServerState() {
    FinishSending();
    if (transport) {
      DetachTransport();
      if (active) transport->ServerStop();
    }
  }
};

const ContextLocal<ServerState> state;
ServerState& S() { return state.Get(); }

// The spawn payloads of one object, made once for all its new observers.
struct SpawnPayloads {
  bool made = false;
  bool failed = false;
  PooledNetworkWriter owner;
  PooledNetworkWriter observers;
};

// False when the object's initial state cannot be written: it is shown to no one.
bool MakeSpawnPayloads(NetworkIdentity* identity, SpawnPayloads& payloads) {
  if (!payloads.made) {
    payloads.made = true;
    try {
      identity->SerializeState(true, *payloads.owner, *payloads.observers);
    } catch (const std::exception& e) {
      payloads.failed = true;
      Debug::LogError("[Server] the initial state of " + identity->gameObject().name() +
                      " cannot be written, so it is not shown: " + e.what());
    }
  }
  return !payloads.failed;
}

// What `connection` is told of the object: the payloads must be made.
SpawnMessage SpawnMessageFor(NetworkIdentity* identity, bool isOwner, bool isLocalPlayer, SpawnPayloads& payloads) {
  Transform& t = identity->transform();
  SpawnMessage message;
  message.netId = identity->netId();
  message.isLocalPlayer = isLocalPlayer;
  message.isOwner = isOwner;
  message.sceneId = identity->sceneId;
  message.assetId = identity->assetId;
  message.position = t.localPosition();
  message.rotation = t.localRotation;
  message.scale = t.localScale();
  message.payload = isOwner ? payloads.owner->ToSpan() : payloads.observers->ToSpan();
  return message;
}

bool SendSpawnMessage(NetworkIdentity* identity, RemoteClient* connection, SpawnPayloads& payloads) {
  if (!MakeSpawnPayloads(identity, payloads)) return false;
  connection->Send(SpawnMessageFor(identity, identity->connectionToClient() == connection,
                                   connection->identity() == identity, payloads));
  return true;
}

void ShowTo(NetworkIdentity* identity, RemoteClient* connection, SpawnPayloads& payloads) {
  if (identity->observers().count(connection->connectionId())) return;
  if (SendSpawnMessage(identity, connection, payloads)) identity->AddObserver(connection);
}

bool MayObserve(NetworkIdentity* identity, RemoteClient* connection) {
  if (!connection->isReady) return false;
  if (identity->connectionToClient() == connection) return true;
  switch (identity->visibility) {
    case Visibility::ForceShown: return true;
    case Visibility::ForceHidden: return false;
    case Visibility::Default: break;
  }
  InterestManagement* interest = S().interest.get();
  return interest ? interest->OnCheckObserver(identity, connection) : true;
}

void DropPendingShows(const RemoteClient* connection) {
  std::erase_if(S().pendingShows, [connection](const PendingShow& p) { return p.connection == connection; });
}

// Shows `p` what is left of its world, within this frame's allowance. True once all is shown.
bool ContinueShowing(PendingShow& p) {
  auto& s = S();
  const auto found = s.connections.find(p.connectionId);
  RemoteClient* connection = p.connection;
  if (found == s.connections.end() || found->second.get() != connection || !connection->isReady ||
      connection->isClosing())
    return true;
  for (; p.next < p.netIds.size() && s.showsLeft > 0; ++p.next) {
    NetworkIdentity* identity = NetworkServer::FindSpawned(p.netIds[p.next]);
    if (!identity || identity->observers().count(p.connectionId) || !MayObserve(identity, connection)) continue;
    SpawnPayloads payloads;
    ShowTo(identity, connection, payloads);
    --s.showsLeft;
  }
  return p.next >= p.netIds.size();
}

// Once a frame: the connections still waiting for their world, oldest first.
void ContinuePendingShows() {
  auto& s = S();
  while (!s.pendingShows.empty() && s.showsLeft > 0) {
    if (!ContinueShowing(s.pendingShows.front())) break;
    s.pendingShows.pop_front();
  }
  s.showsLeft = kInitialShowsPerFrame;
}

// Tells the observers the object is gone and takes it out of the spawned set.
void Withdraw(NetworkIdentity* identity) {
  auto& s = S();
  const uint32_t netId = identity->netId();
  for (const auto& [id, observer] : identity->observers()) observer->Send(ObjectDestroyMessage{netId});
  s.EraseSpawned(netId);
  if (InterestManagement* interest = s.interest.get()) interest->OnDestroyed(identity);
  identity->destroyCalled = true;
  identity->InvokeStopServer();
  if (RemoteClient* owner = identity->connectionToClient(); owner && owner->identity() == identity)
    owner->SetIdentity(nullptr);
}

void UnSpawnInternal(NetworkIdentity* identity, bool destroy) {
  if (identity->netId() == 0) return;
  Withdraw(identity);
  if (destroy) {
    identity->ClearObservers();
    identity->SetConnectionToClient(nullptr);
    platform::Destroy(&identity->gameObject());
  } else {
    identity->ResetState();
  }
}

void OnCommandMessage(RemoteClient& connection, const CommandMessage& message, int channel) {
  if (!connection.isReady) {
    if (channel == Channels::Reliable)
      Debug::LogWarning("[Server] a command from " + connection.ToString() + ", which is not ready: ignored");
    return;
  }
  // Nearly every command is for the sender's own player object, which its connection holds: the
  // table of every spawned object is asked only for the others.
  NetworkIdentity* identity = connection.identity();
  if (!identity || !identity->spawned() || identity->destroyCalled || identity->netId() != message.netId)
    identity = NetworkServer::FindSpawned(message.netId);
  if (!identity) {
    Debug::LogWarning("[Server] a command for the unknown net id " + std::to_string(message.netId) + " from " +
                      connection.ToString() + ": ignored");
    return;
  }
  const RemoteCallEntry* entry = RemoteProcedureCalls::Find(message.functionHash);
  if (!entry || entry->type != RemoteCallType::Command) {
    Debug::LogWarning("[Server] the unknown command id " + std::to_string(message.functionHash) + " from " +
                      connection.ToString() + ": ignored");
    return;
  }
  if (entry->requiresAuthority && identity->connectionToClient() != &connection) {
    Debug::LogWarning("[Server] " + connection.ToString() + " sent " + entry->methodName + " for net id " +
                      std::to_string(message.netId) + ", which it does not own: dropped");
    return;
  }
  const auto& behaviours = identity->NetworkBehaviours();
  if (message.componentIndex >= behaviours.size()) {
    Debug::LogWarning("[Server] " + entry->methodName + " for component " + std::to_string(message.componentIndex) +
                      " of net id " + std::to_string(message.netId) + ", which has " +
                      std::to_string(behaviours.size()) + ": ignored");
    return;
  }
  NetworkReader payload(message.payload);
  entry->invoke(*behaviours[message.componentIndex], payload, &connection);
}

void OnPing(PeerConnection& connection, const NetworkPingMessage& message) {
  connection.Send(NetworkPongMessage{message.localTime, NetworkTime::localTime()});
}

void RegisterDefaultHandlers() {
  NetworkServer::RegisterHandler<ReadyMessage>(
      [](RemoteClient& c, const ReadyMessage&) { NetworkServer::SetClientReady(&c); });
  NetworkServer::RegisterHandler<AddPlayerMessage>([](RemoteClient& c, const AddPlayerMessage&) {
    Debug::LogWarning("[Server] " + c.ToString() + " asked for a player, but nothing makes players");
  });
  NetworkServer::RegisterHandler<CommandMessage>(
      std::function<void(RemoteClient&, const CommandMessage&, int)>(&OnCommandMessage));
  NetworkServer::RegisterHandler<NetworkPingMessage>([](RemoteClient& c, const NetworkPingMessage& m) { OnPing(c, m); },
                                                     false);
  NetworkServer::RegisterHandler<NetworkPongMessage>(
      [](RemoteClient& c, const NetworkPongMessage& m) { c.AddRttSample(NetworkTime::localTime() - m.localTime); },
      false);
}

// The connection stops observing anything. From the last of its list back, so that each removal
// from its own list takes the end, and no list of hundreds is moved up once for each entry.
void ForgetEveryObserved(RemoteClient* connection) {
  const std::vector<NetworkIdentity*> observing = connection->observing().Snapshot();
  for (auto it = observing.rbegin(); it != observing.rend(); ++it) (*it)->RemoveObserver(connection);
}

void RemoveConnection(RemoteClient* connection) {
  auto& s = S();
  auto it = s.connections.find(connection->connectionId());
  if (it == s.connections.end() || it->second.get() != connection) return;
  DropPendingShows(connection);
  ForgetEveryObserved(connection);
  for (auto& [netId, ref] : s.spawned)
    if (NetworkIdentity* identity = ref.get(); identity && identity->connectionToClient() == connection)
      identity->SetConnectionToClient(nullptr);
  std::unique_ptr<RemoteClient> gone = std::move(it->second);
  s.bytesBeforeLogin.erase(it->first);
  s.connections.erase(it);
  ++s.connectionChanges;
  if (s.inEarlyUpdate) s.retired.push_back(std::move(gone));
}

void HandleDisconnect(RemoteClient* connection) {
  auto& s = S();
  try {
    if (s.onDisconnected)
      s.onDisconnected(connection);
    else
      NetworkServer::DestroyPlayerForConnection(connection);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  RemoveConnection(connection);
}

// Live connections (not closing) that are authenticated, or not yet.
int CountLive(bool authenticated) {
  int count = 0;
  for (auto& [id, c] : S().connections)
    if (!c->isClosing() && c->isAuthenticated == authenticated) ++count;
  return count;
}

// A connection still authenticating goes to make room for a new one: the one that has sent the
// least, the oldest of those, so a login under way outlasts the connections that only hold a place.
void MakeRoomToAuthenticate() {
  auto& s = S();
  const int limit = std::max(1, s.maxPendingAuthentication);
  if (CountLive(false) < limit) return;
  RemoteClient* least = nullptr;
  std::size_t leastBytes = 0;
  for (auto& [id, c] : s.connections) {  // in id order: the oldest first
    if (c->isClosing() || c->isAuthenticated) continue;
    const auto sent = s.bytesBeforeLogin.find(id);
    const std::size_t bytes = sent == s.bytesBeforeLogin.end() ? 0 : sent->second;
    if (!least || bytes < leastBytes) {
      least = c.get();
      leastBytes = bytes;
    }
  }
  if (!least) return;
  Debug::LogWarning("[Server] " + least->ToString() + " closed: " + std::to_string(limit) +
                    " connections were waiting to authenticate, and it was the oldest of those that had sent the "
                    "least (" +
                    std::to_string(leastBytes) + " bytes)");
  least->Disconnect();
}

void OnTransportConnected(ConnectionId id) {
  auto& s = S();
  if (id <= 0 || s.connections.count(id)) {
    Debug::LogError("[Server] the transport reported the connection id " + std::to_string(id) + " twice or as invalid");
    s.transport->ServerDisconnect(id);
    return;
  }
  if (CountLive(true) >= s.maxConnections) {
    Debug::LogWarning("[Server] connection " + std::to_string(id) + " refused: the server is full");
    s.transport->ServerDisconnect(id);
    return;
  }
  MakeRoomToAuthenticate();
  auto connection = std::make_unique<RemoteClient>(id, s.transport->ServerGetClientAddress(id), s.transport.get());
  RemoteClient* raw = connection.get();
  raw->NoteReceived(NetworkTime::localTime(), 0);
  s.connections.emplace(id, std::move(connection));
  ++s.connectionChanges;
  if (s.onConnected) {
    s.onConnected(raw);
  } else {
    NetworkServer::AcceptAuthenticated(raw);
  }
}

void OnTransportData(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& s = S();
  auto it = s.connections.find(id);
  if (it == s.connections.end()) {
    Debug::LogWarning("[Server] data from the unknown connection " + std::to_string(id) + ": ignored");
    return;
  }
  RemoteClient* connection = it->second.get();
  if (connection->isClosing()) return;
  if (!connection->isAuthenticated) s.bytesBeforeLogin[id] += data.size();
  s.handlers.HandleBatch(*connection, data, channel, NetworkTime::localTime());
}

void OnTransportError(ConnectionId id, const std::string& reason) {
  auto& s = S();
  RemoteClient* connection = NetworkServer::FindConnection(id);
  Debug::LogWarning("[Server] transport error on connection " + std::to_string(id) + ": " + reason);
  if (s.onError) s.onError(connection, reason);
}

void OnTransportDisconnected(ConnectionId id) {
  if (RemoteClient* connection = NetworkServer::FindConnection(id)) HandleDisconnect(connection);
}

// True when the set the interest management found, with the owner added, is the object's observer
// set already. Both are sorted by id and hold one entry per id; the observers are live and ready
// (a connection leaves every set when it goes or stops being ready), so nothing needs checking.
bool Unchanged(NetworkIdentity& identity, std::span<const ObserverEntry> interested) {
  RemoteClient* owner = identity.connectionToClient();
  if (owner && (!owner->isReady || owner->isClosing())) owner = nullptr;
  const ObserverList& current = identity.observers();
  auto at = current.begin();
  bool ownerSeen = owner == nullptr;
  auto take = [&](int id, RemoteClient* connection) {
    if (at == current.end() || at->connectionId != id || at->connection != connection) return false;
    ++at;
    return true;
  };
  for (const ObserverEntry& e : interested) {
    if (!ownerSeen && owner->connectionId() <= e.connectionId) {
      ownerSeen = true;
      if (owner->connectionId() < e.connectionId && !take(owner->connectionId(), owner)) return false;
    }
    if (!take(e.connectionId, e.connection)) return false;
  }
  if (!ownerSeen && !take(owner->connectionId(), owner)) return false;
  return at == current.end();
}

// Each changed object's state is written once; its owner gets the owner's part here, and the rest
// is queued for the other observers, who take it with the frame's fan-out. Nothing between here and
// the fan-out changes who observes what, so the same connections get it as when it was written.
void Broadcast(ServerState& s) {
  const std::vector<NetworkIdentity*> identities = NetworkServer::SpawnedObjects();
  PooledNetworkWriter packed;
  for (NetworkIdentity* identity : identities) {
    if (!identity->StateMaybeDirty()) continue;
    if (identity->observers().empty()) {
      identity->ClearAllComponentsDirtyBits();
      continue;
    }
    PooledNetworkWriter ownerState, observersState;
    NetworkIdentity::StateMasks masks;
    try {
      masks = identity->SerializeState(false, *ownerState, *observersState);
    } catch (const std::exception& e) {
      Debug::LogError("[Server] the state of " + identity->gameObject().name() + " cannot be written: " + e.what());
      identity->ClearAllComponentsDirtyBits();
      continue;
    }
    if (masks.owner == 0) continue;
    if (RemoteClient* owner = identity->connectionToClient();
        owner && owner->isReady && identity->observers().Find(owner->connectionId()) == owner)
      owner->Send(EntityStateMessage{identity->netId(), ownerState->ToSpan()});
    if (masks.observers == 0) continue;
    packed->Reset();
    NetworkMessages::Pack(EntityStateMessage{identity->netId(), observersState->ToSpan()}, *packed);
    s.stateFanOut.Queue(*identity, packed->ToSpan(), true);
  }
}

}  // namespace

bool NetworkServer::active() { return S().active; }
Transport* NetworkServer::transport() { return S().transport.get(); }
uint16_t NetworkServer::port() { return S().port; }

bool NetworkServer::Listen(std::shared_ptr<Transport> transport, uint16_t port, int maxConnections) {
  auto& s = S();
  if (s.active) {
    Debug::LogWarning("[Server] already listening");
    return true;
  }
  if (!transport) {
    Debug::LogError("[Server] no transport to listen with");
    return false;
  }
  s.DetachTransport();
  s.releasePending = false;
  s.transport = std::move(transport);
  s.maxConnections = maxConnections;
  Engine* engine = &Engine::Current();
  // Events come from the transport's early update, inside this context's frame; the scope makes
  // sure of it whoever pumps the transport.
  s.transport->OnServerConnected = [engine](ConnectionId id) {
    EngineScope scope(*engine);
    OnTransportConnected(id);
  };
  s.transport->OnServerDataReceived = [engine](ConnectionId id, std::span<const uint8_t> data, int channel) {
    EngineScope scope(*engine);
    OnTransportData(id, data, channel);
  };
  s.transport->OnServerError = [engine](ConnectionId id, const std::string& reason) {
    EngineScope scope(*engine);
    OnTransportError(id, reason);
  };
  s.transport->OnServerDisconnected = [engine](ConnectionId id) {
    EngineScope scope(*engine);
    OnTransportDisconnected(id);
  };
  if (!s.transport->ServerStart(port)) {
    Debug::LogError("[Server] the transport cannot listen on port " + std::to_string(port));
    s.Release();
    return false;
  }
  s.port = s.transport->ServerPort();
  s.active = true;
  s.nextNetId = 1;
  s.lastBroadcast = -1e300;
  RegisterDefaultHandlers();
  return true;
}

void NetworkServer::Shutdown() {
  auto& s = S();
  if (!s.active) return;
  s.FinishSending();
  DisconnectAll();
  for (NetworkIdentity* identity : SpawnedObjects()) UnSpawnInternal(identity, true);
  s.ClearSpawned();
  if (s.interest) s.interest->Reset();
  s.pendingShows.clear();
  s.fanOut.Clear();
  s.stateFanOut.Clear();
  s.showsLeft = kInitialShowsPerFrame;
  if (s.transport) s.transport->ServerStop();
  if (s.inEarlyUpdate)
    s.releasePending = true;
  else
    s.Release();
  s.handlers.Clear();
  s.active = false;
  s.port = 0;
}

std::vector<RemoteClient*> NetworkServer::Connections() {
  const std::vector<ObserverEntry>& index = S().ConnectionIndex();
  std::vector<RemoteClient*> out;
  out.reserve(index.size());
  for (const ObserverEntry& e : index) out.push_back(e.connection);
  return out;
}

const std::vector<ObserverEntry>& NetworkServer::ConnectionsById() { return S().ConnectionIndex(); }

uint64_t NetworkServer::connectionChanges() { return S().connectionChanges; }

RemoteClient* NetworkServer::FindConnection(int connectionId) {
  auto& s = S();
  auto it = s.connections.find(connectionId);
  return it == s.connections.end() ? nullptr : it->second.get();
}

void NetworkServer::DisconnectAll() {
  for (RemoteClient* c : Connections()) {
    c->Disconnect();
    HandleDisconnect(c);
  }
}

std::function<void(RemoteClient*)>& NetworkServer::OnConnectedEvent() { return S().onConnected; }
std::function<void(RemoteClient*)>& NetworkServer::OnDisconnectedEvent() { return S().onDisconnected; }
std::function<void(RemoteClient*, const std::string&)>& NetworkServer::OnErrorEvent() { return S().onError; }

void NetworkServer::SetHandler(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication) {
  S().handlers.Set(id, std::move(name), std::move(handler), requireAuthentication);
}

void NetworkServer::RemoveHandler(uint16_t id) { S().handlers.Remove(id); }

bool NetworkServer::Spawn(GameObject* object, RemoteClient* owner) {
  auto& s = S();
  if (!object) {
    Debug::LogError("[Server] Spawn of a null object");
    return false;
  }
  if (!s.active) {
    Debug::LogError("[Server] Spawn of " + object->name() + ": the server is not active");
    return false;
  }
  NetworkIdentity* identity = object->GetComponent<NetworkIdentity>();
  if (!identity) {
    Debug::LogError("[Server] Spawn of " + object->name() + ", which has no NetworkIdentity");
    return false;
  }
  if (identity->spawned()) {
    Debug::LogWarning("[Server] " + object->name() + " is spawned already");
    return false;
  }
  try {
    identity->InitializeNetworkBehaviours();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Server] Spawn: ") + e.what());
    return false;
  }
  const uint32_t netId = s.nextNetId++;
  identity->SetServerSpawned(netId, owner);
  s.AddSpawned(netId, identity);
  identity->InvokeStartServer();
  if (!identity->spawned()) return false;  // unspawned by its own start
  if (InterestManagement* interest = s.interest.get()) interest->OnSpawned(identity);
  RebuildObservers(identity, true);
  identity->ClearAllComponentsDirtyBits();
  return true;
}

bool NetworkServer::AddPlayerForConnection(RemoteClient* connection, GameObject* player) {
  if (!connection || !player) return false;
  NetworkIdentity* identity = player->GetComponent<NetworkIdentity>();
  if (!identity) {
    Debug::LogError("[Server] AddPlayer: " + player->name() + " has no NetworkIdentity");
    return false;
  }
  if (connection->identity()) {
    Debug::LogWarning("[Server] AddPlayer: " + connection->ToString() + " has a player already");
    return false;
  }
  connection->SetIdentity(identity);
  if (!connection->isReady) SetClientReady(connection);
  if (!Spawn(player, connection)) {
    connection->SetIdentity(nullptr);
    return false;
  }
  return true;
}

void NetworkServer::SetClientReady(RemoteClient* connection) {
  if (!connection || connection->isClosing()) return;
  auto& s = S();
  connection->isReady = true;
  DropPendingShows(connection);
  // What is spawned from now on reaches it through its observers' rebuilds; what is spawned now is
  // shown within the frame's allowance, the rest in the next frames.
  PendingShow pending{connection->connectionId(), connection, {}, 0};
  pending.netIds.reserve(s.spawned.size());
  for (auto& [netId, ref] : s.spawned)
    if (ref.get()) pending.netIds.push_back(netId);
  if (!ContinueShowing(pending)) s.pendingShows.push_back(std::move(pending));
}

void NetworkServer::SetClientNotReady(RemoteClient* connection) {
  if (!connection || !connection->isReady) return;
  connection->isReady = false;
  DropPendingShows(connection);
  ForgetEveryObserved(connection);
  connection->Send(NotReadyMessage{});
}

void NetworkServer::UnSpawn(GameObject* object) {
  if (!object) return;
  if (NetworkIdentity* identity = object->GetComponent<NetworkIdentity>(); identity && identity->isServer())
    UnSpawnInternal(identity, false);
}

void NetworkServer::Destroy(GameObject* object) {
  if (!object) return;
  NetworkIdentity* identity = object->GetComponent<NetworkIdentity>();
  if (identity && identity->isServer() && identity->spawned())
    UnSpawnInternal(identity, true);
  else
    platform::Destroy(object);
}

void NetworkServer::DestroyPlayerForConnection(RemoteClient* connection) {
  if (!connection) return;
  // Its own objects only, found in one walk: the array of every spawned object would be built
  // afresh for each connection that leaves, since each leaving withdraws its player.
  std::vector<Ref<NetworkIdentity>> owned;
  for (const auto& [netId, ref] : S().spawned)
    if (NetworkIdentity* identity = ref.get(); identity && identity->connectionToClient() == connection)
      owned.push_back(ref);
  // One withdrawn may take another with it.
  for (const Ref<NetworkIdentity>& ref : owned)
    if (NetworkIdentity* identity = ref.get(); identity && identity->connectionToClient() == connection)
      UnSpawnInternal(identity, true);
  connection->SetIdentity(nullptr);
}

NetworkIdentity* NetworkServer::FindSpawned(uint32_t netId) {
  auto& s = S();
  return s.FindSpawned(netId);
}

std::vector<NetworkIdentity*> NetworkServer::SpawnedObjects() {
  std::vector<NetworkIdentity*> out;
  const std::vector<Ref<NetworkIdentity>>& spawned = S().SpawnedList();
  out.reserve(spawned.size());
  for (const Ref<NetworkIdentity>& ref : spawned)
    if (NetworkIdentity* identity = ref.get()) out.push_back(identity);
  return out;
}

const std::vector<uint32_t>& NetworkServer::SpawnedNetIds() {
  auto& s = S();
  s.SpawnedList();
  return s.spawnedNetIds;
}

void NetworkServer::SpawnedObjectsAt(std::size_t first, std::size_t count, std::vector<NetworkIdentity*>& out) {
  out.clear();
  const std::vector<Ref<NetworkIdentity>>& spawned = S().SpawnedList();
  const std::size_t end = std::min(spawned.size(), first + count);
  for (std::size_t i = std::min(first, end); i < end; ++i)
    if (NetworkIdentity* identity = spawned[i].get()) out.push_back(identity);
}

std::size_t NetworkServer::SpawnedCount() { return S().spawned.size(); }

void NetworkServer::SetInterestManagement(InterestManagement* interest) { S().interest = interest; }
InterestManagement* NetworkServer::interestManagement() { return S().interest.get(); }

namespace {

// `next`: the observers wanted, in connection id order, one entry an id. A crowd gives every object
// thousands of them, so every step here is one walk of sorted lists, not a lookup an entry.
void ApplySortedObservers(NetworkIdentity* identity, std::vector<ObserverEntry>& next) {
  auto& s = S();
  const auto byId = [](const ObserverEntry& l, const ObserverEntry& r) { return l.connectionId < r.connectionId; };
  if (RemoteClient* owner = identity->connectionToClient(); owner && owner->isReady && !owner->isClosing()) {
    const ObserverEntry entry{owner->connectionId(), owner};
    auto at = std::lower_bound(next.begin(), next.end(), entry, byId);
    if (at != next.end() && at->connectionId == entry.connectionId)
      at->connection = owner;
    else
      next.insert(at, entry);
  }
  // Only live, ready connections of this server. A list that names many of them is checked in one
  // walk beside the connections, a short one by looking each up.
  const std::vector<ObserverEntry>& connections = s.ConnectionIndex();
  const bool walk = next.size() * 8 >= connections.size();
  auto live = connections.begin();
  std::erase_if(next, [&](const ObserverEntry& e) {
    if (!walk) live = std::lower_bound(connections.begin(), connections.end(), e, byId);
    while (live != connections.end() && live->connectionId < e.connectionId) ++live;
    RemoteClient* found =
        live != connections.end() && live->connectionId == e.connectionId ? live->connection : nullptr;
    return !e.connection || found != e.connection || !e.connection->isReady || e.connection->isClosing();
  });
  // Who leaves and who comes, from one walk of the current and the wanted observers (both in id
  // order); told after the walk, since telling changes the current list.
  std::vector<RemoteClient*> leaving, coming;
  auto wanted = next.begin();
  for (const ObserverEntry& e : identity->observers()) {
    for (; wanted != next.end() && wanted->connectionId < e.connectionId; ++wanted)
      coming.push_back(wanted->connection);
    if (wanted != next.end() && wanted->connectionId == e.connectionId)
      ++wanted;
    else
      leaving.push_back(e.connection);
  }
  for (; wanted != next.end(); ++wanted) coming.push_back(wanted->connection);
  if (leaving.empty() && coming.empty()) return;
  SpawnPayloads payloads;
  bool shown = true;  // a state that cannot be written fails for every newcomer alike
  ShowQueue& queue = s.shows;
  if (queue.active) {
    // A message that cannot be written leaves this object as it was, as it leaves the lists below.
    const std::size_t queuedBefore = queue.entries.size();
    try {
      if (!leaving.empty()) {
        const uint32_t hide = queue.Frame(ObjectHideMessage{identity->netId()});
        for (RemoteClient* c : leaving) queue.entries.push_back({c, identity, hide, false});
      }
      // Told apart by whether the connection owns the object and has it as its player.
      std::array<uint32_t, 4> spawn;
      spawn.fill(~uint32_t{0});
      for (RemoteClient* c : coming) {
        if (!(shown = MakeSpawnPayloads(identity, payloads))) break;
        const bool isOwner = identity->connectionToClient() == c, isLocalPlayer = c->identity() == identity;
        uint32_t& message = spawn[(isOwner ? 2 : 0) + (isLocalPlayer ? 1 : 0)];
        if (message == ~uint32_t{0}) message = queue.Frame(SpawnMessageFor(identity, isOwner, isLocalPlayer, payloads));
        queue.entries.push_back({c, identity, message, true});
      }
    } catch (...) {
      queue.entries.resize(queuedBefore);
      throw;
    }
    // The connections' lists change when they are told.
    if (shown)
      identity->ReplaceObservers(std::move(next), {}, {});
    else
      for (RemoteClient* c : leaving) identity->RemoveObserver(c);
    return;
  }
  for (RemoteClient* c : leaving) c->Send(ObjectHideMessage{identity->netId()});
  for (RemoteClient* c : coming)
    if (!(shown = SendSpawnMessage(identity, c, payloads))) break;
  // The lists change once, not an entry at a time: a crowd's lists are thousands long. A state
  // that cannot be written is an error, and rare: only those leaving go, one by one.
  if (shown)
    identity->ReplaceObservers(std::move(next), leaving, coming);
  else
    for (RemoteClient* c : leaving) identity->RemoveObserver(c);
}

bool StrictlyById(std::span<const ObserverEntry> entries) {
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i - 1].connectionId >= entries[i].connectionId) return false;
  return true;
}

}  // namespace

void NetworkServer::RebuildObservers(NetworkIdentity* identity, [[maybe_unused]] bool initialize) {
  auto& s = S();
  if (!identity || !identity->isServer() || !identity->spawned()) return;
  std::map<int, RemoteClient*> next;
  InterestManagement* interest = s.interest.get();
  if (identity->visibility == Visibility::ForceShown || (!interest && identity->visibility == Visibility::Default)) {
    for (auto& [id, c] : s.connections)
      if (c->isReady && !c->isClosing()) next[id] = c.get();
  } else if (identity->visibility == Visibility::Default) {
    interest->OnRebuildObservers(identity, next);
  }
  ApplyObservers(identity, next);
}

void NetworkServer::RebuildObservers(NetworkIdentity* identity, std::span<const ObserverEntry> interested) {
  if (!identity || !identity->isServer() || !identity->spawned()) return;
  // Most objects keep their observers from one rebuild to the next; those are settled by one walk
  // of both sorted lists, without the checks a change needs.
  if (Unchanged(*identity, interested)) return;
  if (StrictlyById(interested)) {
    std::vector<ObserverEntry> next(interested.begin(), interested.end());
    ApplySortedObservers(identity, next);
    return;
  }
  std::map<int, RemoteClient*> next;
  for (const ObserverEntry& e : interested) next[e.connectionId] = e.connection;
  ApplyObservers(identity, next);
}

void NetworkServer::RebuildObservers(std::span<NetworkIdentity* const> identities, const ObserverSets& sets) {
  ShowQueue& queue = S().shows;
  if (queue.active) {  // inside a batch already: its end tells
    for (std::size_t i = 0; i < identities.size() && i < sets.size(); ++i) RebuildObservers(identities[i], sets[i]);
    return;
  }
  queue.active = true;
  try {
    for (std::size_t i = 0; i < identities.size() && i < sets.size(); ++i) RebuildObservers(identities[i], sets[i]);
  } catch (...) {
    // What changed so far is told all the same: the observers are already changed.
    WriteQueuedShows();
    throw;
  }
  WriteQueuedShows();
}

void NetworkServer::ApplyObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& next) {
  std::vector<ObserverEntry> sorted;
  sorted.reserve(next.size() + 1);
  for (const auto& [id, c] : next) sorted.push_back({id, c});
  ApplySortedObservers(identity, sorted);
}

void NetworkServer::SetSendRate(int perSecond) { S().sendInterval = perSecond > 0 ? 1.0 / perSecond : 0.0; }
double NetworkServer::sendInterval() { return S().sendInterval; }

void NetworkServer::SetDisconnectInactive(bool on, double timeoutSeconds) {
  S().disconnectInactive = on;
  S().inactiveTimeout = timeoutSeconds;
}

void NetworkServer::SetAuthenticationLimits(int maxPending, double idleSeconds) {
  S().maxPendingAuthentication = maxPending;
  S().authenticationIdleTimeout = idleSeconds;
}

bool NetworkServer::AcceptAuthenticated(RemoteClient* connection) {
  auto& s = S();
  if (!connection || connection->isClosing()) return false;
  if (connection->isAuthenticated) return true;
  if (CountLive(true) >= s.maxConnections) {
    Debug::LogWarning("[Server] " + connection->ToString() + " authenticated, but the server is full: closing it");
    connection->Disconnect();
    return false;
  }
  connection->isAuthenticated = true;
  return true;
}

void NetworkServer::NetworkEarlyUpdate() {
  auto& s = S();
  if (!s.transport) return;
  auto transport = s.transport;
  s.inEarlyUpdate = true;
  transport->ServerEarlyUpdate();
  s.inEarlyUpdate = false;
  s.retired.clear();
  if (s.releasePending) s.Release();
}

namespace {

// The runs of consecutive queued messages of each queue that connection `c` is sent: those of the
// objects it observes, in the queues' order, its own object's left out where the message asks.
// send(queue, first, last) gets each run.
template <class Send>
void ForEachObservedRun(const RemoteClient& c, const FanOutQueues& queues, const QueuedRanges& ranges, Send&& send) {
  std::array<std::size_t, 2> first{}, last{};  // each queue's run being gathered
  const auto take = [&](std::size_t q, std::size_t from, std::size_t to) {
    if (from != last[q]) {
      if (first[q] != last[q]) send(q, first[q], last[q]);
      first[q] = from;
    }
    last[q] = to;
  };
  ranges.ForEachOf(c.observing(), [&](const QueuedRanges::Entry& e) {
    const bool own = e.owner == &c;
    for (std::size_t q = 0; q < queues.size(); ++q) {
      if (e.first[q] == e.last[q]) continue;
      if (!own) {
        take(q, e.first[q], e.last[q]);
        continue;
      }
      const std::vector<QueuedCall>& calls = queues[q]->calls;
      for (std::size_t at = e.first[q]; at < e.last[q]; ++at)
        if (!calls[at].skipOwner) take(q, at, at + 1);
    }
  });
  for (std::size_t q = 0; q < queues.size(); ++q)
    if (first[q] != last[q]) send(q, first[q], last[q]);
}

// Below it, starting threads costs more than they save.
std::atomic<std::size_t> threadedFanOutPairs{UnreliableFanOut::kDefaultThreadedPairs};

// From how many spawns and hides a batch rebuild's are written on several threads.
constexpr std::size_t kThreadedShows = 512;

// From how many ready connections their batches go to the transport on several threads.
constexpr std::size_t kThreadedFlushes = 512;

// Drops what was queued for objects destroyed or unspawned since (they are not told of), sorts the
// rest by object and frames it once for every connection.
void PrepareFanOut(ServerState& s, FanOutQueue& queue) {
  std::vector<QueuedCall>& calls = queue.calls;
  std::erase_if(calls, [&](const QueuedCall& q) { return s.FindSpawned(q.netId) != q.identity; });
  std::stable_sort(calls.begin(), calls.end(), [](const QueuedCall& a, const QueuedCall& b) {
    return std::less<const NetworkIdentity*>()(a.identity, b.identity);
  });
  queue.framed.Clear();
  queue.largest = 0;
  for (const QueuedCall& q : calls) {
    queue.framed.Add(std::span<const uint8_t>(queue.bytes).subspan(q.offset, q.size));
    queue.largest = std::max(queue.largest, queue.framed.RecordSize(queue.framed.ends.size() - 1));
  }
}

// Each ready connection gets the queued messages of the objects it observes: the broadcast's states
// on the reliable channel, the calls on the unreliable one. The messages are framed once, and a
// connection copies each run of them it gets in one piece; connections take theirs on several
// threads when there are many, each writing only its own batches. Where the transport takes sends
// from threads, those threads go on while the next frame begins: the next fan-out, and whatever
// would change what they read, waits for them first.
void FanOutQueuedCalls(ServerState& s) {
  s.FinishSending();
  s.sentStateFanOut.Clear();
  s.sentFanOut.Clear();
  s.sending.to.clear();
  // The frame's messages move aside: the next frame queues its own meanwhile.
  std::swap(s.stateFanOut, s.sentStateFanOut);
  std::swap(s.fanOut, s.sentFanOut);
  const FanOutQueues queues{&s.sentStateFanOut, &s.sentFanOut};
  for (FanOutQueue* queue : queues) PrepareFanOut(s, *queue);
  QueuedRanges& ranges = s.fanOutRanges;
  ranges.Build(queues);
  // Read here: the clock and the listeners belong to this thread's context.
  const double now = NetworkTime::localTime();
  const bool listening = NetworkDiagnostics::ListeningToSends();
  std::vector<RemoteClient*>& runs = s.sending.to;  // the connections that take them in runs
  runs.clear();
  for (const ObserverEntry& entry : s.ConnectionIndex()) {
    RemoteClient& c = *entry.connection;
    if (!c.isReady || c.isClosing()) continue;
    if (!listening && std::all_of(queues.begin(), queues.end(), [&](const FanOutQueue* q) {
          return q->calls.empty() || c.TakesFramed(q->largest, q->channel);
        })) {
      runs.push_back(&c);
      continue;
    }
    // One by one: the listeners see each, and one too large for the channel is logged and dropped.
    ForEachObservedRun(c, queues, ranges, [&](std::size_t q, std::size_t first, std::size_t last) {
      for (std::size_t i = first; i < last; ++i) c.SendMessageBytes(queues[q]->framed.Message(i), queues[q]->channel);
    });
  }
  const std::size_t messages = s.sentStateFanOut.calls.size() + s.sentFanOut.calls.size();
  const bool sendsFromThreads = s.transport && s.transport->ServerSendsFromThreads();
  const bool threaded =
      runs.size() * messages >= threadedFanOutPairs.load() || (sendsFromThreads && runs.size() >= kThreadedFlushes);
  const unsigned threads = threaded ? ParallelLoop::FrameThreads() : 1;
  const std::size_t blockSize = std::max<std::size_t>(1, runs.size() / (std::size_t{threads} * 8));
  // A connection's runs are gathered and copied together: a crowd gives each hundreds of runs of
  // a record or two. Each queue has a channel of its own, so what goes on a channel keeps its order.
  // Into the batches handed over, which go to the transport at once, or into the frame's.
  const auto fill = [queues, &ranges, &runs, now](std::size_t begin, std::size_t end, bool handed) {
    std::array<std::vector<FramedRun>, 2> gathered;
    for (std::size_t i = begin; i < end; ++i) {
      RemoteClient& c = *runs[i];
      ForEachObservedRun(c, queues, ranges, [&](std::size_t q, std::size_t first, std::size_t last) {
        gathered[q].push_back({first, last});
      });
      for (std::size_t q = 0; q < queues.size(); ++q) {
        if (handed)
          c.SendHandedRuns(queues[q]->framed, gathered[q], now, queues[q]->channel);
        else
          c.SendFramedRuns(queues[q]->framed, gathered[q], now, queues[q]->channel);
        gathered[q].clear();
      }
      if (handed) c.FlushHandedBatches();
    }
  };
  if (threads > 1 && sendsFromThreads && !runs.empty()) {
    // Nothing more is sent to these connections this frame: what they were sent, and their part of
    // the queued messages, go to the transport on the helpers' threads while the main thread goes
    // on with the next frame, which sends into new batches. A crowd's own messages (each player's
    // snapshot, the pings) go so even in a frame with few queued messages.
    for (RemoteClient* c : runs) c->HandOverBatches(s.sending);
    Transport* transport = s.transport.get();
    s.sending.loop.Start(
        runs.size(), threads,
        [fill, transport](std::size_t begin, std::size_t end) {
          // Each block sends its connections off as it ends, even when it failed (the other blocks
          // still run): the transport seals and writes them while the other blocks fill theirs, and
          // no connection's hand-over is held until the whole crowd's is filled.
          try {
            fill(begin, end, true);
          } catch (...) {
            transport->ServerFlushSends();
            throw;
          }
          transport->ServerFlushSends();
        },
        blockSize);
    return;
  }
  if (messages > 0)
    ParallelLoop::ParallelFor(
        runs.size(), threads, [&](std::size_t begin, std::size_t end) { fill(begin, end, false); }, blockSize);
  for (FanOutQueue* queue : queues) queue->Clear();
  runs.clear();
}

}  // namespace

void NetworkServer::WriteQueuedShows() {
  ShowQueue& queue = S().shows;
  queue.active = false;
  // The entries name connections that may be gone by the next batch: none outlives this one, even
  // when a send throws.
  struct ClearAfter {
    ShowQueue& queue;
    ~ClearAfter() { queue.Clear(); }
  } clearAfter{queue};
  std::vector<ShowQueue::Entry>& entries = queue.entries;
  if (entries.empty()) return;
  S().FinishSending();  // the lists of what the connections observe change
  queue.GroupByConnection();
  const double now = NetworkTime::localTime();
  const bool listening = NetworkDiagnostics::ListeningToSends();
  // Each connection's run; those that cannot take the messages framed (the listeners see each
  // send, and one too large is logged and dropped) are told here, one by one.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t at = 0; at < entries.size();) {
    std::size_t end = at + 1;
    RemoteClient& c = *entries[at].connection;
    while (end < entries.size() && entries[end].connection == &c) ++end;
    if (!listening && c.TakesFramed(queue.largest, Channels::Reliable)) {
      runs.emplace_back(at, end);
    } else {
      for (std::size_t i = at; i < end; ++i) {
        c.SendMessageBytes(queue.framed.Message(entries[i].message), Channels::Reliable);
        if (entries[i].show)
          c.observing_.Insert(entries[i].identity);
        else
          c.observing_.Erase(entries[i].identity);
      }
    }
    at = end;
  }
  const unsigned threads = entries.size() >= kThreadedShows ? ParallelLoop::FrameThreads() : 1;
  ParallelLoop::ParallelFor(
      runs.size(), threads,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r)
          for (std::size_t i = runs[r].first; i < runs[r].second; ++i) {
            const ShowQueue::Entry& e = entries[i];
            e.connection->SendFramed(queue.framed, e.message, e.message + 1, now, Channels::Reliable);
            if (e.show)
              e.connection->observing_.Insert(e.identity);
            else
              e.connection->observing_.Erase(e.identity);
          }
      },
      std::max<std::size_t>(1, runs.size() / (std::size_t{threads} * 8)));
}

void NetworkServer::NetworkLateUpdate() {
  auto& s = S();
  if (s.active) {
    ContinuePendingShows();
    const double now = NetworkTime::localTime();
    if (now >= s.lastBroadcast + s.sendInterval) {
      s.lastBroadcast = now;
      Broadcast(s);
    }
    for (RemoteClient* c : Connections()) {
      if (c->isClosing()) continue;
      const double silent = now - c->lastMessageTime();
      if (!c->isAuthenticated && silent > s.authenticationIdleTimeout) {
        Debug::LogWarning("[Server] " + c->ToString() + " sent nothing whole for " +
                          std::to_string(s.authenticationIdleTimeout) + " s before it authenticated: closing it");
        c->Disconnect();
        continue;
      }
      if (c->isAuthenticated && s.disconnectInactive && silent > s.inactiveTimeout) {
        Debug::LogWarning("[Server] " + c->ToString() + " was silent for " + std::to_string(s.inactiveTimeout) +
                          " s: closing it");
        c->Disconnect();
        continue;
      }
      if (now - c->lastPingTime >= NetworkTime::kPingInterval) {
        c->lastPingTime = now;
        c->Send(NetworkPingMessage{now});
      }
    }
    FanOutQueuedCalls(s);
    // Those whose batches were handed over to the fan-out (in the same order) have none left here.
    const std::vector<RemoteClient*>& handed = s.sending.to;
    std::size_t next = 0;
    for (const ObserverEntry& entry : s.ConnectionIndex()) {
      RemoteClient* c = entry.connection;
      if (next < handed.size() && handed[next] == c) {
        ++next;
        continue;
      }
      if (c->isClosing()) continue;
      c->FlushBatches();
    }
  }
  if (s.transport) s.transport->ServerLateUpdate();
}

void UnreliableFanOut::SetThreadedFrom(std::size_t pairs) { threadedFanOutPairs = pairs; }

void UnreliableFanOut::Queue(NetworkIdentity& identity, std::span<const uint8_t> message, bool skipOwner) {
  auto& s = S();
  if (!s.active || message.empty()) return;
  s.fanOut.Queue(identity, message, skipOwner);
}

void NetworkServer::OnIdentityDestroyed(NetworkIdentity* identity) {
  // Destroyed by the engine while spawned: the clients must hear of it.
  if (S().spawned.count(identity->netId())) Withdraw(identity);
}

}  // namespace platform
