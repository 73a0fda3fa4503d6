#pragma once
// A picture a camera draws into instead of the screen (Camera::targetTexture), shown by a raw
// image. It keeps no pixels: each frame draws the camera's view where a raw image shows it, into
// the image's rectangle and clipped to it, the camera's height filling the image's height (as a
// picture made at the image's size would), so it looks the same in a window and off screen.
#include <memory>

#include "platform/media/Texture2D.h"

namespace platform {

class RenderTexture : public Texture2D {
 public:
  RenderTexture() : Texture2D(1, 1, TextureFormat::RGBA32, false) {}
  static std::shared_ptr<RenderTexture> Create() { return std::make_shared<RenderTexture>(); }
};

}  // namespace platform
