#pragma once
// An orthographic 2D camera: what part of the world the screen shows, and the conversion between
// world and screen points. The camera looks at its object's position; orthographicSize is half the
// visible height in world units. Screen points are in pixels from the bottom-left corner. A camera
// with a target texture draws into that picture alone (a window's preview), not onto the screen.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace platform {

class RenderTexture;

class Camera : public Component {
 public:
  // The first active and enabled camera of the running context that draws to the screen, or null.
  static Camera* main();

  float orthographicSize = 5;
  // What it draws into instead of the screen; none draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  // The screen the camera draws to; at least one pixel each way.
  void SetPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point under a screen point (z is the camera's own).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The visible world rectangle.
  Rect WorldRect() const;

 private:
  int pixelWidth_ = 1080;
  int pixelHeight_ = 1920;
};

}  // namespace platform
