#pragma once
// The network manager: the component that starts and stops the server and the client of its engine
// context over the transport it is given, ticks them each frame, runs the authenticator and calls
// its hooks, which a game's manager overrides. One server or one client per context (no host mode).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/EngineForward.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class NetworkAuthenticator;
class Transport;
struct TransportOptions;

// A template of networked objects: what the server instantiates and what the client builds when it
// is spawned there.
struct SpawnTemplate {
  std::string name;
  uint32_t assetId = 0;
  // Builds the object with its NetworkIdentity (whose assetId the manager sets) and components.
  std::function<GameObject*()> create;
};

enum class NetworkManagerMode { Offline, ServerOnly, ClientOnly };

class NetworkManager : public Component, public SingleInstance<NetworkManager> {
 public:
  NetworkManager();
  ~NetworkManager() override;

  std::shared_ptr<Transport> transport;
  std::string networkAddress = "localhost";
  uint16_t port = 7777;
  // Server: authenticated connections (players) at once.
  int maxConnections = 1024;
  // Server: connections still authenticating, and how long one may send nothing whole; authenticated
  // ones are closed after `inactiveTimeout` seconds without a message (0 or less: never).
  int maxPendingAuthentication = 64;
  double authenticationTimeout = 10;
  double inactiveTimeout = 60;
  int sendRate = 30;
  // The client asks for its player once connected.
  bool autoCreatePlayer = true;
  Ref<NetworkAuthenticator> authenticator;
  SpawnTemplate playerPrefab;
  std::vector<SpawnTemplate> spawnPrefabs;
  std::vector<Ref<Transform>> startPositions;

  NetworkManagerMode mode() const { return mode_; }
  // Server: takes the limits above, and those of the transport's `options`, from this context's
  // variables where set: "GAME_MAX_PLAYERS", "GAME_MAX_PENDING_LOGINS", "GAME_LOGIN_TIMEOUT",
  // "GAME_IDLE_TIMEOUT", "GAME_RECEIVE_BUDGET_MB", "GAME_FRAME_TIMEOUT". A value that does not read
  // is logged and leaves the default. The transport's connection limit becomes the players plus
  // those authenticating.
  void ReadLimitSettings(TransportOptions& options);
  bool StartServer();
  void StopServer();
  void StartClient();
  void StopClient();

  // Instantiates a template, setting its identity's asset id; null when it has no factory.
  static GameObject* Instantiate(const SpawnTemplate& spawnTemplate);
  static uint32_t AssetIdFromName(std::string_view name);
  // A template's asset id: its own, else the one derived from its name.
  static uint32_t TemplateAssetId(const SpawnTemplate& spawnTemplate) {
    return spawnTemplate.assetId != 0 ? spawnTemplate.assetId : AssetIdFromName(spawnTemplate.name);
  }

  // ---- hooks ----
  virtual void OnStartServer() {}
  virtual void OnStopServer() {}
  virtual void OnStartClient() {}
  virtual void OnStopClient() {}
  // Server: a connection passed authentication.
  virtual void OnServerConnect(RemoteClient*) {}
  // Server: a connection went away. Default: its objects are destroyed.
  virtual void OnServerDisconnect(RemoteClient* connection);
  // Server: the client said it is ready. Default: it starts observing.
  virtual void OnServerReady(RemoteClient* connection);
  // Server: the client asked for its player. Default: the player template at a start position.
  virtual void OnServerAddPlayer(RemoteClient* connection);
  virtual void OnServerError(RemoteClient* connection, const std::string& reason);
  // Client: the connection passed authentication. Default: ready, and the player when
  // autoCreatePlayer is set.
  virtual void OnClientConnect();
  // Client: the connection went away. Default: the client is stopped.
  virtual void OnClientDisconnect();
  virtual void OnClientError(const std::string& reason);
  // The next start position in turn, or null when there are none.
  virtual Transform* GetStartPosition();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void OnServerConnectInternal(RemoteClient* connection);
  void OnServerAuthenticated(RemoteClient* connection);
  void OnClientConnectInternal();
  void OnClientAuthenticated();
  void OnClientDisconnectInternal();
  void RegisterClientPrefabs();

  NetworkManagerMode mode_ = NetworkManagerMode::Offline;
  bool stoppingClient_ = false;
  std::size_t startPositionIndex_ = 0;
};

}  // namespace platform
