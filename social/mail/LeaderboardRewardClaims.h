#pragma once
// Leaderboard reward claims on the player object: the server checks that the entry is the
// caller's own and still pending, grants its box and marks it claimed in one step; the client
// raises the replies on the bus. Served by ServeLeaderboardRewardCalls() at start-up.
#include <cstdint>
#include <memory>

#include "data/records/LeaderboardConfig.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

struct LeaderboardRewardClaims {
  using ClaimLeaderboardRewardResponse = KDR::DataModels::BaseModels::ClaimLeaderboardRewardResponse;
  using LeaderboardRewardEntry = KDR::DataModels::BaseModels::LeaderboardRewardEntry;

  // ---- server
  // A refused claim changes nothing and is not answered; the caller's own entry is sent again as
  // it stands, so a client that asked twice sees it claimed.
  static void ClaimLeaderboardReward(PlayerBehavior& player, int32_t apiToken, platform::Str entryId);
  // Pushes every reward entry of the player's record to its client.
  static void SyncAllLeaderboardRewardsToClient(PlayerBehavior& player);
  // The login's mail step, then the reward entries: a client learns of rewards paid while it was
  // away as it logs in.
  static void InitGetMailDatasWithRewards(PlayerBehavior& player, platform::Str username, int32_t apiToken);

  // ---- client
  static void ReceiveClaimResponse(PlayerBehavior& player, platform::RemoteClient* target,
                                   ClaimLeaderboardRewardResponse response);
  static void ReceiveUpdateReward(PlayerBehavior& player, platform::RemoteClient* target,
                                  std::shared_ptr<LeaderboardRewardEntry> entry);
};

void ServeLeaderboardRewardCalls();
