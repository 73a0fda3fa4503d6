#pragma once
// The inventory of a player object (`CharacterInventory`, items/), found beside the player object on
// its scene object, as the player object's contact rules ask it. A player object without one holds
// no key and no summoning item.
#include <string>

class ICharacterInventory {
 public:
  virtual ~ICharacterInventory() = default;

  // The inventory holds an item of type Key.
  virtual bool HasKey() const = 0;
  // The id of the Viking summoning item; empty for none (`GetSummonViking`).
  virtual std::string GetSummonViking() const = 0;
};
