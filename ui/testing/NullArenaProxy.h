/*
 * Supplies fixed arena answers without keeping any state: numbers come back as zero, lists as
 * empty and per-member lookups as no value, so call order has no effect.
 */
#pragma once
// A provider of IArenaProxy that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INewArenaManagerClient.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArenaProxy : public IArenaProxy {
 public:
  int32_t phase() const override { return {}; }
  float remainingPhaseTime() const override { return {}; }
  // The team number is not checked, so team 0, team 7 and team -1 give the same 0.
  int32_t memberCount(int team) const override { return {}; }
  int32_t score(int team) const override { return {}; }
  int32_t GetAliveMobCount(int team) const override { return {}; }
  std::vector<std::string> memberUsernames() const override { return {}; }
  std::vector<KDR::DataModels::BaseModels::MemberInBattleState> GetInBattleStates() const override { return {}; }
  // An empty optional is distinct from a score of 0: has_value() is false here, while score(team)
  // above returns a real 0.
  std::optional<int32_t> GetMemberScore(const std::string& username) const override {
    (void)username;
    return std::nullopt;
  }
  std::optional<std::string> TryGetMemberTeam(const std::string& username) const override {
    (void)username;
    return std::nullopt;
  }
  std::optional<KDR::DataModels::BaseModels::TeamState> GetMemberTeamState(const std::string& username) const override {
    (void)username;
    return std::nullopt;
  }
};

#pragma GCC diagnostic pop
