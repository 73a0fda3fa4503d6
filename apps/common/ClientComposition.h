#pragma once
// The client's composition: the one list, in order, of what a client creates in its scene. The
// join check and the end-to-end session of game-client, the load benchmark's bots and the tests
// build their clients here; the batch session only adds its journey and its probes on top of the
// scene a player gets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/download/ServerRegion.h"
#include "data/model/ModelEnums.h"
#include "platform/replication/NetworkManager.h"
#include "tools/e2e/BatchClientScene.h"

namespace platform {
class Camera;
class Transport;
}  // namespace platform
namespace KDR::DataModels::BaseModels {
class SharedDataTables;
}
class CharacterCamera;
class ClientClanManager;
class ClientManager;
class ClientUIScene;
class HUDSystem;
class IngameNotifyManager;
class LoginView;
class MapManager;
class NetworkManagerMMO;
class SoundManager;
class UIManager;
class UINoticeBridge;

namespace app {

struct ClientOptions {
  std::shared_ptr<platform::Transport> transport;
  KDR::DataModels::BaseModels::TransmissionType transmission = KDR::DataModels::BaseModels::TransmissionType::TCP;
  // The player object and the other networked objects the server spawns; left empty: the
  // programs' own (PlayerTemplate, SceneSpawnTemplates).
  platform::SpawnTemplate playerTemplate;
  std::vector<platform::SpawnTemplate> spawnTemplates;
  // The one server region: its id, the address and the port (both transports).
  std::string regionId = "LocalServer";
  std::string address = "localhost";
  uint16_t port = 3001;
  // The other servers of the region list, which a login redirect or a server transfer routes to
  // (each by its server index as the region id).
  std::vector<ServerRegion> otherServers;
  // The static data tables the clients of one process read together (a load run's bots); null:
  // this client's own.
  std::shared_ptr<KDR::DataModels::BaseModels::SharedDataTables> dataTables;
  // With false the UI scene holds the login window (and what `standIns` adds) alone, neither the
  // HUD system nor the world view's tile pool is made, and the network pools keep no stock of
  // objects: a client then costs a fraction of the memory, for a load run's bots that never look
  // at the screen.
  bool gameWindows = true;
  // With false the objects of the other players are not made here (the server's messages for them
  // are read and dropped): a load run's bots then cost no memory per player in sight.
  bool otherPlayers = true;
  // Windows that stand in for the scene's own of their kind: added to the gate canvas before the
  // game windows, so the UI manager finds them first.
  std::function<void(ClientUIScene&)> standIns;
};

struct ClientParts {
  NetworkManagerMMO* network = nullptr;
  ClientManager* session = nullptr;
  IngameNotifyManager* notices = nullptr;
  UINoticeBridge* noticeBridge = nullptr;
  ClientClanManager* clans = nullptr;
  platform::Camera* camera = nullptr;
  CharacterCamera* characterCamera = nullptr;
  SoundManager* sound = nullptr;
  MapManager* worldView = nullptr;  // null without the game windows
  HUDSystem* hud = nullptr;         // null without the game windows
  UIManager* ui = nullptr;
  LoginView* loginView = nullptr;
};

// Builds the client's scene in the running engine context.
ClientParts ComposeClient(const ClientOptions& options);

// The web services of a client: the game API (news, events, remote configuration), analytics,
// rewarded ads and push messages. Each keeps itself across scene loads, so a boot scene that makes
// them first leaves the game scene's to stand down.
void CreateWebServices();

// The end-to-end session's client: the same scene, the chat and craft probes standing in for the
// scene's chat and craft windows (and, without the game windows, the automation probe for the
// automation window), then the bootstrap and the session journey when the command line asks.
Corvane::Testing::BatchClientParts ComposeBatchClient(const Corvane::Testing::BatchClientOptions& options);

}  // namespace app
