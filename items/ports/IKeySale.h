#pragma once
// The sale of a key item, whose key on the map goes with it (the market's reward steps, bound by the
// server's data hub); reached through platform::Service<IKeySale>. Null where nobody sells keys: the
// bag's sale then sells a key as any other item, and the key on the map opens no chest without it.
#include <string>

class PlayerBehavior;

class IKeySale {
 public:
  virtual ~IKeySale() = default;
  // Server: sells that unlocked key of the player's bag at its sell price and takes its map key
  // away; false when it sold nothing.
  virtual bool SellKey(PlayerBehavior& player, const std::string& equipmentId) = 0;
};
