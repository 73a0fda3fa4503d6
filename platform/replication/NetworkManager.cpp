/*
 * Runs one side of the network at a time, with mode_ deciding which side is ticked and which stop
 * method has work to do. Starting a side installs callbacks that capture this manager, and
 * stopping clears the connect, disconnect and error ones, so a manager must stop before it goes
 * away. A new connection passes through the authenticator, or straight on when there is none, and
 * only then reaches the overridable connect hook. By default the client then says it is ready and
 * asks for its player, which the server builds from the player template.
 */
#include "platform/replication/NetworkManager.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/Hash.h"
#include "platform/replication/NetworkAuthenticator.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

namespace platform {

namespace {

// A setting's number within [least, most]; none when the setting is absent or does not read (then
// logged, so a typo does not pass unnoticed).
std::optional<double> NumberSetting(const Environment& environment, const char* name, double least, double most) {
  auto text = environment.GetVariable(name);
  if (!text || text->empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be consumed, so "12x" is refused although 12 parses. from_chars also reads
  // "nan", which would slip through both range comparisons, hence the isfinite test.
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value < least ||
      value > most) {
    Debug::LogWarning(std::string("[NetworkManager] ") + name + "=\"" + *text + "\" is not a number from " +
                      std::to_string(least) + " to " + std::to_string(most) + ": the default stays");
    return std::nullopt;
  }
  return value;
}

}  // namespace

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

// Server and client each derive the id from the name alone, so a template without its own id must
// bear the same name on both sides.
uint32_t NetworkManager::AssetIdFromName(std::string_view name) {
  const uint32_t id = Fnv1a32(name);
  return id == 0 ? 1 : id;  // 0 means "no template"
}

GameObject* NetworkManager::Instantiate(const SpawnTemplate& spawnTemplate) {
  if (!spawnTemplate.create) return nullptr;
  GameObject* object = spawnTemplate.create();
  if (!object) return nullptr;
  if (auto* identity = object->GetComponent<NetworkIdentity>()) {
    identity->assetId = TemplateAssetId(spawnTemplate);
  }
  return object;
}

void NetworkManager::Awake() {
  // The duplicate returns before it takes the instance, so its OnDestroy leaves the running
  // manager alone.
  if (HasInstance() && Instance() != this) {
    Debug::LogWarning("[NetworkManager] a second network manager in this context: it is removed");
    platform::Destroy(this);
    return;
  }
  SetInstance(this);
}

void NetworkManager::OnDestroy() {
  if (Instance() != this) return;  // a removed duplicate
  // Each stop checks mode_ itself, so at most one of the two does anything. The instance is
  // cleared last, so the stop hooks can still find it.
  StopClient();
  StopServer();
  ClearInstanceIf(this);
}

void NetworkManager::OnApplicationQuit() {
  StopClient();
  StopServer();
}

void NetworkManager::ReadLimitSettings(TransportOptions& options) {
  const Environment& environment = engine().environment();
  // The cast drops a fraction: "100.7" gives 100 players. Call this before StartServer, which
  // hands the limits on.
  if (auto v = NumberSetting(environment, "GAME_MAX_PLAYERS", 1, 1 << 20)) maxConnections = static_cast<int>(*v);
  if (auto v = NumberSetting(environment, "GAME_MAX_PENDING_LOGINS", 1, 1 << 20))
    maxPendingAuthentication = static_cast<int>(*v);
  if (auto v = NumberSetting(environment, "GAME_LOGIN_TIMEOUT", 0.1, 3600)) authenticationTimeout = *v;
  if (auto v = NumberSetting(environment, "GAME_IDLE_TIMEOUT", 0, 86400)) inactiveTimeout = *v;
  // Fractions of a megabyte count here: 1.5 gives 1572864 bytes.
  if (auto v = NumberSetting(environment, "GAME_RECEIVE_BUDGET_MB", 1, 1 << 20))
    options.receiveBudget = static_cast<std::size_t>(*v * 1024 * 1024);
  if (auto v = NumberSetting(environment, "GAME_FRAME_TIMEOUT", 0.1, 3600)) options.frameTimeoutSeconds = *v;
  // Set even when no variable is present. With the defaults it is 1024 + 64 = 1088, so logins in
  // progress do not take the places of players.
  options.maxConnections = maxConnections + maxPendingAuthentication;
}

void NetworkManager::Update() {
  if (mode_ == NetworkManagerMode::ServerOnly) NetworkServer::NetworkEarlyUpdate();
  if (mode_ == NetworkManagerMode::ClientOnly) NetworkClient::NetworkEarlyUpdate();
}

void NetworkManager::LateUpdate() {
  // The mode is read anew, so a side that stopped since Update gets no late tick.
  if (mode_ == NetworkManagerMode::ServerOnly) NetworkServer::NetworkLateUpdate();
  if (mode_ == NetworkManagerMode::ClientOnly) NetworkClient::NetworkLateUpdate();
}

// ---- server ----

bool NetworkManager::StartServer() {
  if (mode_ == NetworkManagerMode::ClientOnly) {
    Debug::LogError("[NetworkManager] the client runs in this context: one server or one client per context");
    return false;
  }
  // True means that the server is running, not that this call started it.
  if (NetworkServer::active()) {
    Debug::LogWarning("[NetworkManager] the server is already running");
    return true;
  }
  NetworkServer::SetSendRate(sendRate);
  NetworkServer::SetAuthenticationLimits(maxPendingAuthentication, authenticationTimeout);
  NetworkServer::SetDisconnectInactive(inactiveTimeout > 0, inactiveTimeout);
  // A failed Listen leaves mode_ Offline and no callbacks installed, so the start can simply be
  // tried again.
  if (!NetworkServer::Listen(transport, port, maxConnections)) return false;
  mode_ = NetworkManagerMode::ServerOnly;
  NetworkServer::OnConnectedEvent() = [this](RemoteClient* c) { OnServerConnectInternal(c); };
  NetworkServer::OnDisconnectedEvent() = [this](RemoteClient* c) { OnServerDisconnect(c); };
  NetworkServer::OnErrorEvent() = [this](RemoteClient* c, const std::string& reason) { OnServerError(c, reason); };
  NetworkServer::RegisterHandler<ReadyMessage>([this](RemoteClient& c, const ReadyMessage&) { OnServerReady(&c); });
  NetworkServer::RegisterHandler<AddPlayerMessage>(
      [this](RemoteClient& c, const AddPlayerMessage&) { OnServerAddPlayer(&c); });
  // The callback is set before the authenticator starts, so it is in place for the first result.
  if (NetworkAuthenticator* auth = authenticator.get()) {
    auth->OnServerAuthenticated = [this](RemoteClient* c) { OnServerAuthenticated(c); };
    auth->OnStartServer();
  }
  OnStartServer();
  return true;
}

void NetworkManager::StopServer() {
  if (mode_ != NetworkManagerMode::ServerOnly) return;
  // The authenticator and the hook are told first, while the server is still up. The events are
  // cleared after Shutdown, so that a disconnect raised by it still reaches its hook.
  if (NetworkAuthenticator* auth = authenticator.get()) auth->OnStopServer();
  OnStopServer();
  NetworkServer::Shutdown();
  NetworkServer::OnConnectedEvent() = nullptr;
  NetworkServer::OnDisconnectedEvent() = nullptr;
  NetworkServer::OnErrorEvent() = nullptr;
  mode_ = NetworkManagerMode::Offline;
}

void NetworkManager::OnServerConnectInternal(RemoteClient* connection) {
  if (NetworkAuthenticator* auth = authenticator.get())
    auth->OnServerAuthenticate(connection);
  else
    OnServerAuthenticated(connection);
}

void NetworkManager::OnServerAuthenticated(RemoteClient* connection) {
  // An authenticator may answer late or twice, so a connection that is closing or has already
  // passed is ignored.
  if (!connection || connection->isClosing() || connection->isAuthenticated) return;
  if (!NetworkServer::AcceptAuthenticated(connection)) return;
  OnServerConnect(connection);
}

void NetworkManager::OnServerDisconnect(RemoteClient* connection) {
  NetworkServer::DestroyPlayerForConnection(connection);
}

void NetworkManager::OnServerReady(RemoteClient* connection) { NetworkServer::SetClientReady(connection); }

void NetworkManager::OnServerAddPlayer(RemoteClient* connection) {
  GameObject* player = Instantiate(playerPrefab);
  if (!player) {
    Debug::LogError("[NetworkManager] no player template: " + connection->ToString() + " gets no player");
    return;
  }
  // The start is applied before the player is handed to the server, so it is in place when the
  // object is first spawned. Without a start position the player stays where its template put it.
  if (Transform* start = GetStartPosition()) {
    player->transform().SetPosition(start->position());
    player->transform().localRotation = start->localRotation;
  }
  player->SetName(playerPrefab.name + " [connId=" + std::to_string(connection->connectionId()) + "]");
  // A refused player belongs to no connection, so it is destroyed here rather than left in the
  // scene.
  if (!NetworkServer::AddPlayerForConnection(connection, player)) platform::Destroy(player);
}

void NetworkManager::OnServerError(RemoteClient* connection, const std::string& reason) {
  Debug::LogWarning("[NetworkManager] server error on " + (connection ? connection->ToString() : std::string("?")) +
                    ": " + reason);
}

Transform* NetworkManager::GetStartPosition() {
  // Starts whose object is gone are dropped first, so the turn falls only on live ones. Three
  // starts are given out as 0, 1, 2, 0; if one then disappears, index 4 picks 4 % 2 = 0.
  std::erase_if(startPositions, [](const Ref<Transform>& t) { return !t; });
  if (startPositions.empty()) return nullptr;
  Transform* t = startPositions[startPositionIndex_ % startPositions.size()].get();
  ++startPositionIndex_;
  return t;
}

// ---- client ----

void NetworkManager::RegisterClientPrefabs() {
  auto add = [](const SpawnTemplate& t) {
    if (!t.create) return;
    // The factory holds its own copy of the template, so later changes to playerPrefab or
    // spawnPrefabs do not reach it.
    NetworkClient::RegisterPrefab(TemplateAssetId(t), [t] { return Instantiate(t); });
  };
  add(playerPrefab);
  for (const SpawnTemplate& t : spawnPrefabs) add(t);
}

void NetworkManager::StartClient() {
  if (mode_ == NetworkManagerMode::ServerOnly) {
    Debug::LogError("[NetworkManager] the server runs in this context: one server or one client per context");
    return;
  }
  if (NetworkClient::active()) {
    Debug::LogWarning("[NetworkManager] the client is already running");
    return;
  }
  // Set before Connect, because StopClient acts only in ClientOnly mode and a disconnect must be
  // able to end the client. The templates are registered first too, ready for the first spawn.
  mode_ = NetworkManagerMode::ClientOnly;
  RegisterClientPrefabs();
  NetworkClient::OnConnectedEvent() = [this] { OnClientConnectInternal(); };
  NetworkClient::OnDisconnectedEvent() = [this] { OnClientDisconnectInternal(); };
  NetworkClient::OnErrorEvent() = [this](const std::string& reason) { OnClientError(reason); };
  if (NetworkAuthenticator* auth = authenticator.get()) {
    auth->OnClientAuthenticated = [this] { OnClientAuthenticated(); };
    auth->OnStartClient();
  }
  NetworkClient::Connect(transport, networkAddress, port);
  OnStartClient();
}

void NetworkManager::StopClient() {
  if (mode_ != NetworkManagerMode::ClientOnly || stoppingClient_) return;
  // mode_ stays ClientOnly until the end, so this flag is what stops re-entry: a disconnect raised
  // by Shutdown comes back here through OnClientDisconnect and returns at once.
  stoppingClient_ = true;
  if (NetworkAuthenticator* auth = authenticator.get()) auth->OnStopClient();
  OnStopClient();
  NetworkClient::Shutdown();
  NetworkClient::OnConnectedEvent() = nullptr;
  NetworkClient::OnDisconnectedEvent() = nullptr;
  NetworkClient::OnErrorEvent() = nullptr;
  mode_ = NetworkManagerMode::Offline;
  stoppingClient_ = false;
}

void NetworkManager::OnClientConnectInternal() {
  if (NetworkAuthenticator* auth = authenticator.get())
    auth->OnClientAuthenticate();
  else
    OnClientAuthenticated();
}

void NetworkManager::OnClientAuthenticated() {
  ConnectionToServer* connection = NetworkClient::connection();
  if (!connection || connection->isAuthenticated) return;
  // Set before the hook, so a second report from the authenticator does not ask for another
  // player.
  connection->isAuthenticated = true;
  OnClientConnect();
}

void NetworkManager::OnClientConnect() {
  // Ready is sent before the player is asked for. An override that does not call this method has
  // to do both itself.
  if (!NetworkClient::ready()) NetworkClient::Ready();
  if (autoCreatePlayer) NetworkClient::AddPlayer();
}

void NetworkManager::OnClientDisconnectInternal() { OnClientDisconnect(); }

void NetworkManager::OnClientDisconnect() {
  // The server went away: the client is over (StopClient does nothing while it already stops).
  StopClient();
}

void NetworkManager::OnClientError(const std::string& reason) {
  Debug::LogWarning("[NetworkManager] client error: " + reason);
}

}  // namespace platform
