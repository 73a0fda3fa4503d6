// The player object on the wire: full and delta state bytes and time for 1,000 player objects
// (the character base, the player object and its map counters), each beside a plain writer of the
// same fields; and the cost of dispatching one remote call through the registry beside a plain
// function call that reads the same arguments.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

using namespace platform;
// Each state benchmark handles this many objects per iteration, and the bytes_per_player counters
// divide by the same number, so changing it keeps those averages per player.
constexpr int kPlayers = 1000;

// The baseline: the same fields as plain members, written straight in the same order.
struct PlainPlayer {
  // The values match what Players sets, so both sides write strings of the same length:
  // "player_0000" has eleven characters, as has "player_1000".
  std::string userName = "player_0000", characterName = "Name0000", teamId, clanId = "Wolves";
  int32_t arenaId = -1;
  float protectionTime = 0, preparationSafeTime = 0;
  int32_t trophy = 0, jailId = -1;
  bool arenaWinner = false;
  float speed = 2.5f;
  bool isWatchingAd = false;
  double lastHitTimeForAd = -999;
  int32_t memberRole = 2, characterRole = 0, automationState = 0, shieldCooldownSeconds = -1;
  int32_t landType = 0;
  int32_t counters[16] = {};
  std::string leaveClanTime;
  float timeWaitRoom = 0;
  int32_t killMobFireCraftNumber = 0, progress = 0;

  // The order of the writes is the layout being compared. The second string goes out as null
  // because Players sets characterName to null; writing text here would make the byte counts
  // differ.
  void WriteFull(NetworkWriter& w) const {
    w.WriteString(std::string_view(userName));
    w.WriteNullString();
    w.WriteString(std::string_view(teamId));
    w.WriteString(std::string_view(clanId));
    w.WriteInt(arenaId);
    w.WriteFloat(protectionTime);
    w.WriteFloat(preparationSafeTime);
    w.WriteInt(trophy);
    w.WriteInt(jailId);
    w.WriteBool(arenaWinner);
    w.WriteFloat(speed);
    w.WriteBool(isWatchingAd);
    w.WriteDouble(lastHitTimeForAd);
    w.WriteInt(memberRole);
    w.WriteInt(characterRole);
    w.WriteInt(automationState);
    w.WriteInt(shieldCooldownSeconds);
    w.WriteInt(landType);
    for (int32_t c : counters) w.WriteInt(c);
    w.WriteString(std::string_view(leaveClanTime));
    w.WriteFloat(timeWaitRoom);
    w.WriteNullString();
    w.WriteNullString();
    w.WriteInt(killMobFireCraftNumber);
    w.WriteInt(progress);
  }
  // One changed value: the masks the layout carries and the value.
  void WriteShieldDelta(NetworkWriter& w) const {
    // Bit 16 marks the changed field: counting from userName as 0 in WriteFull,
    // shieldCooldownSeconds is number 16, and 1 << 16 is 0x10000. Moving a field in the layout
    // means changing this mask too.
    w.WriteULong(0x10000);
    w.WriteULong(0x10000);
    w.WriteInt(shieldCooldownSeconds);
    // The zero masks say that nothing changed and no value follows them. In the registry-free
    // baseline they match the map component, which BM_DeltaState1000 also serializes without
    // having changed it.
    w.WriteULong(0);
    w.WriteULong(0);
  }
};

// Holds the engine and raw pointers to components created in it, so the pointers are for use only
// while this object lives.
struct Players {
  Engine engine{EngineOptions{"server", true, -1}};
  std::vector<PlayerBehavior*> players;
  std::vector<PlayerMap*> maps;

