// The dedicated server: one engine context ticking the server scene, listening for clients over the
// encrypted TCP transport.
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/PeerConnection.h"
#include "platform/transport/TcpTransport.h"

namespace {

class ServerManager : public platform::NetworkManager {
 public:
  bool failed = false;

 protected:
  void Start() override {
    if (!StartServer()) {
      platform::Debug::LogError("[GameServer] Could not listen on port " + std::to_string(port));
      failed = true;
      engine().Quit(1);
      return;
    }
    platform::Debug::Log("[GameServer] Listening on port " + std::to_string(transport->ServerPort()));
  }
  void OnServerConnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client connected from " + connection->address());
  }
  void OnServerDisconnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client left: " + connection->address());
    NetworkManager::OnServerDisconnect(connection);
  }
};

}  // namespace

int main(int argc, char** argv) {
  app::InstallSignalHandlers();
  app::InitWire();

  platform::Engine engine(platform::EngineOptions{"server", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);

  double quitAfter = -1;
  if (auto v = engine.environment().ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());
  uint16_t port = 0;
  if (!app::ReadPort(engine.environment(), port)) return 2;

  engine.scenes().RegisterScene("Server", [quitAfter, port](platform::Scene&) {
    auto* go = platform::GameObject::Create("ServerLifetime");
    auto* lifetime = go->AddComponent<app::RunLifetime>();
    lifetime->quitAfter = quitAfter;
    lifetime->tag = "GameServer";
    auto* net = platform::GameObject::Create("NetworkManager")->AddComponent<ServerManager>();
    platform::TransportOptions options;
    net->ReadLimitSettings(options);
    net->transport = std::make_shared<platform::TcpTransport>(options);
    net->port = port;
    net->playerPrefab = app::PlayerTemplate();
    platform::Debug::Log("[GameServer] Server scene started");
  });
  engine.scenes().LoadScene("Server");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameServer] Stopped");
  return code;
}
