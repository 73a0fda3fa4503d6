#pragma once
// The friend cache of a player object: the friends of the latest friend reply (never the pending
// or blocked lists), one entry per friend, two ids differing only in letter case being one friend.
// It lives on the player object's scene object, made on first use, and goes with it.
#include <cstddef>
#include <unordered_set>

#include "data/records/FriendRecords.h"
#include "platform/engine/Component.h"

class PlayerBehavior;

class PlayerFriendCache : public platform::Component {
 public:
  using FriendEntry = KDR::DataModels::BaseModels::FriendEntry;
  struct FriendEntryHash {
    std::size_t operator()(const FriendEntry& entry) const { return entry.GetHashCode(); }
  };
  using FriendSet = std::unordered_set<FriendEntry, FriendEntryHash>;

  // The cache of that player object, made when it has none.
  static PlayerFriendCache& Of(PlayerBehavior& player);

  const FriendSet& FriendCache() const { return friendCache_; }
  // Replaces the cache with the snapshot's friends. A null friends list leaves it as it was: the
  // friend manager keeps its list then too, and the two must not disagree on who is a friend.
  void UpdateFriendCache(const KDR::DataModels::BaseModels::FriendListSnapshot& snapshot);

 private:
  FriendSet friendCache_;
};
