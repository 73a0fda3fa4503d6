/*
 * Provides neutral war rules: nobody is eliminated, combat is not blocked, no village is protected
 * and positions pass through unchanged. Captures are not remembered, so they do not alter later
 * answers.
 */
#pragma once
// A provider of IFinalWarManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IFinalWarManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullFinalWarManager : public IFinalWarManager {
 public:
  bool IsEliminated(const IMarkerCharacter& character) const override {
    (void)character;
    return false;
  }
  // Null means no protected village, so a caller must test the pointer before using it.
  // ResolveVillagePosition below accepts that null because it never dereferences village.
  const RuntimeAreaController* GetProtectedVillage(const CharacterBehavior& character,
                                                   std::string_view landId) const override {
    (void)character, (void)landId;
    return nullptr;
  }
  std::optional<platform::Vector2> ResolveVillagePosition(const RuntimeAreaController* village,
                                                          const RuntimeLandData* land, platform::Vector2 oldPos,
                                                          platform::Vector2 target, bool movement,
                                                          bool grid) const override {
    (void)village, (void)land, (void)oldPos, (void)movement, (void)grid;
    // Returns the requested position rather than a default one, so movement is not altered: from
    // oldPos (0, 0) to target (5, 3) the result is (5, 3), whatever the movement and grid flags
    // say.
    return target;
  }
  bool BlocksCombat(const CharacterBehavior& attacker, const CharacterBehavior& target) const override {
    (void)attacker, (void)target;
    return false;
  }
  bool IsCharacterEliminated(const CharacterBehavior& character) const override {
    (void)character;
    return false;
  }
  bool HoldsMainBuilding(const CharacterBehavior& character) const override {
    (void)character;
    return false;
  }
  void OnVillageCaptured(std::string_view villageId, std::string_view attackerClan) override {
    (void)villageId, (void)attackerClan;
  }
};

#pragma GCC diagnostic pop
