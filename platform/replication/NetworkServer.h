#pragma once
// The server side of the replication layer, one per engine context (static calls answer the context
// that runs now). It accepts connections from its transport, routes their messages to handlers,
// spawns networked objects to the connections that observe them, sends their state changes and
// carries commands to them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/replication/MessageHandlers.h"
#include "platform/replication/ObserverSets.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class InterestManagement;
class Transport;

class NetworkServer {
 public:
  static bool active();
  // Starts listening with `transport` (0: any free port). False when the transport refuses.
  // `maxConnections` counts authenticated connections (players); those still authenticating have
  // their own limit (SetAuthenticationLimits), so they can never keep players out.
  static bool Listen(std::shared_ptr<Transport> transport, uint16_t port, int maxConnections = 1024);
  // Disconnects everyone, stops the transport, destroys the spawned objects, forgets the handlers.
  static void Shutdown();
  static Transport* transport();
  static uint16_t port();

  // Connections in id order.
  static std::vector<RemoteClient*> Connections();
  // The same with their ids, without a copy: valid until a connection is added or removed.
  static const std::vector<ObserverEntry>& ConnectionsById();
  static RemoteClient* FindConnection(int connectionId);
  // Counts every connection added or removed: a holder of connection pointers checks them again
  // only when this moved since it last did.
  static uint64_t connectionChanges();
  static void DisconnectAll();

  // Events (set by the network manager). Without a connect handler a new connection counts as
  // authenticated at once; without a disconnect handler its objects are destroyed.
  static std::function<void(RemoteClient*)>& OnConnectedEvent();
  static std::function<void(RemoteClient*)>& OnDisconnectedEvent();
  static std::function<void(RemoteClient*, const std::string&)>& OnErrorEvent();

  // Handlers: a later registration for the same message replaces the earlier one.
  template <class T>
  static void RegisterHandler(std::function<void(RemoteClient&, const T&)> handler, bool requireAuthentication = true) {
    SetHandler(
        NetworkMessages::Id<T>(), std::string(MessageName<T>()),
        [handler = std::move(handler)](PeerConnection& c, NetworkReader& r, int) {
          T message = MessageHandlers::ReadWhole<T>(r);
          handler(static_cast<RemoteClient&>(c), message);
        },
        requireAuthentication);
  }
  template <class T>
  static void RegisterHandler(std::function<void(RemoteClient&, const T&, int channel)> handler,
                              bool requireAuthentication = true) {
    SetHandler(
        NetworkMessages::Id<T>(), std::string(MessageName<T>()),
        [handler = std::move(handler)](PeerConnection& c, NetworkReader& r, int channel) {
          T message = MessageHandlers::ReadWhole<T>(r);
          handler(static_cast<RemoteClient&>(c), message, channel);
        },
        requireAuthentication);
  }
  // The unread body of the message: the handler reads it itself.
  template <class T>
  static void RegisterRawHandler(std::function<void(RemoteClient&, NetworkReader&, int channel)> handler,
                                 bool requireAuthentication = true) {
    SetHandler(
        NetworkMessages::Id<T>(), std::string(MessageName<T>()),
        [handler = std::move(handler)](PeerConnection& c, NetworkReader& r, int channel) {
          handler(static_cast<RemoteClient&>(c), r, channel);
        },
        requireAuthentication);
  }
  template <class T>
  static void UnregisterHandler() {
    RemoveHandler(NetworkMessages::Id<T>());
  }

  template <class T>
  static void SendToAll(const T& message, int channel = Channels::Reliable, bool readyOnly = false) {
    PooledNetworkWriter w;
    NetworkMessages::Pack(message, *w);
    for (RemoteClient* c : Connections())
      if (!readyOnly || c->isReady) c->SendMessageBytes(w->ToSpan(), channel);
  }
  template <class T>
  static void SendToReady(const T& message, int channel = Channels::Reliable) {
    SendToAll(message, channel, true);
  }

  // ---- networked objects ----
  // Gives the object a network id and shows it to its observers. It needs a NetworkIdentity.
  static bool Spawn(GameObject* object, RemoteClient* owner = nullptr);
  // Makes the object the connection's player (ready and owned) and spawns it.
  static bool AddPlayerForConnection(RemoteClient* connection, GameObject* player);
  static void SetClientReady(RemoteClient* connection);
  static void SetClientNotReady(RemoteClient* connection);
  // Removes the object from every client and resets its identity; the object stays (pools).
  static void UnSpawn(GameObject* object);
  // Removes it from every client and destroys it.
  static void Destroy(GameObject* object);
  // Destroys every object the connection owns, its player among them.
  static void DestroyPlayerForConnection(RemoteClient* connection);
  static NetworkIdentity* FindSpawned(uint32_t netId);
  // Spawned objects in net id order.
  static std::vector<NetworkIdentity*> SpawnedObjects();
  // The spawned objects' net ids in order, without a look at the objects: valid until an object is
  // spawned or withdrawn. One destroyed but not yet withdrawn still counts.
  static const std::vector<uint32_t>& SpawnedNetIds();
  // The live objects of places [first, first + count) of SpawnedNetIds, in order, into `out`.
  static void SpawnedObjectsAt(std::size_t first, std::size_t count, std::vector<NetworkIdentity*>& out);
  static std::size_t SpawnedCount();

  // Observers: the interest management decides; without one, every ready connection observes
  // everything. The owner always observes its objects.
  static void SetInterestManagement(InterestManagement* interest);
  static InterestManagement* interestManagement();
  static void RebuildObservers(NetworkIdentity* identity, bool initialize);
  // The same with the interest management's set for the object found already (a batch rebuild);
  // the owner and the checks of the connections are applied as above.
  static void RebuildObservers(NetworkIdentity* identity, std::span<const ObserverEntry> interested);
  // The same for each object of a batch with its set (sets[i] for identities[i]); every connection
  // is told of its changes once the batch is done, in the order of the objects.
  static void RebuildObservers(std::span<NetworkIdentity* const> identities, const ObserverSets& sets);

  // State deltas go out at most `sendRate` times a second (the batches every frame).
  static void SetSendRate(int perSecond);
  static double sendInterval();
  // Authenticated connections that send no whole message for longer than `timeoutSeconds` are closed
  // (on by default, 60 s; pings come every 2 s, so a live client always answers within it).
  static void SetDisconnectInactive(bool on, double timeoutSeconds = 60);
  // Connections not authenticated yet: at most `maxPending` at once (a new one past it closes the
  // oldest), each closed once it sends no whole message for `idleSeconds`. Default 64 and 10 s.
  static void SetAuthenticationLimits(int maxPending, double idleSeconds);
  // Marks the connection authenticated when the player limit allows; otherwise closes it as the
  // server being full and answers false.
  static bool AcceptAuthenticated(RemoteClient* connection);

  // Frame steps, called by the network manager: transport events, then sends.
  static void NetworkEarlyUpdate();
  static void NetworkLateUpdate();

  // The layer's bookkeeping.
  static void OnIdentityDestroyed(NetworkIdentity* identity);

 private:
  static void SetHandler(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication);
  static void RemoveHandler(uint16_t id);
  // Shows the object to the connections of `next` that are live and ready (and to its owner), and
  // hides it from its other observers.
  static void ApplyObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& next);
  // Tells the connections what a batch rebuild queued, and changes their lists of what they observe.
  static void WriteQueuedShows();
};

}  // namespace platform
