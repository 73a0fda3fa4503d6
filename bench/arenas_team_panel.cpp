// The arena team panel at 200 members in two teams and 10 score changes a second: each change moves
// the scoring member to its place in its team's list (kept highest first) and the panel shows each
// team's best three, beside a full re-sort of both teams at every change as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "arenas/ui/ArenaUI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr int kMembers = 200;
constexpr int kChangesPerSecond = 10;

bool Higher(const ArenaUI::MemberBrief& a, const ArenaUI::MemberBrief& b) { return a.score > b.score; }

class PanelScene {
 public:
  PanelScene() {
    platform::Debug::SetConsoleOutput(false);
    auto* go = platform::GameObject::Create("Teams");
    panel = go->AddComponent<ArenaUI>();
    for (int slot = 0; slot < 2; ++slot) {
      auto* container = platform::GameObject::Create("Team", go);
      panel->contentTeamDatas.emplace_back(container);
      panel->playerMemberTemplates.emplace_back(platform::GameObject::Create("Template", container));
    }
    for (int m = 0; m < kMembers; ++m) {
      ArenaUI::MemberBrief member;
      member.username = "player_" + std::to_string(m);
      member.characterBrief = std::make_shared<BM::CharacterBrief>();
      member.characterBrief->characterName = member.username;
      member.score = (m * 7919) % 500;
      teams[m % 2].push_back(member);
    }
    for (auto& [index, list] : teams) std::stable_sort(list.begin(), list.end(), Higher);
  }
  // The change of that number: a team and a member of it, and the points it scores.
  static std::pair<int, std::size_t> Scorer(int change) {
    return {change % 2, static_cast<std::size_t>((change * 37) % (kMembers / 2))};
  }

  platform::Engine engine{platform::EngineOptions{"bench", true}};
  platform::EngineScope scope{engine};
  ArenaUI* panel = nullptr;
  ArenaUI::TeamMembers teams;
};

void BM_TeamPanelKeptInOrder(benchmark::State& state) {
  PanelScene scene;
  int change = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChangesPerSecond; ++i, ++change) {
      const auto [team, at] = PanelScene::Scorer(change);
      auto& list = scene.teams[team];
      ArenaUI::MemberBrief moved = list[at];
      moved.score += 5;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
      list.insert(std::upper_bound(list.begin(), list.end(), moved, Higher), moved);
      scene.panel->FactionWarTeamUI(BM::ArenaPhase::Battle, scene.teams);
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel("one second of play");
}

void BM_TeamPanelFullResortBaseline(benchmark::State& state) {
  PanelScene scene;
  int change = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChangesPerSecond; ++i, ++change) {
      const auto [team, at] = PanelScene::Scorer(change);
      scene.teams[team][at].score += 5;
      for (auto& [index, list] : scene.teams) std::stable_sort(list.begin(), list.end(), Higher);
      scene.panel->FactionWarTeamUI(BM::ArenaPhase::Battle, scene.teams);
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel("one second of play, baseline");
}

}  // namespace

BENCHMARK(BM_TeamPanelKeptInOrder);
BENCHMARK(BM_TeamPanelFullResortBaseline);
BENCHMARK_MAIN();
