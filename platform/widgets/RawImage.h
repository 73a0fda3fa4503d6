#pragma once
// A graphic that shows a texture directly (no sprite), through a rectangle of its UV space: the
// form for pictures made at run time, such as downloaded ones.
#include <memory>

#include "platform/engine/Vector.h"
#include "platform/media/Texture2D.h"
#include "platform/widgets/Graphic.h"

namespace platform {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  // The part of the texture shown, in 0..1 of its width and height.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) { uvRect_ = uv; }
  // Whether it is drawn as a plain colour while it has no texture (off: nothing shows until the
  // picture comes).
  bool drawnEmpty() const { return drawnEmpty_; }
  void SetDrawnEmpty(bool on) { drawnEmpty_ = on; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
  bool drawnEmpty_ = true;
};

}  // namespace platform
