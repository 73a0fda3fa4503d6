/*
 * Works out where a sprite lies in the world from its size, pivot and flips and from the object's
 * position and scale. Nothing is cached, so each call sees the current values; rotation isn't
 * taken into account.
 */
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

Rect SpriteRenderer::WorldBounds() const {
  const Vector3 at = transform().position();
  if (!sprite) return {at.x, at.y, 0, 0};
  const Vector2 size = WorldSize();
  const Vector3 scale = transform().lossyScale();
  // The pivot's share of the size on each axis, from the lower edge.
  float px = sprite->rect().width > 0 ? sprite->pivot().x / sprite->rect().width : 0.5f;
  float py = sprite->rect().height > 0 ? sprite->pivot().y / sprite->rect().height : 0.5f;
  // A negative scale and a flip on the same axis cancel out, so the pivot is mirrored only when
  // exactly one applies: a share of 0.25 becomes 0.75, and a sprite 4 wide at x = 10 then starts
  // at 7 instead of 9.
  if ((scale.x < 0) != flipX) px = 1 - px;
  if ((scale.y < 0) != flipY) py = 1 - py;
  return {at.x - px * size.x, at.y - py * size.y, size.x, size.y};
}

bool SpriteRenderer::BoundsContain(Vector2 worldPoint) const {
  if (!sprite) return false;
  const Rect r = WorldBounds();
  return worldPoint.x >= r.xMin() && worldPoint.x <= r.xMax() && worldPoint.y >= r.yMin() && worldPoint.y <= r.yMax();
}

}  // namespace platform
