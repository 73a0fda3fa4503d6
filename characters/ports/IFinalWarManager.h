#pragma once
// The final war (`FinalWarManager`, server/) as movement and combat ask it: the village a
// character may not enter, where a move into it may end instead, and whether the war forbids a
// fight. No provider while no final war runs in the engine context: nothing is protected, every
// move ends where it was aimed and the war blocks no fight.
#include <optional>
#include <string_view>

#include "platform/engine/Vector.h"

class CharacterBehavior;
class RuntimeAreaController;
class RuntimeLandData;

class IFinalWarManager {
 public:
  virtual ~IFinalWarManager() = default;

  // The village area the character's clan may not enter in that land (the character's land when
  // empty); null when nothing is protected from it.
  virtual const RuntimeAreaController* GetProtectedVillage(const CharacterBehavior& character,
                                                           std::string_view landId) const = 0;
  // Where a move (`movement`) or a placement may end; none keeps the old position. `grid` keeps a
  // placement on whole cells.
  virtual std::optional<platform::Vector2> ResolveVillagePosition(const RuntimeAreaController* village,
                                                                  const RuntimeLandData* land, platform::Vector2 oldPos,
                                                                  platform::Vector2 target, bool movement,
                                                                  bool grid) const = 0;
  // The war forbids this fight (an eliminated defender, a principal on neither side).
  virtual bool BlocksCombat(const CharacterBehavior& attacker, const CharacterBehavior& target) const = 0;
  // A member of the defending clan once the defender has lost: no longer a target.
  virtual bool IsEliminated(const CharacterBehavior& character) const {
    (void)character;
    return false;
  }
};
