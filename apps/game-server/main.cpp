// The dedicated server: one engine context ticking the server scene.
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Stops the loop on a signal, or after "-quitAfter=<seconds>" of real time.
class ServerLifetime : public platform::Component {
 public:
  double quitAfter = -1;

 protected:
  void Start() override { platform::Debug::Log("[GameServer] Server scene started"); }
  void Update() override {
    if (stopRequested || (quitAfter >= 0 && engine().realtimeSinceStartup() >= quitAfter)) {
      platform::Debug::Log("[GameServer] Stopping");
      engine().Quit(0);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::Engine engine(platform::EngineOptions{"server", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);

  double quitAfter = -1;
  if (auto v = engine.environment().ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());

  engine.scenes().RegisterScene("Server", [quitAfter](platform::Scene&) {
    auto* go = platform::GameObject::Create("ServerLifetime");
    go->AddComponent<ServerLifetime>()->quitAfter = quitAfter;
  });
  engine.scenes().LoadScene("Server");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameServer] Stopped");
  return code;
}
