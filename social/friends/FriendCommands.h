#pragma once
// The friend commands on the player object: invitations, acceptance, refusal, removal, the list,
// and a vault item given to a friend. The server owns both players' lists (their character
// records); every command answers its sender with the sender's fresh lists, and tells the other
// player when it is online. Served by ServeFriendCalls() at start-up.
#include <cstdint>
#include <memory>

#include "data/records/FriendRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
struct CharacterData;
}

struct FriendCommands {
  using AddFriendResponse = KDR::DataModels::BaseModels::AddFriendResponse;
  using FriendSendGiftData = KDR::DataModels::BaseModels::FriendSendGiftData;
  using FriendListSnapshot = KDR::DataModels::BaseModels::FriendListSnapshot;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;

  // Friends a player may hold, and invitations waiting on either side.
  static constexpr std::size_t kMaxFriends = 50;
  static constexpr std::size_t kMaxPending = 30;

  // ---- client request (sent only while connected); the other friend requests are the local
  // player's (IPlayerCommands)
  static void RequestSendGiftToFriend(PlayerBehavior& player, const FriendSendGiftData& giftData, int32_t apiToken);

  // ---- server
  static void AddFriend(PlayerBehavior& player, platform::Str targetUserId, int32_t apiToken);
  // Removes a friend, or withdraws an invitation sent.
  static void RemoveFriend(PlayerBehavior& player, platform::Str targetUserId, int32_t apiToken);
  static void AcceptFriend(PlayerBehavior& player, platform::Str targetUserId, int32_t apiToken);
  static void RejectFriend(PlayerBehavior& player, platform::Str targetUserId, int32_t apiToken);
  static void GetFriendList(PlayerBehavior& player, int32_t apiToken);
  // The sender's own vault item moves to a friend's vault in one step, once the wallet PIN is
  // checked; the PIN is never logged.
  static void SendGiftToFriend(PlayerBehavior& player, std::shared_ptr<FriendSendGiftData> giftData, int32_t apiToken);

  // The four lists of a record, each entry with the other player's current brief and presence.
  static FriendListSnapshot SnapshotOf(const KDR::DataModels::BaseModels::CharacterData& record);

  // ---- client
  static void ReceiveFriendOperationResult(PlayerBehavior& player, platform::RemoteClient* target,
                                           std::shared_ptr<AddFriendResponse> response);
  static void ReceiveSendGiftToFriend(PlayerBehavior& player, platform::RemoteClient* target, ErrorCode code);
};

// The player-object calls of the friends, served once per process.
void ServeFriendCalls();
