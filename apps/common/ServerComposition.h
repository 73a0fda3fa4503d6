#pragma once
// The dedicated server's scene, put together in one place: ComposeServer makes, in order, every
// object the server runs and every provider of the ports the server's code asks for (see the list
// in ServerComposition.cpp). game-server's main calls it inside its "Server" scene; the programs'
// tests call it to start the same scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/records/WorldLandRecords.h"
#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

class BattleManager;
namespace KDR::Persistence {
class IDataStorage;
}
class NetworkAuthenticatorMMO;
class NetworkManagerMMO;
class ServerWorld;

namespace app {

struct ServerOptions {
  // The lands every client receives at log-in (ServerWorld::ReadConfig).
  std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> worldConfig;
  uint16_t port = 7777;
  // The transport the clients reach the server on, from the limits the deployment sets; null: TCP
  // with TLS. Tests give the in-process loopback.
  std::function<std::shared_ptr<platform::Transport>(const platform::TransportOptions&)> makeTransport;
  // The store behind the hub (OpenServerStore); null: the file store of the data folder.
  std::shared_ptr<KDR::Persistence::IDataStorage> store;
};

// The server's store on the database of GAME_DATABASE_URL; null without that setting (the file
// store of the data folder serves), and null with the reason in `error` when the database cannot be
// used: the server then does not start on another store than the one it was given.
std::shared_ptr<KDR::Persistence::IDataStorage> OpenServerStore(std::string& error);

// What the composition made that its callers hold on to.
struct ServerScene {
  BattleManager* hub = nullptr;
  ServerWorld* world = nullptr;
  NetworkManagerMMO* network = nullptr;
  NetworkAuthenticatorMMO* authenticator = nullptr;
};

// Builds the server's scene in the running engine context. The network manager starts listening
// when the scene's objects start (the next frame): it spawns the game-logic object, whose start
// builds the world and runs the hub's start-up, and the chat object, and logs
// "[GameServer] Listening on port <n>" once the hub takes logins. A world that cannot be built, or a
// port that cannot be listened on, stops the engine with exit code 1.
ServerScene ComposeServer(const ServerOptions& options);

}  // namespace app
