#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging and scrolling, with
// clamped, elastic or unrestricted edges, inertia after a drag, and a normalised position (0..1 per
// axis; 0 is the left or bottom end, 1 the right or top end). onValueChanged fires once per frame
// (in LateUpdate) when the content or the bounds moved. Movement runs on unscaled time.
#include "platform/widgets/EventData.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UIBehaviour.h"
#include "platform/widgets/UIEvent.h"

namespace platform {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  UIEvent<Vector2> onValueChanged;

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  // The viewport, or this object's own rectangle when none is set.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* r) { viewport_ = r; }
  RectTransform* viewRect() const;

  Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return vbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v);
  // Stops the inertia movement at once.
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  // Values that are not a number are ignored; values outside 0..1 overscroll.
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  // The content's bounds and the view's, in the view's local space, as last computed.
  Rect contentBounds() const;
  Rect viewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> hbar_, vbar_;
  UIListenerId hbarListener_, vbarListener_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  mutable Bounds content_bounds_, view_bounds_;
  Bounds prevContentBounds_, prevViewBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace platform
