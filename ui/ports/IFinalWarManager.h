#pragma once
// The final war, as the rest of the game asks it: who is out of it, the village a character may not
// enter, where a move into it may end instead, and whether the war forbids a fight. The final war
// belongs to the server's subsystem (`FinalWarManager`, server/services). Reached through
// platform::Service<IFinalWarManager>::Get(); null while no final war runs in the engine context:
// nobody is out, nothing is protected, every move ends where it was aimed and no fight is blocked;
// the caller answers so where it finds no provider.
#include <optional>
#include <string_view>

#include "platform/engine/Vector.h"
#include "ui/ports/IMarkerCharacter.h"

class CharacterBehavior;
class RuntimeAreaController;
class RuntimeLandData;

class IFinalWarManager {
 public:
  virtual ~IFinalWarManager() = default;

  virtual bool IsEliminated(const IMarkerCharacter& character) const = 0;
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
  // The health rules: a character out of the war (the defending side has lost and it, or the
  // summoner of a summoned one, is of the defending clan) takes no more damage; the main building
  // the war holds is healed no more.
  virtual bool IsCharacterEliminated(const CharacterBehavior& character) const = 0;
  virtual bool HoldsMainBuilding(const CharacterBehavior& character) const = 0;
  // Server: the kill handling took the village `villageId` for `attackerClan`; the war decides
  // whether its own village changes hands (the defender's loss, a capture in the melee).
  virtual void OnVillageCaptured(std::string_view villageId, std::string_view attackerClan) = 0;
};
