/*
 * Maps between world units and screen pixels by scaling offsets from the camera's position with
 * half the visible size: orthographicSize vertically, and that times the aspect ratio
 * horizontally.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace platform {

Camera* Camera::main() {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->enabled() && !c->targetTexture) return c;
  return nullptr;
}

// The floor of one pixel keeps aspect and ScreenToWorldPoint from dividing by zero.
void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = std::max(1, width);
  pixelHeight_ = std::max(1, height);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // No visible height would mean dividing by zero below, so such a camera puts every point at the
  // screen's centre.
  if (halfH <= 0) return {pixelWidth_ * 0.5f, pixelHeight_ * 0.5f, world.z - eye.z};
  // At 1080 x 1920 and size 5, halfW is 2.8125; a point that far right of the eye lands on pixel
  // 1080.
  return {(world.x - eye.x) / halfW * (pixelWidth_ * 0.5f) + pixelWidth_ * 0.5f,
          (world.y - eye.y) / halfH * (pixelHeight_ * 0.5f) + pixelHeight_ * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {eye.x + (screen.x - pixelWidth_ * 0.5f) / (pixelWidth_ * 0.5f) * halfW,
          eye.y + (screen.y - pixelHeight_ * 0.5f) / (pixelHeight_ * 0.5f) * halfH, eye.z};
}

Rect Camera::WorldRect() const {
  const Vector3 eye = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return Rect{eye.x - halfW, eye.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace platform
