#pragma once
// The local player's friend lists on the client (friends, requests received, requests sent,
// blocked players), the friend requests of the friends and character windows, and the friend
// replies turned into list updates, toasts, tab switches and the "Friend.Root" dot. The lists
// survive a return to the login view; the next snapshot replaces them.
//
// One per engine context: a later one destroys its own scene object. Main thread only.
#include <memory>
#include <string>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

class ClientFriendManager : public platform::Component, public platform::SingleInstance<ClientFriendManager> {
 public:
  using FriendList = platform::List<KDR::DataModels::BaseModels::FriendEntry>;

  static constexpr const char* kFriendDot = "Friend.Root";
  // Dialog texts of the toasts.
  static constexpr int32_t kDialogAdded = 1076;
  static constexpr int32_t kDialogInviteReceived = 1077;
  static constexpr int32_t kDialogRemoved = 1078;
  static constexpr int32_t kDialogAnd = 963;
  static constexpr int32_t kDialogAccepted = 1080;
  static constexpr int32_t kDialogRejected = 1081;

  // Each sends the player object's request with the current token (nothing without a character).
  void RequestAddFriend(const std::string& targetUserId);
  // Deletes a friend, or withdraws a request the player sent.
  void RequestRemoveFriend(const std::string& targetUserId);
  void RequestAcceptFriend(const std::string& targetUserId);
  void RequestRejectFriend(const std::string& targetUserId);
  void RequestRefreshFriendList();

  const FriendList& friends() const { return friends_; }
  const FriendList& incomingPending() const { return incomingPending_; }
  const FriendList& outgoingPending() const { return outgoingPending_; }
  const FriendList& blocked() const { return blocked_; }

  void HandleFriendListUpdated(const FriendListUpdatedEvent& event);
  void HandleFriendOperationResult(const FriendOperationResultEvent& event);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  FriendList friends_;
  FriendList incomingPending_;
  FriendList outgoingPending_;
  FriendList blocked_;
};
