#pragma once
// A renderer of a character's figure that repeats another one: the same sprite, the same colour.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/SpriteRenderer.h"

class CharacterCopySprite : public platform::Component {
 public:
  platform::Ref<platform::SpriteRenderer> target;  // authored
  platform::Ref<platform::SpriteRenderer> mySprite;

  // Takes the target's colour, then its sprite; nothing while either renderer is missing.
  void Load();

 protected:
  void Awake() override;
};
