#pragma once
// Value controls: Slider (a value between a minimum and a maximum, optionally whole numbers) and
// Scrollbar (a position 0..1 with a handle size). Both show their value through the anchors of their
// fill and handle rectangles and follow the pointer when pressed or dragged.
#include "platform/widgets/Selectable.h"

namespace platform {

enum class SliderDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
inline int SliderAxis(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
inline bool SliderReversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UIEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing a bound clamps the value again and tells the listeners when it moved. Values that are
  // not finite are ignored.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped to the bounds (rounded with whole numbers); a value that is not a number is ignored.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 between the bounds (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return SliderAxis(direction_); }
  bool reversed() const { return SliderReversed(direction_); }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
  Vector2 offset_;
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  UIEvent<float> onValueChanged;

  // 0..1; with steps, snapped to the nearest step. A value that is not a number is ignored.
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the bar, 0..1.
  float size() const { return size_; }
  void SetSize(float s);
  // 0 or 1 means continuous; otherwise the number of positions (at most 11 as a design rule is not enforced).
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int n);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  float Stepped(float v) const;
  void UpdateVisuals();
  int axis() const { return SliderAxis(direction_); }
  bool reversed() const { return SliderReversed(direction_); }

  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> handle_;
  Vector2 offset_;
};

}  // namespace platform
