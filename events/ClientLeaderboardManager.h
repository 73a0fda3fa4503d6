#pragma once
// Fetches leaderboards for the leaderboard window, keeps the last reply (failed ones included) and
// the local player's leaderboard rewards as the server pushes them, sends reward claims and shows
// what a claim gave. The rewards feed the "Leaderboard.Root" dot.
//
// One per engine context: a later one removes itself (the component only). Main thread only.
#include <cstdint>
#include <memory>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

class ClientLeaderboardManager : public platform::Component, public platform::SingleInstance<ClientLeaderboardManager> {
 public:
  using RewardEntry = KDR::DataModels::BaseModels::LeaderboardRewardEntry;
  using RewardList = platform::List<std::shared_ptr<RewardEntry>>;
  using ClaimLeaderboardRewardResponse = ::ClaimLeaderboardRewardResponse;

  static constexpr const char* kLeaderboardDot = "Leaderboard.Root";

  // Sends the request while connected with a character; otherwise the window gets a failed reply
  // (ErrorCode Unknown) through the bus before this returns.
  void RequestLeaderboard(int32_t gameEventConfigId);
  // Logs and raises a failed LeaderboardEventData: every subscriber, this manager included, gets it.
  void RaiseErrorEvent(int32_t gameEventConfigId, KDR::DataModels::BaseModels::ErrorCode errorCode);
  // The game event's leaderboard configuration ranks clans; false when either is missing.
  static bool IsClanLeaderboard(int32_t gameEventConfigId);

  // The held reward list, shared with the windows that keep it.
  std::shared_ptr<RewardList> GetMyRewards() const;
  void RequestClaim(const RewardEntry& entry);

  const LeaderboardEventData& eventData() const { return eventData_; }

  // The return to the login view: the rewards are emptied in place and the dot goes off.
  void OnReLoad();

  void OnLeaderboardDataReceived(const LeaderboardEventData& data);
  void OnRewardUpdate(const LeaderboardEventRewardEntry& update);
  void OnClaimLeaderboardSuccess(const ClaimLeaderboardRewardResponse& response);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  LeaderboardEventData eventData_;
  std::shared_ptr<RewardList> myLeaderboardRewards_ = std::make_shared<RewardList>(RewardList{});
  bool registered_ = false;
};
