#pragma once
// What the server and the batch client programs share: the signal and time limit that end the run,
// the wire table, the template every connection's player is made from, and the port setting.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Environment.h"
#include "platform/replication/NetworkManager.h"

namespace app {

// Ends the engine loop on SIGINT/SIGTERM, or after "-quitAfter=<seconds>" of real time.
class RunLifetime : public platform::Component {
 public:
  double quitAfter = -1;
  std::string tag;

 protected:
  void Update() override;
};

void InstallSignalHandlers();
bool StopRequested();

// Fills the wire table once; both programs call it before any connection.
void InitWire();

// The player object every logged-in connection is given.
platform::SpawnTemplate PlayerTemplate();

// The monsters of the scene: the static data they are built from, the trigger contacts they sense
// with, one network pool per mob kind and, on the server, the manager that ticks and spawns them.
void CreateMobs(bool isServer);

// "-port=<n>", else 7777; false with a logged reason on a bad value.
bool ReadPort(const platform::Environment& environment, uint16_t& port);

}  // namespace app
