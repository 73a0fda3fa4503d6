#pragma once
// A picture in the UI: a sprite (or none), how it fills its rectangle, and a fill amount for bars.
#include "platform/media/AnimationClip.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace platform {

class Image : public Graphic, public ContentLayoutElement, public ISpriteDisplay {
 public:
  enum class Type : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef s);
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Clamped to 0..1; a value that is not a number is ignored.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  // Whether it is drawn as a plain colour while it has no sprite: on for plates and backings; off for
  // an icon, which shows nothing until its picture comes.
  bool drawnEmpty() const { return drawnEmpty_; }
  void SetDrawnEmpty(bool on) { drawnEmpty_ = on; }

  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the sprite's size in canvas units (nothing without a sprite).
  void SetNativeSize();

  void DisplaySprite(const SpriteRef& shown) override { SetSprite(shown); }

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  SpriteRef sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool drawnEmpty_ = true;
};

}  // namespace platform
