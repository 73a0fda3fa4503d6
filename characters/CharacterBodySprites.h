#pragma once
// The sprite layers of a character's figure. The equipment layers show what is worn; reset, each
// shows its default sprite again (none for a layer without one).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"

class CharacterBodySprites : public platform::Component {
 public:
  struct Layer {
    platform::Ref<platform::SpriteRenderer> renderer;
    platform::SpriteRef defaultSprite;
  };
  std::vector<Layer> equipmentLayers;

  // Layers whose renderer is gone are skipped.
  virtual void ResetAllEquipmentSprite();
};
