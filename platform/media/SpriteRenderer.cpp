#include "platform/media/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace platform {

Vector2 SpriteRenderer::WorldSize() const {
  if (!sprite) return {};
  const Vector2 size = sprite->boundsSize();
  const Vector3 scale = transform().lossyScale();
  return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace platform
