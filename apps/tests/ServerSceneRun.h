#pragma once
// The dedicated server's scene as game-server's main starts it (app::ComposeServer), in an engine
// context of its own on the manual clock, over the in-process loopback transport, on a data folder
// the test gives and with the built-in resources and world. Settings are the context's own
// variables, so cases running side by side do not share them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "apps/common/ServerComposition.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Scene.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "world/ServerWorld.h"

namespace server_scene_test {

class ServerSceneRun {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  ServerSceneRun(const std::filesystem::path& dataFolder, const std::map<std::string, std::string>& settings = {})
      : engine(platform::EngineOptions{"server", true, -1}) {
    platform::EngineScope scope(engine);
    platform::Environment& env = engine.environment();
    env.SetPersistentDataPath(dataFolder.string());
    for (const auto& [name, value] : settings) env.SetVariable(name, value);
    std::string error;
    app::ServerOptions options;
    options.worldConfig =
        ServerWorld::ReadConfig(env.resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
    EXPECT_TRUE(options.worldConfig) << error;
    options.port = 7777;
    auto loopback = network;
    options.makeTransport = [loopback](const platform::TransportOptions&) {
      return std::make_shared<platform::LoopbackTransport>(loopback);
    };
    app::InitWire();
    engine.scenes().RegisterScene("Server", [this, options](platform::Scene&) { scene = app::ComposeServer(options); });
    engine.scenes().LoadScene("Server");
  }
  ~ServerSceneRun() { Stop(); }
  ServerSceneRun(const ServerSceneRun&) = delete;
  ServerSceneRun& operator=(const ServerSceneRun&) = delete;

  template <class F>
  auto In(F f) -> decltype(f()) {
    platform::EngineScope scope(engine);
    return f();
  }

  // Frames until the server announces its port (its hub takes logins); false when it did not
  // within `maxFrames`.
  bool Start(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !stopped_; ++i) {
      if (log.Contains("[GameServer] Listening on port")) return true;
      engine.Tick(kDt);
    }
    return log.Contains("[GameServer] Listening on port");
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames && !stopped_; ++i) engine.Tick(kDt);
  }
  // As the program ends: the scene goes and the store writes what it holds.
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    platform::EngineScope scope(engine);
    engine.Shutdown();
  }

  platform::LogCapture log;
  std::shared_ptr<platform::LoopbackNetwork> network = std::make_shared<platform::LoopbackNetwork>();
  platform::Engine engine;
  app::ServerScene scene;

 private:
  bool stopped_ = false;
};

}  // namespace server_scene_test
