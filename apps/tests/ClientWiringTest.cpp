// The client as game-client composes it: every port the client calls has its provider once the
// scene has started, but for the few left unbound on purpose (apps/tests/ClientPorts.h), each with
// its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "apps/tests/CalledPorts.h"
#include "apps/tests/ClientPorts.h"
#include "apps/tests/OpenedWindowNames.h"
#include "characters/PlayerBehavior.h"
#include "clans/BuildingTemplates.h"
#include "core/ports/IAutoDestroy.h"
#include "core/ports/IEntityMove.h"
#include "data/model/GameConst.h"
#include "data/records/Card.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/media/EffectPools.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/transport/LoopbackTransport.h"
#include "ui/UIManager.h"
#include "ui/ports/IBlessingTower.h"

namespace client_wiring_test {

// A client's engine context on the real resources, with a data folder of its own.
class ClientContext {
 public:
  ClientContext() : engine(platform::EngineOptions{"client", true, -1}), scope_(engine) {
    engine.SetBatchMode(true);
    engine.environment().SetPersistentDataPath((scratch.path() / "data").string());
    engine.environment().SetVariable("ENCRYPTION_PASSWORD", "client-wiring-password");
  }
  ~ClientContext() { engine.Shutdown(); }

  platform::testing::ScratchFolder scratch;
  platform::Engine engine;

 private:
  platform::EngineScope scope_;
};

class ClientWiringTest : public ::testing::Test {
 protected:
  void Compose(bool gameWindows = true) {
    app::InitWire();
    app::ClientOptions options;
    options.gameWindows = gameWindows;
    options.transport = std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>());
    parts = app::ComposeClient(options);
    // The UI manager's boot: it collects and initialises every window over a few frames.
    for (int i = 0; i < 600 && !parts.ui->InitializedComplete(); ++i) context.engine.Tick(1.0f / 60.0f);
  }

  ClientContext context;
  app::ClientParts parts;
};

TEST_F(ClientWiringTest, EveryPortTheClientCallsHasItsProviderOrItsReason) {
  Compose();
  ASSERT_TRUE(parts.ui->InitializedComplete()) << parts.ui->InitializationStepLabel();
  std::vector<std::string> missing, unexpected;
  for (const client_ports::PortEntry& port : client_ports::ClientPorts()) {
    const bool bound = port.bound();
    if (!bound && port.unboundReason.empty()) missing.push_back(port.name);
    // A port listed as unbound that is bound after all: its line (and its reason) is out of date.
    if (bound && !port.unboundReason.empty()) unexpected.push_back(port.name);
  }
  EXPECT_TRUE(missing.empty()) << "no provider: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(unexpected.empty()) << "listed as unbound, yet bound: " << ::testing::PrintToString(unexpected);
}

// The code's own calls, outside tests: a port called anywhere is in the client's list (bound, or
// with the reason it is not), and the list names nothing the code no longer calls.
TEST(ClientPortList, NamesEveryPortTheCodeCalls) {
  ASSERT_TRUE(std::filesystem::exists(called_ports::SourceRoot() / "apps" / "common" / "ClientComposition.cpp"))
      << called_ports::SourceRoot();
  const std::set<std::string> called = called_ports::PortsTheCodeCalls();
  ASSERT_FALSE(called.empty());
  std::set<std::string> listed;
  for (const client_ports::PortEntry& port : client_ports::ClientPorts()) listed.insert(port.name);
  for (const std::string& port : called)
    EXPECT_TRUE(listed.count(port)) << port << " is called but ClientPorts.h does not say whether the client binds it";
  for (const std::string& port : listed) EXPECT_TRUE(called.count(port)) << port << " is listed but no code calls it";
}

