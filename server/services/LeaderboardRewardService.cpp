/*
 * Resolves a game event id to its leaderboard configuration through two static data lookups, event
 * first and then configuration, and reads the top count from it. The static query goes through the
 * registered instance, so Awake must have run before it can find a count. Nothing is cached here:
 * each query looks the records up again.
 */
#include "server/services/LeaderboardRewardService.h"

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

void LeaderboardRewardService::Awake() {
  // The first component keeps the slot; returning here stops a later one from replacing it while
  // its object is destroyed.
  if (Instance() && Instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

void LeaderboardRewardService::OnDestroy() { ClearInstanceIf(this); }

std::shared_ptr<BM::LeaderboardConfig> LeaderboardRewardService::GetLeaderboardConfig(int32_t gameEventConfigId) const {
  auto& data = BM::DataHolder::Instance();
  auto gameEvent = data.GetData<BM::GameEvent>(gameEventConfigId);
  if (!gameEvent) return nullptr;
  return data.GetData<BM::LeaderboardConfig>(gameEvent->leaderboardConfigId);
}

int32_t LeaderboardRewardService::GetConfigTopCount(int32_t gameEventConfigId) {
  LeaderboardRewardService* service = Instance();
  // A missing instance gives the same null as an unknown event, so the error below is logged for
  // both.
  auto config = service ? service->GetLeaderboardConfig(gameEventConfigId) : nullptr;
  if (!config) {
    BattleManagerLog::Log(GameLogType::Error,
                          KDR::Numeric::FormatText("[LeaderboardReward] GetConfigTopCount: Config not found for "
                                                   "gameEventConfigId: {0}",
                                                   {gameEventConfigId}));
    return 0;
  }
  if (config->topCount > 0) return config->topCount;
  BattleManagerLog::Log(GameLogType::Warning,
                        KDR::Numeric::FormatText("[LeaderboardReward] GetConfigTopCount: Config topCount is {0} (<= 0) "
                                                 "for gameEventConfigId: {1}. Please check config!",
                                                 {config->topCount, gameEventConfigId}));
  return 0;
}
