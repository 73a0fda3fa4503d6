#pragma once
// What a chest gives when its key's owner has opened it (the market's reward steps, bound by the
// server's data hub); reached through platform::Service<IChestOpening>, null where nobody grants
// chest contents.
#include <string_view>

class ChestBehavior;
class IPlayerBehavior;
class KeyBehavior;
class PlayerBehavior;

class IChestOpening {
 public:
  virtual ~IChestOpening() = default;
  // Server: the chest was opened with the key; the owner gets what the chest holds and the key is
  // used up.
  virtual void OpenChest(IPlayerBehavior& owner, ChestBehavior& chest, KeyBehavior& key) = 0;
  // Server: the player touched the chest holding the bag's key item `keyEquipmentId`; the opening
  // starts only while that item is still in the bag and fits the chest. False when refused.
  virtual bool StartOpenChest(PlayerBehavior& player, ChestBehavior& chest, std::string_view keyEquipmentId) = 0;
};
