// The configuration-driven arena's client side at 200 members in four teams, 10 kills a second:
// the score boards' event for each kill, gated on the killer standing among its team's first
// three, beside the same event rebuilding and sorting every team at each kill; the bytes of the
// proxy's full state at 50, 200 and 500 members; and the bytes of one second's delta (10 kills)
// beside the full state measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "events/ArenaEvents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/replication/PeerConnection.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr int kTeams = 4;
constexpr int kKillsPerSecond = 10;

class ArenaCrowd {
 public:
  explicit ArenaCrowd(int memberCount) {
    platform::Debug::SetConsoleOutput(false);
    proxy = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
    proxy->arenaId.Set(5);
    for (int t = 0; t < kTeams; ++t) {
      const std::string team = "Team_" + std::to_string(t + 1);
      proxy->teamIndexes.Set(team, t);
      proxy->teamScore.Set(team, 0);
      proxy->teamStates.Set(team, BM::TeamState::InBattle);
    }
    for (int m = 0; m < memberCount; ++m) {
      const std::string user = "player_" + std::to_string(m);
      auto brief = std::make_shared<BM::CharacterBrief>();
      brief->id = user;
      brief->characterName = user;
      proxy->members.Set(user, brief);
      proxy->memberTeamId.Set(user, "Team_" + std::to_string(m % kTeams + 1));
      proxy->memberScore.Set(user, (m * 7919) % 500);
      proxy->memberRevives.Set(user, 3);
      proxy->memberInBattleState.Set(user, BM::MemberInBattleState::Active);
    }
    NewArenaManager_Client::RegisterProxy(proxy);
  }
  // The member a kill of that number credits.
  std::string Killer(int kill) const { return "player_" + std::to_string((kill * 37) % 200); }

  platform::Engine engine{platform::EngineOptions{"bench", true}};
  platform::EngineScope scope{engine};
  NewArenaProxy* proxy = nullptr;
};

void BM_ScoreBoardsGatedOnTheTopThree(benchmark::State& state) {
  ArenaCrowd crowd(200);
  int kill = 0;
  for (auto _ : state)
    for (int k = 0; k < kKillsPerSecond; ++k) crowd.proxy->OnMemberScoreChanged(crowd.Killer(kill++));
  state.counters["kills/iteration"] = kKillsPerSecond;
}
BENCHMARK(BM_ScoreBoardsGatedOnTheTopThree);

void BM_ScoreBoardsRebuildEveryKillBaseline(benchmark::State& state) {
  ArenaCrowd crowd(200);
  int kill = 0;
  for (auto _ : state)
    for (int k = 0; k < kKillsPerSecond; ++k) NewArenaEvents::OnChange_MemberScore(*crowd.proxy, crowd.Killer(kill++));
  state.counters["kills/iteration"] = kKillsPerSecond;
}
BENCHMARK(BM_ScoreBoardsRebuildEveryKillBaseline);

void BM_ProxyFullState(benchmark::State& state) {
  ArenaCrowd crowd(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::NetworkWriter writer;
    crowd.proxy->OnSerialize(writer, true);
    bytes = writer.Position();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["members"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bytes/member"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_ProxyFullState)->Arg(50)->Arg(200)->Arg(500);

// One second of the battle: 10 kills, each a member's score and its team's, written as the delta
// that follows the full state a joining client got.
void BM_ProxyDeltaOfTenKills(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  ArenaCrowd crowd(members);
  // A spawned server object with one observer records its changes for the delta.
  platform::NetworkIdentity* identity = crowd.proxy->netIdentity();
  platform::RemoteClient observer(1, "bench", nullptr);
  identity->SetServerSpawned(1, nullptr);
  identity->AddObserver(&observer);
  platform::NetworkWriter full;
  crowd.proxy->OnSerialize(full, true);
  crowd.proxy->ClearAllDirtyBits(0);
  std::size_t bytes = 0;
  int kill = 0;
  for (auto _ : state) {
    for (int k = 0; k < kKillsPerSecond; ++k, ++kill) {
      const std::string user = "player_" + std::to_string((kill * 37) % members);
      crowd.proxy->memberScore.Set(user, kill + 1000);
      const std::string team = "Team_" + std::to_string((kill * 37) % members % kTeams + 1);
      crowd.proxy->teamScore.Set(team, kill);
    }
    platform::NetworkWriter writer;
    crowd.proxy->OnSerialize(writer, false);
    bytes = writer.Position();
    crowd.proxy->ClearAllDirtyBits(0);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["members"] = static_cast<double>(members);
  state.counters["deltaBytes"] = static_cast<double>(bytes);
  state.counters["fullBytes(baseline)"] = static_cast<double>(full.Position());
  identity->RemoveObserver(&observer);
}
BENCHMARK(BM_ProxyDeltaOfTenKills)->Arg(50)->Arg(200)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
