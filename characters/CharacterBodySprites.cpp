#include "characters/CharacterBodySprites.h"

void CharacterBodySprites::ResetAllEquipmentSprite() {
  for (const Layer& layer : equipmentLayers)
    if (platform::SpriteRenderer* renderer = layer.renderer.get()) renderer->sprite = layer.defaultSprite;
}
