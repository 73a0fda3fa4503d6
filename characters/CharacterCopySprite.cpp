/*
 * Mirrors one renderer onto another on request: a later change of the target shows only after the
 * next Load.
 */
#include "characters/CharacterCopySprite.h"

void CharacterCopySprite::Awake() {
  // A renderer that is already assigned is kept.
  if (!mySprite) mySprite = GetComponent<platform::SpriteRenderer>();
}

void CharacterCopySprite::Load() {
  platform::SpriteRenderer* mine = mySprite.get();
  const platform::SpriteRenderer* source = target.get();
  if (!mine || !source) return;
  mine->color = source->color;
  mine->sprite = source->sprite;
}
