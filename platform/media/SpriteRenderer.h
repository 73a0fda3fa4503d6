#pragma once
// A renderer of one sprite at its object's transform, tinted and optionally mirrored. Headless: the
// picture, tint and flips are kept for whoever reads them.
#include "platform/engine/Vector.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/Renderer.h"
#include "platform/media/Sprite.h"

namespace platform {

class SpriteRenderer : public Renderer, public ISpriteDisplay {
 public:
  SpriteRef sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // The drawn size in world units: the sprite's size times the object's scale (mirrored scales count
  // as positive); zero without a sprite.
  Vector2 WorldSize() const;
  // The drawn rectangle in the world, placed by the sprite's pivot at the object's position (a
  // mirrored axis mirrors the pivot); empty at the position without a sprite.
  Rect WorldBounds() const;
  // The world point lies in WorldBounds, edges included; false without a sprite.
  bool BoundsContain(Vector2 worldPoint) const;

  void DisplaySprite(const SpriteRef& shown) override { sprite = shown; }
};

}  // namespace platform
