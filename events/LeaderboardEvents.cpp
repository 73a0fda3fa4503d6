/*
 * Turns leaderboard replies into events on EventDispatcher, keeping no state of its own. Full
 * ranking pages and the two top lists share LeaderboardEventData, so a listener tells them apart
 * by the -1 event id and by which list is null. Reward entries and claim replies go out as event
 * types of their own.
 */
#include "events/LeaderboardEvents.h"

#include "core/utils/Numeric.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Debug.h"

namespace BM = KDR::DataModels::BaseModels;

namespace PlayerBehaviorRaise {

void RpcGetLeaderboard(int32_t gameEventConfigId, BM::LeaderboardType leaderboardType,
                       platform::List<std::shared_ptr<BM::CharacterBrief>> playerData,
                       platform::List<std::shared_ptr<BM::ClanDataBrief>> clanData, bool success,
                       BM::ErrorCode errorCode, int32_t myRank, std::shared_ptr<BM::CharacterBrief> myPlayerData,
                       std::shared_ptr<BM::ClanDataBrief> myClanData) {
  if (!success) {
    platform::Debug::LogWarning(KDR::Numeric::FormatText(
        "[Leaderboard] RpcGetLeaderboard: Failed to get {0}, error: {1}", leaderboardType, errorCode));
  }
  // A failed page is raised too, with whatever lists, rank and briefs came with it, so listeners
  // must check Success before using them.
  EventDispatcher::Raise(LeaderboardEventData{gameEventConfigId, std::move(playerData), std::move(clanData), success,
                                              success ? BM::ErrorCode::Success : errorCode, myRank,
                                              std::move(myPlayerData), std::move(myClanData)});
}

// This reply brings no error code, so ErrorCode is Success whatever the outcome; listeners must
// read the Success flag.
void RpcGetTopPlayer(platform::List<std::shared_ptr<BM::CharacterBrief>> playerData, bool success) {
  EventDispatcher::Raise(
      LeaderboardEventData{-1, std::move(playerData), nullptr, success, BM::ErrorCode::Success, -1, nullptr, nullptr});
}

void RpcGetTopClan(platform::List<std::shared_ptr<BM::ClanDataBrief>> clanData, bool success) {
  EventDispatcher::Raise(
      LeaderboardEventData{-1, nullptr, std::move(clanData), success, BM::ErrorCode::Success, -1, nullptr, nullptr});
}

// The entry is not checked, so a null one still raises an event holding null.
void TargetRpcUpdateLeaderboardReward(std::shared_ptr<BM::LeaderboardRewardEntry> entry) {
  EventDispatcher::Raise(LeaderboardEventRewardEntry{std::move(entry)});
}

void RpcClaimLeaderboardRewardResponse(const BM::ClaimLeaderboardRewardResponse& reply) {
  EventDispatcher::Raise(reply);
}

}  // namespace PlayerBehaviorRaise
