/*
 * Finds or makes the friend set on a player object and refills it from each snapshot that carries
 * a list.
 */
#include "social/friends/PlayerFriendCache.h"

#include "characters/PlayerBehavior.h"
#include "platform/engine/GameObject.h"

PlayerFriendCache& PlayerFriendCache::Of(PlayerBehavior& player) {
  if (PlayerFriendCache* cache = player.GetComponent<PlayerFriendCache>()) return *cache;
  return *player.gameObject().AddComponent<PlayerFriendCache>();
}

void PlayerFriendCache::UpdateFriendCache(const KDR::DataModels::BaseModels::FriendListSnapshot& snapshot) {
  if (snapshot.friends.IsNull()) return;
  friendCache_.clear();
  // An entry equal to one already held is not inserted again.
  for (const FriendEntry& entry : snapshot.friends) friendCache_.insert(entry);
}
