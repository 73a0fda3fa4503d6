#pragma once
// Leaderboard definitions (the table "LeaderboardConfig"), their per-rank rewards and the reward
// entries owed to players.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(GameValueType, int32_t, Add = 0, Subtract = 1, Set = 2)
GAME_ENUM(LeaderboardType, int32_t, None = 0, Clan = 1, Player = 2)
GAME_ENUM(RewardStatus, int32_t, Pending = 0, Claimed = 1)

// The box of one server.
struct ServerReward : BaseModel {
  int32_t serverIndex = 0;  // the id of the server's ServerInfo
  int32_t boxId = 0;

  GAME_MODEL(ServerReward, BaseModel, GAME_FIELD(serverIndex), GAME_FIELD(boxId))
};

// The reward of one rank.
struct RewardDataConfig : BaseModel {
  bool overrideReward = false;
  int32_t boxRewardDefault = 0;
  platform::List<std::shared_ptr<ServerReward>> serverRewards;

  GAME_MODEL(RewardDataConfig, BaseModel, GAME_FIELD(overrideReward), GAME_FIELD(boxRewardDefault),
             GAME_FIELD(serverRewards))

  // The rank's box on the server whose ServerInfo has that id: the first matching server entry
  // when overrideReward is set, else the default box.
  int32_t GetBoxId(int32_t serverInfoId) const;
};

// A currency threshold attached to the rewards.
struct RewardCondition {
  CurrencyID currencyType = CurrencyID::RealMoney;
  int32_t minValue = 0;

  GAME_RECORD(RewardCondition, void, GAME_FIELD(currencyType), GAME_FIELD(minValue))
};

struct LeaderboardConfig : BaseItem {
  CurrencyID currencyType = CurrencyID::RealMoney;  // the counter the board ranks by
  GameValueType valueType = GameValueType::Set;
  LeaderboardType leaderboardType = LeaderboardType::None;
  int32_t topCount = 0;                                                 // ranks shown and rewarded
  platform::List<std::shared_ptr<RewardDataConfig>> rewardDataConfigs;  // index 0: the first rank
  platform::List<std::shared_ptr<RewardCondition>> rewardConditions;

  GAME_MODEL(LeaderboardConfig, BaseItem, GAME_FIELD(currencyType), GAME_FIELD(valueType), GAME_FIELD(leaderboardType),
             GAME_FIELD(topCount), GAME_FIELD(rewardDataConfigs), GAME_FIELD(rewardConditions))
};

// A leaderboard reward owed to a player.
struct LeaderboardRewardEntry : BaseModel {
  platform::Str id = nullptr;
  platform::Str userId = nullptr;
  LeaderboardType leaderboardType = LeaderboardType::None;
  int32_t seasonId = 0;
  int32_t rank = 0;
  int32_t boxId = 0;
  RewardStatus status = RewardStatus::Pending;
  platform::Str createdAt = nullptr;
  platform::Str claimedAt = nullptr;
  platform::Str serverIndex = nullptr;
  int32_t gameEvent = 0;
  int32_t edition = 0;  // stored only: a received entry has 0

  GAME_MODEL(LeaderboardRewardEntry, BaseModel, GAME_FIELD(id), GAME_FIELD(userId), GAME_FIELD(leaderboardType),
             GAME_FIELD(seasonId), GAME_FIELD(rank), GAME_FIELD(boxId), GAME_FIELD(status), GAME_FIELD(createdAt),
             GAME_FIELD(claimedAt), GAME_FIELD(serverIndex), GAME_FIELD(gameEvent),
             GAME_FIELD(edition, ::platform::kNotOnWire))

  bool IsOwner(const platform::Str& ownerId) const { return userId == ownerId; }
};

}  // namespace KDR::DataModels::BaseModels
