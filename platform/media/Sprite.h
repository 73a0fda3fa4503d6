#pragma once
// A picture region that widgets show: a texture (may be absent for pictures that exist only by
// name and size), a rectangle of it in pixels, a pivot and a pixels-per-unit ratio. Shared by handle;
// two handles to one sprite are the same picture.
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/media/Texture2D.h"

namespace platform {

// Border widths in pixels (left, bottom, right, top) of a nine-sliced picture.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  // `rect` must lie inside the texture and have a positive size, and pixelsPerUnit must be positive;
  // otherwise the error is logged and the answer is null. `pivot` is normalised (0..1 of the rect).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100, SpriteBorder border = {});
  // A sprite without pixels, for pictures known by name and size only.
  static std::shared_ptr<Sprite> CreateEmpty(std::string name, Vector2 sizeInPixels, float pixelsPerUnit = 100);

  std::string name;
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // The pivot in pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const SpriteBorder& border() const { return border_; }
  // The size in world units.
  Vector2 boundsSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100;
  SpriteBorder border_;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace platform
