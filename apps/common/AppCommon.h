#pragma once
// What the server and the batch client programs share: the signal and time limit that end the run,
// the wire table, the template every connection's player is made from, and the port setting.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Environment.h"
#include "platform/replication/NetworkManager.h"

struct ServerRegion;

namespace app {

// Ends the engine loop on SIGINT/SIGTERM, or after "-quitAfter=<seconds>" of real time. With
// "-frameStats=<seconds>" it logs how long the frames of each such period took, in real time and on
// the main thread's CPU:
//   [<tag>] Frames 60 in 1.00 s: mean 0.41 ms, p50 0.50 ms, p99 0.75 ms, max 0.93 ms, over 16.6 ms 0,
//   CPU mean 0.30 ms, p99 0.50 ms, max 0.61 ms
class RunLifetime : public platform::Component {
 public:
  double quitAfter = -1;
  double frameStatsSeconds = -1;
  std::string tag;

 protected:
  void Update() override;

 private:
  double statsSince_ = -1;
};

void InstallSignalHandlers();
bool StopRequested();

// Server: buffers from 128 KiB up (a crowd's spawns at a log-in or a rebuild, large hand-overs) are
// mapped from the system and given back whole when freed. The allocator otherwise raises that
// threshold as such buffers come and go and serves them from its heaps, where they leave free
// memory in pieces that small allocations then pin, and that grows with the crowd. An operator's
// own GLIBC_TUNABLES setting of the threshold is kept.
void MapLargeBuffersFromTheSystem();

// Fills the wire table once; both programs call it before any connection.
void InitWire();

// The player object every logged-in connection is given.
platform::SpawnTemplate PlayerTemplate();
// The other networked objects the server spawns in every scene, which each client must know to
// build its copies: the game logic, the chat, the arenas of both kinds and the faction-war arenas.
std::vector<platform::SpawnTemplate> SceneSpawnTemplates();

// Both sides: the static data the networked kinds are built from, the trigger contacts they sense
// with, and one network pool per networked kind (mobs, buildings, traps, NPCs).
void CreateSceneNetworkPools();
// The monsters of the scene: the pools above and, on a client, what it shows and places with them.
// The server's managers of them are its composition's (ServerComposition.cpp).
void CreateMobs(bool isServer);

// One flag a program takes: "-name" alone, or "-name=" followed by its value, with its help line.
struct Flag {
  std::string_view name;
  std::string_view help;
};

// Reads the command line against the program's flags, before anything starts: "--help" (also
// "-help", "-h") prints `usage` and the flags to standard output and answers 0; an argument that is
// none of them is named (up to its "=", so a mistyped secret is never echoed) on standard error and
// answers 2; otherwise nothing, and the program runs.
std::optional<int> CheckCommandLine(int argc, const char* const* argv, std::string_view usage,
                                    std::span<const Flag> flags);

// "-port=<n>", else 7777; false with a logged reason on a bad value.
bool ReadPort(const platform::Environment& environment, uint16_t& port);

// The other servers a client may be routed to (a login redirected, a server transfer), as
// "-servers=<id>@<host>:<port>,...": each id is a server's index in the static server table.
// Nothing without the flag; none, with `error` saying why, for a malformed list.
std::optional<std::vector<ServerRegion>> ParseServerList(std::string_view text, std::string* error);
// "-servers=" read as above into `servers`; false with a logged reason on a bad value.
bool ReadServers(const platform::Environment& environment, std::vector<ServerRegion>& servers);

}  // namespace app
