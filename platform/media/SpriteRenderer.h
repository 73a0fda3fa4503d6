#pragma once
// A renderer of one sprite at its object's transform, tinted and optionally mirrored. Headless: the
// picture, tint and flips are kept for whoever reads them.
#include "platform/engine/Vector.h"
#include "platform/media/Renderer.h"
#include "platform/media/Sprite.h"

namespace platform {

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // The drawn size in world units: the sprite's size times the object's scale (mirrored scales count
  // as positive); zero without a sprite.
  Vector2 WorldSize() const;
};

}  // namespace platform
