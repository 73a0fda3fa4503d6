/*
 * Checks how a client asks the server for its world configuration and keeps the replies. A request
 * marks the manager as downloading, and a reply closes it, becomes the available configuration and
 * moves the earlier one to the fallback. The fixture tests call WorldConfigCommands directly with
 * recording stubs, while the last test sends both remote calls through a loopback network. There
 * the player object passes the command to the server code, whose answer returns through the same
 * object on the client.
 */
#include <gtest/gtest.h>

#include "events/ports/ISession.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/replication/tests/ReplicationTestSupport.h"
#include "world/manager/WorldConfigCommands.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace world_config_download_test {

using namespace world_test;
using WorldConfigPtr = std::shared_ptr<const BM::WorldConfig>;

class RecordingSession : public SessionStub {
 public:
  std::vector<std::string> signals;
  bool IsCorrectClientToken(std::string_view) const override { return true; }
  // The view is copied into a string because the text behind it need not outlive the call.
  void AddLoadingProgress(std::string_view signal) override { signals.emplace_back(signal); }
};

class RecordingPlayer : public NullPlayerBehavior {
 public:
  int commands = 0;
  std::vector<WorldConfigPtr> replies;
  void CmdRequestWorldConfig() override { ++commands; }
  void TargetReceiveWorldConfig(WorldConfigPtr config) override { replies.push_back(std::move(config)); }
};

// Members are built in declaration order, so the engine exists before the scope enters it, and the
// manager is fetched with that scope active. Keep this order: destruction runs in reverse and
// leaves the scope before the engine goes.
class WorldConfigDownload : public ::testing::Test {
 protected:
  WorldConfigDownload() : scope_(engine_) { manager_ = WorldManager::Instance(); }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  WorldManager* manager_ = nullptr;
};

TEST_F(WorldConfigDownload, TheFourSequences) {
  // Shared pointers compare by address, so the checks below ask for these very objects and not for
  // equal contents.
  const WorldConfigPtr a = World({Land("A", {0, 0}, 1, 1, 1, 1, 1)}), b = World({});
  // Held by reference, so later checks see the state after each reply.
  const auto& downloader = manager_->Downloader();

  // Before any request nothing is available, and the world falls back to the built-in default.
  EXPECT_EQ(downloader.AvailableConfig(), nullptr);
  const WorldConfigPtr builtIn = World({Land("Default", {0, 0}, 1, 1, 1, 1, 1)});
  manager_->SetDefaultWorldConfig(builtIn);
  EXPECT_EQ(manager_->CurrentWorldConfig(), builtIn);

  // Request, reply A, request, no reply: A stays available while the request is open.
  manager_->OnRequestWorldConfig();
  WorldConfigCommands::TargetReceiveWorldConfig(a);
  manager_->OnRequestWorldConfig();
  EXPECT_EQ(downloader.AvailableConfig(), a);
  EXPECT_TRUE(manager_->IsDownloadingWorldConfig());

  // ... then reply B: B is available and A is kept before it.
  WorldConfigCommands::TargetReceiveWorldConfig(b);
  EXPECT_FALSE(manager_->IsDownloadingWorldConfig());
  EXPECT_EQ(downloader.AvailableConfig(), b);
  EXPECT_EQ(downloader.Fallback(), a);

  // A null reply after an earlier reply leaves that one available.
  manager_->OnRequestWorldConfig();
  WorldConfigCommands::TargetReceiveWorldConfig(nullptr);
  EXPECT_EQ(downloader.AvailableConfig(), b);
}

TEST_F(WorldConfigDownload, ReplyReportsTheLoginSignalToTheSession) {
  RecordingSession session;
  // The binding makes this session the one that the reply code finds, for as long as the binding
  // lives.
  platform::ServiceBinding<ISession> binding(&session);
  WorldConfigCommands::TargetReceiveWorldConfig(World({}));
  EXPECT_EQ(session.signals, (std::vector<std::string>{"[World Map config Init]"}));
}

TEST_F(WorldConfigDownload, RequestWithoutAnActiveClientOnlyWarns) {
  platform::LogCapture log;
  RecordingPlayer player;
  // No client has been started, so the request must stop before the command is sent. It must also
  // leave the download flag unset, since no reply would come to clear it.
  WorldConfigCommands::RequestWorldConfig(player);
  EXPECT_EQ(player.commands, 0);
  EXPECT_FALSE(manager_->IsDownloadingWorldConfig());
  EXPECT_TRUE(
      log.Contains("[Client] function 'System.Void PlayerBehavior::RequestWorldConfig()' called when client "
                   "was not active"));
}

TEST_F(WorldConfigDownload, ServerAnswersWithTheConfigurationItBuildsFrom) {
  const WorldConfigPtr served = World({Land("Served", {0, 0}, 1, 1, 1, 1, 1)});
  manager_->SetDefaultWorldConfig(served);
  RecordingPlayer sender;
  WorldConfigCommands::CmdRequestWorldConfig(sender);
  // Comparing whole vectors also proves that there was a single reply.
  EXPECT_EQ(sender.replies, std::vector<WorldConfigPtr>{served});
}

