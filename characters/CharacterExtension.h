#pragma once
// Questions about any character that skills and abilities ask of it.
class CharacterBehavior;

struct CharacterExtension {
  // Not dead and with health left; a missing character is not alive.
  static bool IsAlive(const CharacterBehavior* characterBehavior);
};
