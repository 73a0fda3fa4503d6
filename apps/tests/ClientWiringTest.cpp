// The client as game-client composes it: every port the client calls has its provider once the
// scene has started, but for the few left unbound on purpose (apps/tests/ClientPorts.h), each with
// its reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "apps/tests/ClientPorts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/transport/LoopbackTransport.h"
#include "ui/UIManager.h"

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
  void Compose() {
    app::InitWire();
    app::ClientOptions options;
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

}  // namespace client_wiring_test
