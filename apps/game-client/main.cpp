// The batch client: connects to a server, waits until its player is spawned, then leaves. It is what
// the main job and server operators use to check that a server takes players.
//   game-client -connect=127.0.0.1 [-port=7777] [-quitAfter=30]
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/transport/TcpTransport.h"
#include "server/services/GameLogicBehavior.h"

namespace {

class ClientManager : public platform::NetworkManager {
 protected:
  void Start() override {
    platform::Debug::Log("[GameClient] Connecting to " + networkAddress + ":" + std::to_string(port));
    StartClient();
  }
  void Update() override {
    NetworkManager::Update();
    if (joined_) return;
    if (platform::NetworkIdentity* player = platform::NetworkClient::localPlayer()) {
      joined_ = true;
      platform::Debug::Log("[GameClient] Joined the server as player " + std::to_string(player->netId()));
      StopClient();
      engine().Quit(0);
    }
  }
  void OnClientConnect() override {
    platform::Debug::Log("[GameClient] Connected");
    NetworkManager::OnClientConnect();
  }
  void OnClientDisconnect() override {
    if (!joined_) {
      platform::Debug::LogError("[GameClient] Disconnected before joining");
      engine().Quit(1);
    }
    NetworkManager::OnClientDisconnect();
  }
  void OnClientError(const std::string& reason) override {
    platform::Debug::LogError("[GameClient] " + reason);
    NetworkManager::OnClientError(reason);
  }

 private:
  bool joined_ = false;
};

// Fails the run when the time limit passes before the player joined.
class JoinDeadline : public app::RunLifetime {
 protected:
  void Update() override {
    if (quitAfter >= 0 && engine().realtimeSinceStartup() >= quitAfter) {
      platform::Debug::LogError("[GameClient] No player after " + std::to_string(quitAfter) + " s");
      engine().Quit(1);
      return;
    }
    RunLifetime::Update();
  }
};

}  // namespace

int main(int argc, char** argv) {
  app::InstallSignalHandlers();
  app::InitWire();

  platform::Engine engine(platform::EngineOptions{"client", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);

  std::string address = engine.environment().ArgValue("-connect=").value_or("127.0.0.1");
  double quitAfter = 30;
  if (auto v = engine.environment().ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());
  uint16_t port = 0;
  if (!app::ReadPort(engine.environment(), port)) return 2;

  engine.scenes().RegisterScene("Client", [quitAfter, port, address](platform::Scene&) {
    auto* deadline = platform::GameObject::Create("ClientLifetime")->AddComponent<JoinDeadline>();
    deadline->quitAfter = quitAfter;
    deadline->tag = "GameClient";
    auto* net = platform::GameObject::Create("NetworkManager")->AddComponent<ClientManager>();
    net->transport = std::make_shared<platform::TcpTransport>();
    net->networkAddress = address;
    net->port = port;
    net->playerPrefab = app::PlayerTemplate();
    net->spawnPrefabs = {GameLogicBehavior::Template()};
  });
  engine.scenes().LoadScene("Client");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameClient] Stopped");
  return code;
}
