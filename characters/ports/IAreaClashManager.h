#pragma once
// The area clash (`AreaClashManager`, arenas/) as the combat rule asks it about its pool targets
// (user names beginning "area_clash_pool_"). No provider while no area clash runs in the engine
// context: such targets cannot be attacked.
class CharacterBehavior;

class IAreaClashManager {
 public:
  virtual ~IAreaClashManager() = default;

  virtual bool CanAttackAreaClash(const CharacterBehavior& attacker, const CharacterBehavior& target) const = 0;
};