// The effects the server names come from the client's pools whole: a number with its lifetime, a
// shared effect with its lifetime and the emitter an area call sizes, a monster's projectile with
// its mover; a name nothing registered spawns nothing.
TEST_F(ClientWiringTest, TheEffectsTheServerNamesSpawnWithTheirLifetimeAndMover) {
  Compose();
  const struct {
    const char* pool;
    const char* name;
    bool lifetime, mover;
  } cases[] = {
      {"PlayerHitEffect", "PlayerHitEffect", true, false},
      {"VFX", "VFXMultitarget", true, false},
      {"VFX", "VFXHealSingleTarget", true, false},
      {"VFX", "CatapultStone", false, true},  // a built-in monster's shot
      {"VFX", "NoSuchEffect", false, false},
  };
  for (const auto& c : cases) {
    platform::GameObject* go = platform::EffectPools::Spawn(c.pool, c.name, {1, 2, 0});
    EXPECT_EQ(go != nullptr, c.lifetime || c.mover) << c.name;
    if (!go) continue;
    EXPECT_EQ(go->GetComponent<IAutoDestroy>() != nullptr, c.lifetime) << c.name;
    EXPECT_EQ(go->GetComponent<IEntityMove>() != nullptr, c.mover) << c.name;
    if (auto* effect = go->GetComponent<IAutoDestroy>()) {
      EXPECT_EQ(std::string(c.pool) == "VFX", effect->SetRadiusEmitter(3, 1, nullptr)) << c.name;
      effect->PlayVFX();
    }
  }
}

// A building of the blessing tower's card carries the tower the UI looks for on its object, named
// by the building's account; other buildings carry none.
TEST_F(ClientWiringTest, TheBlessingTowersBuildingCarriesItsTower) {
  Compose();
  for (const int32_t cardId : {GameConst::BLESSING_TOWER_ID, GameConst::MACHANDISE_BUILDING}) {
    KDR::DataModels::BaseModels::Card card;
    card.id = cardId;
    platform::GameObject* building = BuildingTemplates::Build(card);
    ASSERT_NE(building, nullptr);
    building->GetComponent<PlayerBehavior>()->userName = platform::Str("tower_1");
    const IBlessingTower* tower = building->GetComponent<IBlessingTower>();
    EXPECT_EQ(tower != nullptr, cardId == GameConst::BLESSING_TOWER_ID) << cardId;
    if (tower) {
      EXPECT_EQ(tower->buildingId(), "tower_1");
    }
  }
}

// At the login the pools of a client that draws make their stock of every kind, so a spawn finds
// its object made; a client without the game windows (a load run's bot) makes none before the
// server spawns one.
class ClientPoolsTest : public ClientWiringTest {
 protected:
  std::size_t PoolStockAtLogin(bool gameWindows) {
    Compose(gameWindows);
    NetworkPoolManager* pools = NetworkPoolManager::Instance();
    if (!pools) {
      ADD_FAILURE() << "no pool manager";
      return 0;
    }
    pools->Initialize();
    std::size_t stock = 0;
    for (const auto& pool : pools->networkPools)
      if (pool) stock += pool->FreeCount();
    return stock;
  }
};

TEST_F(ClientPoolsTest, ADrawingClientKeepsAStockOfEachKind) { EXPECT_GT(PoolStockAtLogin(true), 0u); }

TEST_F(ClientPoolsTest, AClientWithoutTheGameWindowsKeepsNone) { EXPECT_EQ(PoolStockAtLogin(false), 0u); }

}  // namespace client_wiring_test

namespace client_wiring_test {

// Every window the code finds or opens by its name is in the client's scene under that name (a
// lookup by name that finds nothing opens nothing for the player); texts of that form that name
// no window are listed with what they name.
TEST_F(ClientWiringTest, EveryWindowNameTheCodeOpensIsInTheScene) {
  Compose();
  ASSERT_TRUE(parts.ui->InitializedComplete()) << parts.ui->InitializationStepLabel();
  std::set<std::string> scene;
  for (const auto& view : parts.ui->Views())
    if (const BaseView* v = view.get()) scene.insert(v->gameObject().name());
  const std::map<std::string, std::string> opened = opened_window_names::NamesTheCodeOpens();
  ASSERT_FALSE(opened.empty());
  for (const auto& [name, file] : opened) {
    if (opened_window_names::NotWindows().count(name)) {
      EXPECT_FALSE(scene.count(name)) << name << " is a window after all: drop it from NotWindows";
      continue;
    }
    EXPECT_TRUE(scene.count(name)) << file << " opens the window \"" << name << "\", which the scene does not hold";
  }
  for (const auto& [name, what] : opened_window_names::NotWindows())
    EXPECT_TRUE(opened.count(name)) << name << " (" << what << ") is no longer named by the code";
}

}  // namespace client_wiring_test
