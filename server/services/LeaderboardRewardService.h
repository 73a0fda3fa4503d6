#pragma once
// The leaderboard reward service: the leaderboard configuration of a game event and the number of
// ranks it rewards. One scene component per engine context (Instance()); a second one goes with
// its object.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

namespace KDR::DataModels::BaseModels {
struct LeaderboardConfig;
}

class LeaderboardRewardService : public platform::Component, public platform::SingleInstance<LeaderboardRewardService> {
 public:
  // The game event's configuration from the static data; null when the event or its
  // configuration is missing.
  std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardConfig> GetLeaderboardConfig(int32_t gameEventConfigId) const;
  // The configuration's top count; 0 (with a warning) when it is not above 0, and 0 (with an
  // error) when there is no configuration. The server needs no client session for it.
  static int32_t GetConfigTopCount(int32_t gameEventConfigId);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
