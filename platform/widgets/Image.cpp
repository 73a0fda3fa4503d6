/*
 * Works out a picture's size in canvas units from its sprite's pixels and the canvas, and marks
 * the layout when the sprite changes.
 */
#include "platform/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Canvas.h"

namespace platform {

void Image::SetSprite(SpriteRef s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetLayoutDirty();
}

void Image::SetFillAmount(float v) {
  // std::clamp would let a NaN through, since its comparisons are false.
  if (std::isnan(v)) return;
  fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

float Image::pixelsPerUnit() const {
  // A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels take 32
  // units.
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
  float reference = 100.0f;
  if (Canvas* c = canvas(); c && c->referencePixelsPerUnit > 0) reference = c->referencePixelsPerUnit;
  return spritePpu / reference;
}

float Image::preferredWidth() const {
  if (!sprite_) return 0;
  // Only the borders need room; the middle can shrink to nothing.
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (sprite_->border().left + sprite_->border().right) / pixelsPerUnit();
  return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (sprite_->border().bottom + sprite_->border().top) / pixelsPerUnit();
  return sprite_->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  float ppu = pixelsPerUnit();
  // The anchors are brought to one point first, so that the size delta is the full size.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

}  // namespace platform
