#pragma once
// The leaderboard events: a page of a ranking (or its failure) and one reward entry, for the
// client's leaderboard manager. The claim reply's record is an event of its own; it is raised as
// it arrived.
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/ErrorCode.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

struct LeaderboardEventData {
  int32_t GameEventConfigId = 0;
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> PlayerData = nullptr;
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief>> ClanData = nullptr;
  bool Success = false;
  KDR::DataModels::BaseModels::ErrorCode ErrorCode = KDR::DataModels::BaseModels::ErrorCode::Success;
  int32_t MyRank = 0;
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief> MyPlayerData;
  std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief> MyClanData;

  GAME_RECORD(LeaderboardEventData, void, GAME_FIELD(GameEventConfigId), GAME_FIELD(PlayerData), GAME_FIELD(ClanData),
              GAME_FIELD(Success), GAME_FIELD(ErrorCode), GAME_FIELD(MyRank), GAME_FIELD(MyPlayerData),
              GAME_FIELD(MyClanData))
};

struct LeaderboardEventRewardEntry {
  std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardRewardEntry> rewardEntry;

  GAME_RECORD(LeaderboardEventRewardEntry, void, GAME_FIELD(rewardEntry))
};

namespace PlayerBehaviorRaise {

// A ranking page; on success the code is Success whatever the reply said, on failure a warning is
// logged first. The leaderboard type only reaches the log.
void RpcGetLeaderboard(int32_t gameEventConfigId, KDR::DataModels::BaseModels::LeaderboardType leaderboardType,
                       platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> playerData,
                       platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief>> clanData,
                       bool success, KDR::DataModels::BaseModels::ErrorCode errorCode, int32_t myRank,
                       std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief> myPlayerData,
                       std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief> myClanData);
// The top lists: no game event (-1), no rank (-1), no own brief, the other list null.
void RpcGetTopPlayer(platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> playerData,
                     bool success);
void RpcGetTopClan(platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief>> clanData, bool success);
void TargetRpcUpdateLeaderboardReward(std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardRewardEntry> entry);
// The claim reply's record is the event.
void RpcClaimLeaderboardRewardResponse(const KDR::DataModels::BaseModels::ClaimLeaderboardRewardResponse& reply);

}  // namespace PlayerBehaviorRaise
