/*
 * Turns pointer positions into values, and values into the anchors of the fill and handle
 * rectangles. A press or drag is measured as a share of the parent rectangle of the handle (for
 * the slider, of the fill when there is no handle), then passes through Set, which stores, redraws
 * and tells the listeners in that order. offset_ carries the point where the handle was grabbed
 * from the start of the gesture to the drag events after it.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Image.h"

namespace platform {

namespace {

// Where the pointer is along `axis` of `container`, as a share of its length; false when it has none.
bool ShareAlong(const RectTransform* container, Vector2 screen, Vector2 offset, int axis, float& share) {
  Vector2 local;
  if (!container || !container->ScreenPointToLocalPoint(screen, local)) return false;
  Rect r = container->rect();
  float length = axis == 0 ? r.width : r.height;
  // Written as a negated test so that a length that is not a number is refused together with zero
  // and negative ones.
  if (!(length > 0)) return false;
  // Measured from the rectangle's lower corner: with r.x = -50, a width of 200, local x 0 and no
  // offset, the share is 50 / 200 = 0.25.
  local = local - Vector2{r.x, r.y} - offset;
  share = Clamp01(AxisOf(local, axis) / length);
  return true;
}

}  // namespace

// ---- Slider

float Slider::Clamp(float v) const {
  if (v < min_)
    v = min_;
  else if (v > max_)
    v = max_;
  return whole_ ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  float clamped = Clamp(v);
  // An unchanged value neither redraws nor notifies, so a listener that sets the same value again
  // ends here instead of looping.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v) || v == min_) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v) || v == max_) return;
  max_ = v;
  Set(value_, true);
  // Set stops early when the value itself stays, yet its share moves with the bound: 5 lies at 0.5
  // in 0..10 and at 0.25 in 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (min_ == max_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  SetValue(min_ + (max_ - min_) * Clamp01(v));
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    Vector2 amin = Vector2::zero(), amax = Vector2::one();
    Image* img = fill->GetComponent<Image>();
    // A filled image keeps the full rectangle and shows its share through the fill amount; other
    // fills are stretched, so reversed with n = 0.3 they span 0.7..1.
    if (img && img->type() == Image::Type::Filled) {
      img->SetFillAmount(n);
    } else if (reversed()) {
      amin = WithAxis(amin, a, 1 - n);
    } else {
      amax = WithAxis(amax, a, n);
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handle_.get()) {
    float at = reversed() ? 1 - n : n;
    // Both anchors meet at one point along the axis and span the full parent across it.
    handle->SetAnchors(WithAxis(Vector2::zero(), a, at), WithAxis(Vector2::one(), a, at));
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* container = handle_ ? handle_->parentRect() : (fill_ ? fill_->parentRect() : nullptr);
  float share;
  if (!ShareAlong(container, e.position, offset_, axis(), share)) return;
  SetNormalizedValue(reversed() ? 1 - share : share);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!AcceptsPointer(e)) return;
  Selectable::OnPointerDown(e);
  // Cleared before UpdateDrag, which subtracts it; an offset from an earlier grab would shift the
  // value.
  offset_ = Vector2::zero();
  RectTransform* handle = handle_.get();
  Vector2 local;
  if (handle && handle->ContainsScreenPoint(e.position) && handle->ScreenPointToLocalPoint(e.position, local))
    offset_ = local;  // grabbing the handle does not make it jump
  else
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (AcceptsPointer(e)) UpdateDrag(e);
}

// ---- Scrollbar

float Scrollbar::Stepped(float v) const {
  v = Clamp01(v);
  // Five steps give 0, 0.25, 0.5, 0.75 and 1: 0.6 * 4 = 2.4 rounds to 2, which is 0.5. The test
  // also keeps a single step from dividing by zero.
  if (steps_ > 1) v = std::nearbyint(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  float s = Stepped(v);
  if (s == value_) return;
  value_ = s;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  if (std::isnan(s)) return;
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  steps_ = std::max(n, 0);
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handle_.get();
  if (!handle) return;
  const int a = axis();
  // The handle travels through the room its size leaves: size 0.2 and value 0.25 give 0.2, so it
  // spans 0.2..0.4, or 0.6..0.8 when reversed.
  float movement = Clamp01(value_) * (1 - size_);
  float lo = reversed() ? 1 - movement - size_ : movement;
  handle->SetAnchors(WithAxis(Vector2::zero(), a, lo), WithAxis(Vector2::one(), a, lo + size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  offset_ = Vector2::zero();
  RectTransform* handle = handle_.get();
  Vector2 local;
  if (AcceptsPointer(e) && handle && handle->ContainsScreenPoint(e.position) &&
      handle->ScreenPointToLocalPoint(e.position, local))
    offset_ = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
  RectTransform* handle = handle_.get();
  if (!AcceptsPointer(e) || !handle) return;
  RectTransform* container = handle->parentRect();
  Vector2 local;
  if (!container || !container->ScreenPointToLocalPoint(e.position, local)) return;
  Rect cr = container->rect();
  const int a = axis();
  Vector2 handleSizeFromAnchors = handle->size() - handle->sizeDelta();
  // Where the handle's lower corner would lie: in a bar of 200 with size 0.2, a pointer 100 along
  // gives 100 - 20 = 80, half of the remaining 160.
  Vector2 corner = local - offset_ - Vector2{cr.x, cr.y} - handleSizeFromAnchors * 0.5f;
  float remaining = (a == 0 ? cr.width : cr.height) * (1 - size_);
  // A handle as long as the bar has nowhere to go, and the value stays.
  if (!(remaining > 0)) return;
  float share = Clamp01(AxisOf(corner, a) / remaining);
  SetValue(reversed() ? 1 - share : share);
}

}  // namespace platform
