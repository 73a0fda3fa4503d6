#pragma once
// The skill of a player object (`PlayerSkill`, mobs/), on the player's object or a child of it. A
// player object without one has no skill to refresh.
class IPlayerSkill {
 public:
  virtual ~IPlayerSkill() = default;
  // The owner's stats changed: the skill reads them again.
  virtual void OnUpdateStats() = 0;
};
