#pragma once
// What the batch end-to-end client adds to a player's client scene (apps/common/ClientComposition
// builds that scene): without the game windows the probes standing in for the chat and automation
// windows, the bootstrap (when the command line asks for it) and the session journey.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/download/RemoteConfig.h"
#include "data/download/ServerRegion.h"
#include "platform/engine/Vector.h"
#include "platform/replication/NetworkManager.h"

namespace platform {
class Transport;
}
class ClientUIScene;
namespace KDR::DataModels::BaseModels {
class SharedDataTables;
}
class ClientManager;
class LoginView;
class NetworkManagerMMO;
class UIManager;

namespace Corvane::Testing {

class BatchChatProbe;
class BatchSessionJourney;
class HeadlessE2EClientBootstrap;

struct BatchClientOptions {
  std::shared_ptr<platform::Transport> transport;
  KDR::DataModels::BaseModels::TransmissionType transmission = KDR::DataModels::BaseModels::TransmissionType::TCP;
  platform::SpawnTemplate playerTemplate;
  std::vector<platform::SpawnTemplate> spawnTemplates;
  // The one server region: its id, the address and the port (both transports).
  std::string regionId = "LocalServer";
  std::string address = "localhost";
  uint16_t port = 3001;
  // The other servers a login redirect or a server transfer routes to.
  std::vector<ServerRegion> otherServers;
  // Seconds of real time the session may take.
  double timeLimit = 120;
  // The account of the run's second player, whom the session waits to meet; empty: none.
  std::string partner;
  // Where to walk to meet the partner while it is out of sight (a later run, whose players left
  // off apart); none: the session waits where the player stands.
  std::optional<platform::Vector2> meetAt;
  // The session moves its character to another server of the list through the ship land's
  // transfer window and plays a step there (BatchTransferSteps), leaving the steps after the
  // centre land's arrival; `walkOnly` plays the login and the walk alone.
  bool transfer = false;
  bool walkOnly = false;
  // The static data tables the clients of one process read together (a load run's bots); null:
  // this client's own.
  std::shared_ptr<KDR::DataModels::BaseModels::SharedDataTables> dataTables;
  // With false the UI scene holds the login window and the probes alone, the automation probe
  // asking the server for the player's automation settings as the automation window does: what the
  // session sends stays the same, and a client costs a fraction of the memory (a load run's bots).
  bool gameWindows = true;
  // With false the objects of the other players are not made here (the server's messages for them
  // are read and dropped): a load run's bots, which never look at one another, then cost no memory
  // per player in sight. The session's meeting needs them.
  bool otherPlayers = true;
};

struct BatchClientParts {
  ClientManager* session = nullptr;
  NetworkManagerMMO* network = nullptr;
  UIManager* ui = nullptr;
  LoginView* loginView = nullptr;
  BatchChatProbe* chat = nullptr;                   // null with the game windows: their chat window takes the lines
  HeadlessE2EClientBootstrap* bootstrap = nullptr;  // null unless batch mode with "-e2eAutoLogin"
  BatchSessionJourney* journey = nullptr;           // null without a bootstrap
};

// Without the game windows, the probes standing in for the chat and automation windows, in the
// gate canvas before the scene's own windows so the UI manager finds them first; nothing with them.
void AddBatchProbes(ClientUIScene& scene, BatchClientParts& parts, bool gameWindows);
// The bootstrap and, when it installed itself, the session journey over the probes.
void AddBatchSession(BatchClientParts& parts, const BatchClientOptions& options);

}  // namespace Corvane::Testing
