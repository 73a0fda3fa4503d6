/*
 * Turns changes reported by an arena proxy into events for the dispatcher. The handlers keep
 * nothing between calls: they read counts, scores and phase through the view they are handed, so
 * an event is only as current as that view. Team events carry an index instead of a team id, and
 * an id without an index raises none. Some handlers also depend on the phase, the UI manager or
 * the local user name.
 */
#include "events/ArenaEvents.h"

#include <algorithm>

#include "core/utils/Numeric.h"
#include "events/EventDispatcher.h"

namespace BM = KDR::DataModels::BaseModels;

namespace NewArenaEvents {

void OnChange_Phase(const INewArenaProxyView& proxy, BM::ArenaPhase oldPhase, BM::ArenaPhase newPhase) {
  EventDispatcher::Raise(NewArenaData_ChangePhase{proxy.GetArenaId(), oldPhase, newPhase, proxy.GetPhaseDuration()});
}

void OnChange_TeamScore(const INewArenaProxyView& proxy, const std::string& teamId, int32_t oldScore,
                        int32_t newScore) {
  std::optional<int32_t> index = proxy.GetTeamIndex(teamId);
  if (!index || !proxy.HasUIManager()) return;
  const BM::NewArenaConfig* config = proxy.GetConfig();
  // Without a known configuration the event still goes out, with 0 as its maximum score.
  EventDispatcher::Raise(NewArenaData_TeamScore{proxy.GetArenaId(), proxy.GetCurrentPhase(), *index, oldScore, newScore,
                                                config ? config->winScore : 0});
}

void OnChange_MemberTeam(const INewArenaProxyView& proxy, const std::string& oldTeamId, const std::string& newTeamId) {
  if (!proxy.HasUIManager()) return;
  // The team whose count changed: the one joined, the one left, or none on a move between two.
  std::optional<std::string> team;
  // Never sent: it stays -1 only while no team is set, and that case returns before the team
  // event.
  int32_t count = -1;
  if (oldTeamId.empty() && !newTeamId.empty()) {
    team = newTeamId;
    count = proxy.GetTeamMemberCount(newTeamId);
  } else if (newTeamId.empty()) {
    // Two empty ids also end up here; the empty text names no team, so the index lookup below
    // stops the call.
    team = oldTeamId;
    count = proxy.GetTeamMemberCount(oldTeamId);
  }

  // Comes before the team checks, so a move between two teams still reports the arena total,
  // though not during Battle.
  if (proxy.GetCurrentPhase() != BM::ArenaPhase::Battle)
    EventDispatcher::Raise(NewArenaData_ArenaMember{proxy.GetArenaId(), proxy.GetArenaMemberCount()});

  if (!team) return;
  std::optional<int32_t> index = proxy.GetTeamIndex(*team);
  if (!index) return;
  const BM::NewArenaConfig* config = proxy.GetConfig();
  EventDispatcher::Raise(
      NewArenaData_TeamMember{proxy.GetArenaId(), *index, count, config ? config->teamConfig.maxMembers : 0});
}

void OnChange_MemberScore(const INewArenaProxyView& proxy, const std::string& username) {
  std::optional<NewArenaProxyRecords::MemberBrief> changed = proxy.FindMemberBrief(username);
  // The local player's own brief is sent whatever the rank; the boards below have a separate
  // condition.
  if (changed && username == proxy.GetLocalUsername())
    EventDispatcher::Raise(NewArenaData_MemberKDAChange{proxy.GetArenaId(), proxy.GetCurrentPhase(), *changed});

  // A new map for each call: the event shares it by pointer, so filling an older one again would
  // change what a listener may still hold.
  auto members = std::make_shared<std::map<int32_t, platform::List<NewArenaProxyRecords::MemberBrief>>>();
  std::vector<std::string> teams = proxy.GetTeamIds();
  for (const std::string& teamId : teams) {
    std::optional<int32_t> index = proxy.GetTeamIndex(teamId);
    if (!index) continue;
    std::vector<NewArenaProxyRecords::MemberBrief> briefs = proxy.GetTeamMemberBriefs(teamId);
    // Highest first, with ties left in the order the view gave them: scores 5, 8, 5 become 8, then
    // the first 5, then the second.
    std::stable_sort(briefs.begin(), briefs.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    (*members)[*index] = platform::List<NewArenaProxyRecords::MemberBrief>(briefs.begin(), briefs.end());
  }

  // Only a change among a team's first three moves the top of the boards.
  for (const std::string& teamId : teams) {
    std::optional<int32_t> index = proxy.GetTeamIndex(teamId);
    if (!index) continue;
    const auto& ranked = (*members)[*index];
    // A team of two has only two places to check, and an empty team none.
    std::size_t top = std::min<std::size_t>(3, ranked.size());
    for (std::size_t i = 0; i < top; ++i) {
      if (ranked[i].username != username) continue;
      EventDispatcher::Raise(NewArenaData_MemberScoreChange{proxy.GetArenaId(), proxy.GetCurrentPhase(), members});
      // One event carries the boards of all indexed teams, so the first match ends the search.
      return;
    }
  }
}

void OnChange_MemberInBattleState(const INewArenaProxyView& proxy, const std::string& username,
                                  BM::MemberInBattleState oldState, BM::MemberInBattleState newState) {
  if (proxy.GetCurrentPhase() != BM::ArenaPhase::Battle) return;
  std::vector<BM::MemberInBattleState> states = proxy.GetInBattleStates();
  // Counts active members across the whole arena, not just in the team of the member that changed.
  auto alive = static_cast<int32_t>(std::count(states.begin(), states.end(), BM::MemberInBattleState::Active));
  EventDispatcher::Raise(NewArenaData_ChangeBattleState{proxy.GetArenaId(), username, alive, oldState, newState});
}

void OnChange_MobAliveCount(const INewArenaProxyView& proxy, const std::string& teamId, int32_t newCount) {
  std::optional<int32_t> index = proxy.GetTeamIndex(teamId);
  if (!index || !proxy.HasUIManager()) return;
  int32_t maxBuilding = 0;
  if (const BM::NewArenaConfig* config = proxy.GetConfig()) {
    for (const BM::ArenaSpawnConfig& spawn : config->spawnConfigs)
      if (spawn.teamIndex == 0) maxBuilding = KDR::Numeric::WrapAdd(maxBuilding, spawn.count);
  }
  EventDispatcher::Raise(NewArenaData_TeamBuiding{proxy.GetArenaId(), *index, newCount, maxBuilding});
}

}  // namespace NewArenaEvents
