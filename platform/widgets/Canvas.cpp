/*
 * Keeps the rectangle of a root canvas matched to the screen size and scale factor, and finds the
 * canvas that governs an object. A setter stores its value and calls Drive, which does nothing on
 * a nested canvas; the scaler works through the same setter. LateUpdate drives a root again and
 * then rebuilds pending layouts, so they see the current rectangle. Walks up the hierarchy pass
 * over disabled canvases.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace platform {

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

void Canvas::SetScreenSize(Vector2 pixels) {
  if (!Positive(pixels.x) || !Positive(pixels.y)) {
    Debug::LogWarning("[Canvas] a screen size that is not finite and positive was ignored");
    return;
  }
  screenSize_ = pixels;
  // The scaler goes first because its factor depends on the new size. It calls SetScaleFactor only
  // when the factor changes, so the Drive below is still needed.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
  Drive();
}

void Canvas::SetScaleFactor(float s) {
  if (!Positive(s)) {
    Debug::LogWarning("[Canvas] a scale factor that is not finite and positive was ignored");
    return;
  }
  scaleFactor_ = s;
  Drive();
}

void Canvas::Drive() {
  if (!isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  transform().SetLocalScale(Vector3{scaleFactor_, scaleFactor_, 1});
  rt->SetAnchors(Vector2::zero(), Vector2::zero());
  rt->SetPivot({0.5f, 0.5f});
  // With both anchors at zero the size delta is the whole size: 1080x1920 at factor 2 gives
  // 540x960, which the local scale brings back to 1080x1920.
  rt->SetSizeDelta(screenSize_ / scaleFactor_);
  rt->SetAnchoredPosition(screenSize_ / 2);
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

int Canvas::EffectiveSortingOrder() const {
  for (const Canvas* c = this; c;) {
    if (c->overrideSorting_ || c->isRootCanvas()) return c->sortingOrder_;
    GameObject* p = c->gameObject().parent();
    c = p ? Canvas::Of(p) : nullptr;
  }
  return 0;
}

Canvas* Canvas::Of(const GameObject* go) {
  const GameObject* g = go;
  for (const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr; rt;) {
    if (Canvas* c = rt->parts().canvas; c && c->enabled()) return c;
    // g moves to the parent first, so that when rt runs out the plain walk resumes just above the
    // last rectangle.
    g = rt->gameObject().parent();
    rt = rt->parentRect();
  }
  for (; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildPending(); }

void Canvas::LateUpdate() {
  if (isRootCanvas()) Drive();
  ForceUpdateCanvases();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
  if (!Positive(referenceResolution.x) || !Positive(referenceResolution.y) || !Positive(screen.x) ||
      !Positive(screen.y))
    return 1.0f;
  float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms lets opposite changes cancel: double width and half height at match 0.5
  // give 2^0 = 1, where a plain average gives 1.25.
  return std::pow(2.0f, logW + (logH - logW) * match);
}

void CanvasScaler::Apply() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  float f = ComputeScaleFactor(canvas->screenSize());
  if (f != canvas->scaleFactor()) canvas->SetScaleFactor(f);
}

}  // namespace platform
