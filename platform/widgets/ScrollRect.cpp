/*
 * Moves a content rectangle inside a view rectangle by changing its anchored position. Pointer,
 * wheel and scrollbar input moves the content straight away, while LateUpdate adds spring-back and
 * inertia, tracks the drag's velocity and reports changes. Both paths depend on the cached bounds
 * that UpdateBounds measures in the view's local space, so these must be refreshed before
 * CalculateOffset is used and after the content moves. The previous frame's position and bounds,
 * kept by UpdatePrevData, serve both to detect a change and to derive the velocity.
 */
#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace platform {

namespace {

// The tolerance grows with the values but never drops below 1e-4: around 2000 it is 0.002.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-4f);
}

// A critically damped step towards `target` (the smoothing the elastic edges use).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is 0. `dt` has no such guard, so callers
  // must pass a value above 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step went past the target; it then lands exactly on it and the velocity becomes
  // 0, so the edge does not swing back and forth.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return rectTransform();
}

void ScrollRect::SetVelocity(Vector2 v) {
  // A NaN or infinite velocity would spread into the content's position on the next LateUpdate.
  if (std::isfinite(v.x) && std::isfinite(v.y)) velocity_ = v;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  // The old bar must lose its listener first, or it would go on moving this content after being
  // replaced.
  if (Scrollbar* old = hbar_.get()) old->onValueChanged.RemoveListener(hbarListener_);
  hbar_ = s;
  hbarListener_ = {};
  if (s)
    hbarListener_ = s->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float v) {
      if (ScrollRect* r = self.get()) r->SetHorizontalNormalizedPosition(v);
    });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = vbar_.get()) old->onValueChanged.RemoveListener(vbarListener_);
  vbar_ = s;
  vbarListener_ = {};
  if (s)
    vbarListener_ = s->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float v) {
      if (ScrollRect* r = self.get()) r->SetVerticalNormalizedPosition(v);
    });
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  RectTransform* content = content_.get();
  if (!view) return;
  Rect vr = view->rect();
  view_bounds_ = Bounds{{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  if (!content) {
    content_bounds_ = Bounds{};
    return;
  }
  // The corners go through world space because the content may be scaled or rotated relative to
  // the view; the box around the four converted points is what counts.
  auto corners = content->GetWorldCorners();
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (auto& c : corners) {
    Vector3 p = view->InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, grown around the content's pivot.
  Vector2 size = hi - lo;
  Vector2 center = (lo + hi) * 0.5f;
  Vector2 excess = view_bounds_.size() - size;
  Vector2 pivot = content->pivot();
  if (excess.x > 0) {
    // Growing around the pivot keeps the pivot's side in place. With a view of 0..100 and content
    // of 0..60 with pivot 0, the excess is 40, the centre moves from 30 to 50 and the bounds
    // become 0..100.
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view_bounds_.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view_bounds_.size().y;
  }
  content_bounds_ = Bounds{center - size * 0.5f, center + size * 0.5f};
}

Rect ScrollRect::contentBounds() const {
  UpdateBounds();
  Vector2 s = content_bounds_.size();
  return Rect{content_bounds_.min.x, content_bounds_.min.y, s.x, s.y};
}

Rect ScrollRect::viewBounds() const {
  UpdateBounds();
  Vector2 s = view_bounds_.size();
  return Rect{view_bounds_.min.x, view_bounds_.min.y, s.x, s.y};
}

// Returns the correction that brings the content back to the view's edges after a move by `delta`,
// or zero if no gap opens. With a view of 0..100 and content of 0..300, a delta of +20 leaves a
// gap on the left and gives -20. It reads the cached bounds, so they must match the content's
// current position.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = content_bounds_.min, max = content_bounds_.max;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = view_bounds_.max.x - max.x;
    float minOffset = view_bounds_.min.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = view_bounds_.max.y - max.y;
    float minOffset = view_bounds_.min.y - min.y;
    // The top edge is tested first here, as the left edge is above, so it wins if both tests hold.
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Turns the distance pulled past an edge into the distance shown, which approaches the view's size
// but stays below it. A pull of 100 in a view of 100 shows 100 * (1 - 1 / 1.55), about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (!content) return;
  Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::NormalizedPosition(int axis) const {
  UpdateBounds();
  float cs = AxisOf(content_bounds_.size(), axis);
  float vs = AxisOf(view_bounds_.size(), axis);
  float vmin = AxisOf(view_bounds_.min, axis), cmin = AxisOf(content_bounds_.min, axis);
  // Content that fits has no range to divide by, so the answer is just one end or the other.
  if (cs <= vs || Approximately(cs, vs)) return vmin > cmin ? 1.0f : 0.0f;
  // With content 300 long, a view of 100 and the content's start 50 before the view's, this is 50
  // / 200 = 0.25.
  return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.get();
  if (!content || std::isnan(value)) return;
  // Pending layout can change the content's size, so it has to finish before the hidden length is
  // measured.
  LayoutRebuilder::RebuildPending();
  UpdateBounds();
  float hidden = AxisOf(content_bounds_.size(), axis) - AxisOf(view_bounds_.size(), axis);
  float contentMin = AxisOf(view_bounds_.min, axis) - value * hidden;
  Vector2 anchored = content->anchoredPosition();
  float target = AxisOf(anchored, axis) + contentMin - AxisOf(content_bounds_.min, axis);
  if (std::fabs(AxisOf(anchored, axis) - target) > 0.01f) {
    content->SetAnchoredPosition(WithAxis(anchored, axis, target));
    // Left-over inertia on this axis would carry the content away from the position just set.
    velocity_ = WithAxis(velocity_, axis, 0);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !content_) return;
  UpdateBounds();
  pointerStartLocal_ = Vector2::zero();
  viewRect()->ScreenPointToLocalPoint(e.position, pointerStartLocal_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActive() || !content_) return;
  Vector2 local;
  if (!viewRect()->ScreenPointToLocalPoint(e.position, local)) return;
  UpdateBounds();
  // Measured from where the drag began, not from the last event, so the edge resistance below is
  // not applied on top of itself.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content at the edge; taking away the damped part lets it hang
    // over by that much.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive() || !content_) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // scrolling down moves the content up
  if (vertical && !horizontal) {
    // With one free axis, the stronger wheel direction drives it, so a sideways wheel also scrolls
    // a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped content is held here; elastic content may pass the edge and is drawn back in
  // LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = hbar_.get()) {
    float cs = content_bounds_.size().x;
    // The handle shrinks while overscrolled: view 100, content 300 and an offset of 20 give 80 /
    // 300 instead of 100 / 300.
    h->SetSize(cs > 0 ? Clamp01((view_bounds_.size().x - std::fabs(offset.x)) / cs) : 1);
    // A notifying setter would call back into SetNormalizedPosition through the listener and stop
    // the inertia.
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vbar_.get()) {
    float cs = content_bounds_.size().y;
    v->SetSize(cs > 0 ? Clamp01((view_bounds_.size().y - std::fabs(offset.y)) / cs) : 1);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
  prevContentBounds_ = content_bounds_;
  prevViewBounds_ = view_bounds_;
  hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  LayoutRebuilder::RebuildPending();
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
      Vector2 position = content->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float v = AxisOf(velocity_, axis);
        if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
          float from = AxisOf(position, axis);
          // Wheel input this frame makes the spring three times slower, so it pulls less against
          // the scrolling.
          float smooth = scrolling_ ? elasticity * 3 : elasticity;
          position = WithAxis(position, axis, SmoothDamp(from, from + AxisOf(offset, axis), v, smooth, dt));
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.135, a speed of 1000 falls to 135.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          position = WithAxis(position, axis, AxisOf(position, axis) + v * dt);
        } else {
          v = 0;
        }
        velocity_ = WithAxis(velocity_, axis, v);
      }
      if (movementType == MovementType::Clamped) {
        offset = CalculateOffset(position - content->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
      // Blending smooths out uneven pointer events; at a dt of 0.02 the velocity goes 20% of the
      // way. Holding the pointer still pulls it towards zero, so a late release does not fling the
      // content.
      Vector2 fresh = (content->anchoredPosition() - prevPosition_) / dt;
      velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
  }
  // The first pass has nothing to compare with, so it only records the state and raises no event.
  if (!hasPrev_) {
    UpdatePrevData();
  } else if (view_bounds_ != prevViewBounds_ || content_bounds_ != prevContentBounds_ ||
             content->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Recorded after the listeners ran, so a position they set through SetNormalizedPosition does
    // not by itself raise the event again next frame.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::OnDisable() {
  // A drag flag left set would keep LateUpdate from applying spring-back and inertia after the
  // object is enabled again.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

}  // namespace platform
