#pragma once
// The client side of the replication layer, one per engine context. It connects to a server over its
// transport, routes messages to handlers, creates the copies of the networked objects the server
// spawns (spawn handlers per asset id, else the registered template factory), applies their state
// and runs the calls the server sends them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/replication/MessageHandlers.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class Transport;

// Makes the object for a spawn message (from a pool, say); null refuses the spawn.
using SpawnHandlerDelegate = std::function<GameObject*(const SpawnMessage& message)>;
// Takes an object back when the server unspawns it (instead of destroying it).
using UnSpawnDelegate = std::function<void(GameObject* object)>;
// Builds a fresh object of a template: its NetworkIdentity and networked components in the order
// the server's copy has them.
using SpawnFactory = std::function<GameObject*()>;

class NetworkClient {
 public:
  // Connecting or connected.
  static bool active();
  static bool isConnecting();
  static bool isConnected();
  static ConnectionToServer* connection();
  static bool ready();
  static NetworkIdentity* localPlayer();

  static void Connect(std::shared_ptr<Transport> transport, const std::string& address, uint16_t port);
  // Asks the transport to close; the disconnect is handled when the transport reports it.
  static void Disconnect();
  // Closes at once: the disconnect is handled now, the spawned copies are removed, the handlers
  // and the transport are let go.
  static void Shutdown();
  static Transport* transport();

  // Events (set by the network manager). Without a connect handler the connection counts as
  // authenticated at once.
  static std::function<void()>& OnConnectedEvent();
  static std::function<void()>& OnDisconnectedEvent();
  static std::function<void(const std::string&)>& OnErrorEvent();

  template <class T>
  static void RegisterHandler(std::function<void(const T&)> handler, bool requireAuthentication = true) {
    SetHandler(
        NetworkMessages::Id<T>(), std::string(MessageName<T>()),
        [handler = std::move(handler)](PeerConnection&, NetworkReader& r, int) {
          T message = MessageHandlers::ReadWhole<T>(r);
          handler(message);
        },
        requireAuthentication);
  }
  template <class T>
  static void RegisterRawHandler(std::function<void(NetworkReader&, int channel)> handler,
                                 bool requireAuthentication = true) {
    SetHandler(
        NetworkMessages::Id<T>(), std::string(MessageName<T>()),
        [handler = std::move(handler)](PeerConnection&, NetworkReader& r, int channel) { handler(r, channel); },
        requireAuthentication);
  }
  template <class T>
  static void UnregisterHandler() {
    RemoveHandler(NetworkMessages::Id<T>());
  }

  // Queues the message for the end of the frame; nothing (and an error line) without a connection.
  template <class T>
  static void Send(const T& message, int channel = Channels::Reliable) {
    if (ConnectionToServer* c = connection())
      c->Send(message, channel);
    else
      ReportSendWithoutConnection(MessageName<T>());
  }

  // Tells the server this client is ready for objects.
  static bool Ready();
  // Asks the server for this connection's player object.
  static bool AddPlayer();

  // Spawning.
  static void RegisterPrefab(uint32_t assetId, SpawnFactory factory);
  static void RegisterSpawnHandler(uint32_t assetId, SpawnHandlerDelegate spawn, UnSpawnDelegate unspawn);
  static void UnregisterSpawnHandler(uint32_t assetId);
  static void ClearSpawners();
  // Which objects the server spawns here are made at all: a spawn the filter refuses (by asset id
  // and whether this client owns it) makes nothing, and the server's later messages for it are
  // dropped without a word until it goes. For a client that never shows what it refuses (a load
  // run's bots leave out the other players); no filter: every spawn is made.
  using SpawnFilter = std::function<bool(uint32_t assetId, bool isOwner)>;
  static void SetSpawnFilter(SpawnFilter keep);
  // Spawns refused and not gone yet.
  static std::size_t DeclinedCount();
  static NetworkIdentity* FindSpawned(uint32_t netId);
  static std::vector<NetworkIdentity*> SpawnedObjects();
  static std::size_t SpawnedCount();

  static void NetworkEarlyUpdate();
  static void NetworkLateUpdate();

  // The layer's bookkeeping.
  static void OnIdentityDestroyed(NetworkIdentity* identity);
  static double timeOffset();
  static double rtt();

 private:
  static void SetHandler(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication);
  static void RemoveHandler(uint16_t id);
  static void ReportSendWithoutConnection(std::string_view messageName);
};

}  // namespace platform
