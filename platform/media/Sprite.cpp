/*
 * Builds sprites through two factories that check their input first, so a sprite they return has a
 * finite size and a positive pixels-per-unit ratio, which boundsSize divides by. Bad input is
 * logged and answered with null, so callers must check the result.
 */
#include "platform/media/Sprite.h"

#include <cmath>

#include "platform/engine/Debug.h"

namespace platform {

namespace {

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
  if (!texture) {
    Debug::LogError("Sprite.Create: the texture is null");
    return nullptr;
  }
  // The negated comparisons also catch NaN, which fails every ordering test, and an infinite width
  // or height is caught by the test against the texture's edge.
  if (!Finite(rect.x) || !Finite(rect.y) || !(rect.width > 0) || !(rect.height > 0) || rect.x < 0 || rect.y < 0 ||
      rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
    Debug::LogError("Sprite.Create: the rectangle lies outside the texture '" + texture->name + "'");
    return nullptr;
  }
  if (!(pixelsPerUnit > 0) || !Finite(pixelsPerUnit) || !Finite(pivot.x) || !Finite(pivot.y)) {
    Debug::LogError("Sprite.Create: pixels per unit must be positive and the pivot finite");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  // The name must be copied before the next line moves the texture pointer away.
  s->name = texture->name;
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  // Turns the normalised pivot into pixels: (0.5, 0) on a 16x32 rect becomes (8, 0). Values
  // outside 0..1 are accepted and put the pivot outside the rect.
  s->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::CreateEmpty(std::string name, Vector2 sizeInPixels, float pixelsPerUnit) {
  // Unlike Create, a zero size is allowed here, so code that divides by the rect's size has to
  // handle zero.
  if (!(sizeInPixels.x >= 0) || !(sizeInPixels.y >= 0) || !Finite(sizeInPixels.x) || !Finite(sizeInPixels.y) ||
      !(pixelsPerUnit > 0) || !Finite(pixelsPerUnit)) {
    Debug::LogError("Sprite.CreateEmpty: the size must be finite and not negative, pixels per unit positive");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->rect_ = Rect{0, 0, sizeInPixels.x, sizeInPixels.y};
  s->pivot_ = {sizeInPixels.x / 2, sizeInPixels.y / 2};
  s->pixelsPerUnit_ = pixelsPerUnit;
  return s;
}

}  // namespace platform