  Players() {
    Debug::SetConsoleOutput(false);
    // This scope ends with the constructor, so a benchmark that uses the players has to open its
    // own on the same engine.
    EngineScope scope(engine);
    for (int i = 0; i < kPlayers; ++i) {
      GameObject* go = GameObject::Create("Player");
      go->AddComponent<NetworkIdentity>();
      auto* p = go->AddComponent<PlayerBehavior>();
      auto* m = go->AddComponent<PlayerMap>();
      // For i from 0 to 999 the number runs from 1000 to 1999, so it has four digits and the names
      // are distinct. From i = 9000 on, substr would cut 10000 to "1000" and names would repeat.
      p->NetworkuserName(Str("player_" + std::to_string(1000 + i).substr(0, 4)));
      p->NetworkcharacterName(Str::Null());
      p->NetworkclanId(Str("Wolves"));
      p->Networkspeed(2.5f);
      players.push_back(p);
      maps.push_back(m);
    }
  }
};

void BM_FullState1000(benchmark::State& state) {
  Players world;
  EngineScope scope(world.engine);
  NetworkWriter w;
  for (auto _ : state) {
    // Resetting at the start of an iteration, not at the end, leaves the last iteration's bytes in
    // the writer for the size counter after the loop.
    w.Reset();
    for (int i = 0; i < kPlayers; ++i) {
      world.players[i]->OnSerialize(w, true);
      world.maps[i]->OnSerialize(w, true);
    }
    benchmark::DoNotOptimize(w.ToSpan().data());
  }
  state.counters["bytes_per_player"] = static_cast<double>(w.ToSpan().size()) / kPlayers;
  // kIsRate divides the total by the elapsed time, so the total has to be players over all
  // iterations, not per iteration.
  state.counters["players_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPlayers, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullState1000)->Unit(benchmark::kMicrosecond);

void BM_FullState1000_Plain(benchmark::State& state) {
  std::vector<PlainPlayer> players(kPlayers);
  NetworkWriter w;
  for (auto _ : state) {
    w.Reset();
    for (const PlainPlayer& p : players) p.WriteFull(w);
    benchmark::DoNotOptimize(w.ToSpan().data());
  }
  state.counters["bytes_per_player"] = static_cast<double>(w.ToSpan().size()) / kPlayers;
}
BENCHMARK(BM_FullState1000_Plain)->Unit(benchmark::kMicrosecond);

void BM_DeltaState1000(benchmark::State& state) {
  Players world;
  EngineScope scope(world.engine);
  NetworkWriter w;
  int32_t n = 0;
  for (auto _ : state) {
    w.Reset();
    // A new number each iteration makes the value differ from the one set before, so each delta
    // has a change to carry: 1, then 2, and so on.
    ++n;
    for (int i = 0; i < kPlayers; ++i) {
      world.players[i]->NetworkshieldCooldownSeconds(n);
      world.players[i]->OnSerialize(w, false);
      world.maps[i]->OnSerialize(w, false);
      // Clearing comes after the write, since the dirty bits decide what the delta holds. Without
      // it, changes would stay marked into the next iteration. The setter and this call are both
      // inside the measured time.
      world.players[i]->ClearAllDirtyBits(0);
    }
    benchmark::DoNotOptimize(w.ToSpan().data());
  }
  state.counters["bytes_per_player"] = static_cast<double>(w.ToSpan().size()) / kPlayers;
}
BENCHMARK(BM_DeltaState1000)->Unit(benchmark::kMicrosecond);

void BM_DeltaState1000_Plain(benchmark::State& state) {
  std::vector<PlainPlayer> players(kPlayers);
  NetworkWriter w;
  int32_t n = 0;
  for (auto _ : state) {
    w.Reset();
    ++n;
    for (PlainPlayer& p : players) {
      // The assignment stands beside the setter of the measured version; there is no change
      // tracking here, as WriteShieldDelta has its masks fixed.
      p.shieldCooldownSeconds = n;
      p.WriteShieldDelta(w);
    }
    benchmark::DoNotOptimize(w.ToSpan().data());
  }
  state.counters["bytes_per_player"] = static_cast<double>(w.ToSpan().size()) / kPlayers;
}
BENCHMARK(BM_DeltaState1000_Plain)->Unit(benchmark::kMicrosecond);

// Builds the player in whichever engine is in scope. Server and client share this factory through
// one template, so both sides get the same components in the same order.
GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  return go;
}

// A server and a client over the loopback, so the client side of a call is active.
struct Connected {
  // Both transports are made on this one hub, which is how the client's reaches the server's
  // within the process.
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  Engine server{EngineOptions{"server", true, -1}};
  Engine client{EngineOptions{"client", true, -1}};
  PlayerBehavior* local = nullptr;

  Connected() {
    Debug::SetConsoleOutput(false);
    const SpawnTemplate player{"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
    uint16_t port = 0;
    {
      EngineScope scope(server);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = std::make_shared<LoopbackTransport>(hub);
      // Port 0 leaves the number to be settled at start. That is why it is read back after
      // StartServer and handed to the client below.
      m->port = 0;
      m->playerPrefab = player;
      m->StartServer();
      port = NetworkServer::port();
    }
    {
      EngineScope scope(client);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = std::make_shared<LoopbackTransport>(hub);
      m->networkAddress = "127.0.0.1";
      m->port = port;
      m->playerPrefab = player;
      m->StartClient();
    }
    // Nothing runs in the background: the handshake advances only through these ticks, server
    // first. The limit is 600 steps of 1/60 s, ten simulated seconds; if no local player appears
    // by then, local stays null and the benchmarks must check it.
    for (int i = 0; i < 600 && !local; ++i) {
      server.Tick(1.0f / 60.0f);
      client.Tick(1.0f / 60.0f);
      EngineScope scope(client);
      if (NetworkIdentity* id = NetworkClient::localPlayer()) local = id->GetComponent<PlayerBehavior>();
    }
  }
};

// The wire id is computed from this exact text, so it has to match the registered signature
// character for character, parameter types included.
constexpr std::string_view kTargetSyncApiToken =
    "System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)";

// Writes the arguments in the order they are read back: 11 is current, 7 is previous.
std::vector<uint8_t> TokenPayload() {
  NetworkWriter w;
  w.WriteInt(11);
  w.WriteInt(7);
  return w.ToArray();
}

// Registry lookup by the wire id, side and class checks, argument reads, then the body.
void BM_DispatchThroughRegistry(benchmark::State& state) {
  Connected net;
  if (!net.local) {
    state.SkipWithError("no connection");
    return;
  }
  EngineScope scope(net.client);
  const std::vector<uint8_t> payload = TokenPayload();
  // The id is computed once outside the loop, so the measured time covers the lookup by number but
  // not the work on the text.
  const uint16_t id = FunctionId(kTargetSyncApiToken);
  for (auto _ : state) {
    // Reading advances the reader, so each iteration needs a fresh one over the same payload.
    NetworkReader r(payload);
    const RemoteCallEntry* e = RemoteProcedureCalls::Find(id);
    e->invoke(*net.local, r, nullptr);
    benchmark::DoNotOptimize(net.local->apiTokenCurrent);
  }
}
BENCHMARK(BM_DispatchThroughRegistry);

// The baseline: the body called straight, with the same two reads.
void BM_DispatchPlainCall(benchmark::State& state) {
  Connected net;
  if (!net.local) {
    state.SkipWithError("no connection");
    return;
  }
  EngineScope scope(net.client);
  const std::vector<uint8_t> payload = TokenPayload();
  // The pointer itself is volatile, not the object. The compiler must load it again for each call
  // and cannot build on knowing which object it names.
  PlayerBehavior* volatile target = net.local;
  for (auto _ : state) {
    NetworkReader r(payload);
    // The two reads are separate statements because C++ leaves the order of evaluating call
    // arguments open; read inside the call, 11 and 7 could swap places.
    const int32_t current = r.ReadInt();
    const int32_t previous = r.ReadInt();
    target->UserCode_TargetSyncApiToken(current, previous);
    benchmark::DoNotOptimize(net.local->apiTokenCurrent);
  }
}
BENCHMARK(BM_DispatchPlainCall);

}  // namespace

BENCHMARK_MAIN();
