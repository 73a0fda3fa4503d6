/*
 * Moves a rectangle with the left pointer button and lets it glide after release. OnBeginDrag
 * records where pointer and rectangle start, OnDrag places the rectangle from those two points,
 * and LateUpdate measures the speed while dragging and spends it afterwards. Dragging and gliding
 * both go through Clamp; ResetPosition does not.
 */
#include "platform/widgets/DragDrop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/widgets/CanvasGroup.h"

namespace platform {

namespace {

float ClampAxis(float v, float lo, float hi) {
  // std::clamp needs lo <= hi, so a reversed range is settled here: lo 0 and hi -200 give -100.
  if (lo > hi) return (lo + hi) / 2;
  return std::clamp(v, lo, hi);
}

}  // namespace

void DragDrop::Awake() { RememberStartPosition(); }

void DragDrop::RememberStartPosition() {
  if (RectTransform* rect = rectTransform()) startPosition_ = rect->anchoredPosition();
}

void DragDrop::SetClampArea(Vector2 min, Vector2 max) {
  if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y)) return;
  clampArea = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
  clamped = true;
}

void DragDrop::SetVelocity(Vector2 v) {
  if (std::isfinite(v.x) && std::isfinite(v.y)) velocity_ = v;
}

Vector2 DragDrop::Clamp(Vector2 position) const {
  if (!clamped) return position;
  return {ClampAxis(position.x, clampArea.xMin(), clampArea.xMax()),
          ClampAxis(position.y, clampArea.yMin(), clampArea.yMax())};
}

void DragDrop::ResetPosition() {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  velocity_ = Vector2::zero();
  dragging_ = false;
  if (RectTransform* rect = rectTransform()) rect->SetAnchoredPosition(startPosition_);
  prevPosition_ = startPosition_;
}

bool DragDrop::PointerInParent(Vector2 screen, Vector2& local) const {
  RectTransform* rect = rectTransform();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  return parent && parent->ScreenPointToLocalPoint(screen, local);
}

void DragDrop::MoveTo(Vector2 position) {
  if (RectTransform* rect = rectTransform(); rect && rect->anchoredPosition() != position)
    rect->SetAnchoredPosition(position);
}

void DragDrop::OnInitializePotentialDrag(PointerEventData& e) {
  // A press alone stops a glide, even if no drag follows.
  if (e.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void DragDrop::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive()) return;
  RectTransform* rect = rectTransform();
  // From the press, not from where the threshold was passed: the picture stays under the finger.
  if (!rect || !PointerInParent(e.pressPosition, pointerStartLocal_)) return;
  dragStartPosition_ = rect->anchoredPosition();
  prevPosition_ = dragStartPosition_;
  dragging_ = true;
}

void DragDrop::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActive()) return;
  Vector2 local;
  if (!PointerInParent(e.position, local)) return;
  const float factor = std::isfinite(speed) ? speed : 0;
  // Measured from the start of the drag, not from the last event, so travel lost at the clamp is
  // not added up. Start 100, pointer travel 30 and speed 2 give 160.
  MoveTo(Clamp(dragStartPosition_ + (local - pointerStartLocal_) * factor));
}

void DragDrop::OnEndDrag(PointerEventData& e) {
  // velocity_ is kept, as LateUpdate turns it into the glide.
  if (e.button == PointerButton::Left) dragging_ = false;
}

void DragDrop::LateUpdate() {
  RectTransform* rect = rectTransform();
  const float dt = Time::unscaledDeltaTime();
  if (!rect || dt <= 0) return;
  const Vector2 position = rect->anchoredPosition();
  // At dt 0.02 the blend is 0.2, so 10 units of travel (500 per second) lift a velocity of 0 to
  // 100.
  if (dragging_) {
    // The release speed follows the last frames' travel, smoothed as the scroll view does.
    if (inertia) velocity_ = Vector2::Lerp(velocity_, (position - prevPosition_) / dt, std::min(1.0f, dt * 10));
    prevPosition_ = position;
    return;
  }
  if (!inertia || velocity_ == Vector2::zero()) {
    velocity_ = Vector2::zero();
    prevPosition_ = position;
    return;
  }
  // Raising to dt makes the slowdown independent of frame rate: two steps of 0.5 s keep the same
  // share as one of 1 s.
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  Vector2 v = velocity_ * keep;
  // Decay alone would take very long to reach zero, so an axis slower than 1 unit per second is
  // stopped.
  if (std::fabs(v.x) < 1) v.x = 0;
  if (std::fabs(v.y) < 1) v.y = 0;
  const Vector2 wanted = position + v * dt;
  const Vector2 held = Clamp(wanted);
  // Meeting the clamp's edge ends that axis's movement.
  if (held.x != wanted.x) v.x = 0;
  if (held.y != wanted.y) v.y = 0;
  velocity_ = v;
  MoveTo(held);
  prevPosition_ = held;
}

void DragDrop::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

}  // namespace platform