// A stand-in for the player object: the two remote calls under their real signatures, with the
// bodies the player object will run.
class PlayerStandIn : public platform::NetworkBehaviour, public NullPlayerBehavior {
 public:
  static constexpr uint32_t kCmdHash = platform::Fnv1a32(WorldConfigCommands::kCmdRequestWorldConfig);
  static constexpr uint32_t kTargetHash = platform::Fnv1a32(WorldConfigCommands::kTargetReceiveWorldConfig);

  PlayerStandIn() {
    static const bool registered = [] {
      platform::RemoteProcedureCalls::RegisterCommand(WorldConfigCommands::kCmdRequestWorldConfig,
                                                      &PlayerStandIn::UserCode_CmdRequestWorldConfig);
      platform::RemoteProcedureCalls::RegisterTargetRpc(WorldConfigCommands::kTargetReceiveWorldConfig,
                                                        &PlayerStandIn::UserCode_TargetReceiveWorldConfig);
      return true;
    }();
    (void)registered;
  }

  // Runs on the client. The call arrives on the server as UserCode_CmdRequestWorldConfig, which
  // answers through TargetReceiveWorldConfig on the server's copy of this object.
  void CmdRequestWorldConfig() override {
    SendCommand(WorldConfigCommands::kCmdRequestWorldConfig, kCmdHash, platform::Channels::Reliable, true);
  }
  void TargetReceiveWorldConfig(WorldConfigPtr config) override {
    // The handler takes a pointer to a non-const configuration, so constness is cast away to match
    // its signature. The cast shares ownership and copies nothing.
    SendTargetRpc(nullptr, WorldConfigCommands::kTargetReceiveWorldConfig, kTargetHash, platform::Channels::Reliable,
                  std::const_pointer_cast<BM::WorldConfig>(config));
  }
  void UserCode_CmdRequestWorldConfig() { WorldConfigCommands::CmdRequestWorldConfig(*this); }
  void UserCode_TargetReceiveWorldConfig(std::shared_ptr<BM::WorldConfig> config) {
    WorldConfigCommands::TargetReceiveWorldConfig(std::move(config));
  }
};

platform::GameObject* MakeStandIn() {
  platform::GameObject* go = platform::GameObject::Create("StandIn");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerStandIn>();
  return go;
}

TEST(WorldConfigOverTheWire, RequestAndReplyBetweenServerAndClient) {
  // The configuration travels as a call argument, so its wire types are registered before anything
  // is sent.
  BM::RegisterWorldConfigWireTypes();
  auto hub = std::make_shared<platform::LoopbackNetwork>();
  rt::World world([hub] { return std::make_shared<platform::LoopbackTransport>(hub); });
  const platform::SpawnTemplate standIn{"StandIn", platform::NetworkManager::AssetIdFromName("StandIn"), &MakeStandIn};
  // Both peers get the same template, so the asset id and factory agree on either side.
  for (rt::Peer* p : {&world.server, &world.a}) p->manager->playerPrefab = standIn;
  // Each manager is fetched inside its own peer, which keeps server and client state apart in one
  // process.
  WorldManager* server = world.server.In([] { return WorldManager::Instance(); });
  WorldManager* client = world.a.In([] { return WorldManager::Instance(); });
  RecordingSession session;
  // Held by pointer so that it can be created here and released at the end inside the same client
  // peer.
  auto binding = world.a.In([&] { return std::make_unique<platform::ServiceBinding<ISession>>(&session); });

  ASSERT_TRUE(world.StartServer());
  world.StartClient(world.a);
  // Returns null until the server has spawned the player and the client knows it as its own.
  const auto local = [&] {
    return world.a.In([]() -> PlayerStandIn* {
      platform::NetworkIdentity* id = platform::NetworkClient::localPlayer();
      return id ? id->GetComponent<PlayerStandIn>() : nullptr;
    });
  };
  ASSERT_TRUE(world.TickUntil([&] { return local() != nullptr; }));

  // The server is given its configuration before it builds the map and before the client asks. The
  // flag is checked before the next tick, while the reply can't have arrived yet.
  const auto requestAndWait = [&](std::shared_ptr<BM::WorldConfig> served) {
    world.server.In([&] {
      server->SetDefaultWorldConfig(served);
      server->InitializeMapData(false, 1);
    });
    world.a.In([&] { WorldConfigCommands::RequestWorldConfig(*local()); });
    EXPECT_TRUE(client->IsDownloadingWorldConfig());
    return world.TickUntil([&] { return !client->IsDownloadingWorldConfig(); });
  };
  ASSERT_TRUE(requestAndWait(World({Land("First", {3, 4}, 1, 1, 1, 1, 1)})));
  ASSERT_TRUE(requestAndWait(World({Land("Second", {0, 0}, 1, 1, 1, 1, 1)})));
  auto received = client->Downloader().AvailableConfig();
  ASSERT_NE(received, nullptr);
  ASSERT_EQ(received->landConfigs.size(), 1u);
  EXPECT_EQ(received->landConfigs[0].landName, "Second");
  ASSERT_NE(client->Downloader().Fallback(), nullptr);
  // Contents are compared here because the received object was rebuilt from the wire. The centre
  // 3,4 identifies the first reply, now kept as the fallback.
  EXPECT_EQ(client->Downloader().Fallback()->landConfigs[0].landCenter, Vector2Int(3, 4));
  EXPECT_EQ(session.signals.size(), 2u);
  world.a.In([&] { binding.reset(); });
}

}  // namespace world_config_download_test
