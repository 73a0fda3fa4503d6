// The server's clan invitation registry at its cap of 20,000 entries: an Issue when every entry is
// alive (refused after a scan for expired ones) and when most have expired (the purge makes room),
// and TryValidate from 8 threads at once. Each beside a plain form of the same work run alongside:
// a bare map insert or look-up under one mutex, with no cap, expiry or constant-time compare.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "clans/rules/ClanInviteRegistry.h"
#include "platform/records/DateTime.h"

namespace {

using platform::DateTime;

DateTime T0() { return DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc); }

void Fill(ClanInviteRegistry& registry, std::size_t expired, DateTime now) {
  registry.Clear();
  for (std::size_t i = 0; i < ClanInviteRegistry::MaxPendingInvites; ++i)
    registry.Issue("Clan", "user" + std::to_string(i), "leader", i < expired ? now.AddSeconds(-600) : now);
}

void BM_IssueAtCapAllAlive(benchmark::State& state) {
  ClanInviteRegistry registry;
  Fill(registry, 0, T0());
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(registry.Issue("Clan", "new" + std::to_string(i++), "leader", T0()));
}
BENCHMARK(BM_IssueAtCapAllAlive);

void BM_IssueAtCapMostlyExpired(benchmark::State& state) {
  ClanInviteRegistry registry;
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fill(registry, ClanInviteRegistry::MaxPendingInvites - 1000, T0());
    state.ResumeTiming();
    benchmark::DoNotOptimize(registry.Issue("Clan", "new" + std::to_string(i++), "leader", T0()));
  }
}
BENCHMARK(BM_IssueAtCapMostlyExpired);

// The plain form: one insert into a map under a mutex, then its removal, so the map keeps its size.
void BM_PlainInsert(benchmark::State& state) {
  std::mutex gate;
  std::unordered_map<std::string, std::string> map;
  for (std::size_t i = 0; i < ClanInviteRegistry::MaxPendingInvites; ++i)
    map.emplace("Clan\nuser" + std::to_string(i), "0123456789ABCDEF0123456789ABCDEF");
  int64_t i = 0;
  for (auto _ : state) {
    std::lock_guard lock(gate);
    const std::string key = "Clan\nnew" + std::to_string(i++);
    map.emplace(key, "0123456789ABCDEF0123456789ABCDEF");
    map.erase(key);
  }
}
BENCHMARK(BM_PlainInsert);

ClanInviteRegistry& SharedRegistry() {
  static ClanInviteRegistry registry;
  return registry;
}
std::vector<std::string>& SharedTokens() {
  static std::vector<std::string> tokens;
  return tokens;
}

void BM_TryValidateEightThreads(benchmark::State& state) {
  if (state.thread_index() == 0) {
    SharedRegistry().Clear();
    SharedTokens().clear();
    for (int t = 0; t < state.threads(); ++t)
      SharedTokens().push_back(SharedRegistry().Issue("Clan", "user" + std::to_string(t), "leader", T0()));
  }
  const std::string user = "user" + std::to_string(state.thread_index());
  for (auto _ : state) {
    std::string inviter;
    benchmark::DoNotOptimize(SharedRegistry().TryValidate(
        "Clan", user, SharedTokens()[static_cast<std::size_t>(state.thread_index())], T0(), inviter));
  }
}
BENCHMARK(BM_TryValidateEightThreads)->Threads(8)->UseRealTime();

void BM_PlainLookupEightThreads(benchmark::State& state) {
  static std::mutex gate;
  static std::unordered_map<std::string, std::string> map;
  if (state.thread_index() == 0) {
    map.clear();
    for (int t = 0; t < state.threads(); ++t)
      map.emplace("Clan\nuser" + std::to_string(t), "TOKEN" + std::to_string(t));
  }
  const std::string user = "user" + std::to_string(state.thread_index());
  const std::string token = "TOKEN" + std::to_string(state.thread_index());
  for (auto _ : state) {
    std::lock_guard lock(gate);
    auto it = map.find("Clan\n" + user);
    benchmark::DoNotOptimize(it != map.end() && it->second == token);
  }
}
BENCHMARK(BM_PlainLookupEightThreads)->Threads(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
