#pragma once
// What a chest gives when its key's owner has opened it (the market's reward steps, bound by the
// server's data hub); reached through platform::Service<IChestOpening>, null where nobody grants
// chest contents.
class ChestBehavior;
class IPlayerBehavior;
class KeyBehavior;

class IChestOpening {
 public:
  virtual ~IChestOpening() = default;
  // Server: the chest was opened with the key; the owner gets what the chest holds and the key is
  // used up.
  virtual void OpenChest(IPlayerBehavior& owner, ChestBehavior& chest, KeyBehavior& key) = 0;
};
