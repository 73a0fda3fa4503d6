#pragma once
// The server's leaderboard queries and reward distribution over the hub's leaderboard scores and
// the static data's game events and leaderboard configurations. One scene component per engine
// context (Instance()); a second one removes only itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogTypes.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

namespace KDR::DataModels::BaseModels {
struct CharacterBrief;
struct ClanDataBrief;
}  // namespace KDR::DataModels::BaseModels

class ServerLeaderBoardManager : public platform::Component, public platform::SingleInstance<ServerLeaderBoardManager> {
 public:
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ClanDataBrief = KDR::DataModels::BaseModels::ClanDataBrief;
  using GameEvent = KDR::DataModels::BaseModels::GameEvent;
  using LeaderboardConfig = KDR::DataModels::BaseModels::LeaderboardConfig;

  // What a leaderboard reward claim gave; sent to the claiming client.
  using ClaimLeaderboardRewardResponse = KDR::DataModels::BaseModels::ClaimLeaderboardRewardResponse;

  // The event's entries by score, highest first (equal scores by name), at most the top count.
  std::vector<std::shared_ptr<CharacterBrief>> GetLeaderboard(const GameEvent& gameEvent) const;
  std::vector<std::shared_ptr<ClanDataBrief>> GetClanLeaderboard(const GameEvent& gameEvent) const;
  bool IsClanLeaderboard(int32_t leaderboardConfigId) const;
  bool IsPlayerLeaderboard(int32_t leaderboardConfigId) const;
  bool TryGetLeaderboardConfig(int32_t leaderboardConfigId, std::shared_ptr<LeaderboardConfig>& config) const;
  bool TryGetGameEventAndConfig(int32_t gameEventConfigId, std::shared_ptr<GameEvent>& gameEvent,
                                std::shared_ptr<LeaderboardConfig>& config) const;
  bool TryValidateRewardDistributionInputs(int32_t gameEventConfigId, int32_t seasonId,
                                           std::string_view serverIndex) const;
  // Each rewarded rank's box to its player (a clan board: to every member of the clan), from the
  // rank's reward configuration for this server. Returns the boxes given.
  int32_t DistributeRewardsByGameEvent(int32_t gameEventConfigId, int32_t seasonId, std::string_view serverIndex);
  static void Log(std::string_view value, KDR::DataModels::BaseModels::GameLogType gameLogType);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // (name, score) of the event's board, highest first, at most `limit`.
  std::vector<std::pair<std::string, int32_t>> Ranked(int32_t gameEventConfigId, int32_t limit) const;
};
