/*
 * Combines state and health, because a character at 0 health may not have entered the Dead state
 * yet.
 */
#include "characters/CharacterExtension.h"

#include "characters/CharacterBehavior.h"

bool CharacterExtension::IsAlive(const CharacterBehavior* characterBehavior) {
  return characterBehavior && !characterBehavior->IsCharacterState(CharacterState::Dead) &&
         characterBehavior->GetHealth() > 0;
}
