#pragma once
// Pans its own rectangle by dragging, the way a scroll view moves its content: the rectangle follows
// the pointer's travel times `speed` and stays inside `clampArea` (anchored positions in the parent's
// space). A press that stays within the event system's drag threshold is no drag, so it reaches the
// widgets beneath as a tap. After a release the movement goes on and slows down (inertia) until it
// stops or meets the edge of the clamp. Movement runs on unscaled time.
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

class CanvasGroup;

class DragDrop : public UIBehaviour,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // How far the rectangle moves per unit of pointer travel; 0 holds it still.
  float speed = 1;
  // Where the anchored position may go. A range whose minimum lies above its maximum (a picture
  // smaller than its viewport) holds that axis at the range's middle.
  Rect clampArea;
  bool clamped = false;
  bool inertia = true;
  // The share of the speed kept after one second.
  float decelerationRate = 0.135f;

  void SetClampArea(Vector2 min, Vector2 max);
  // Opaque, hit-testable and back at the anchored position it had when it woke; the movement stops.
  void ResetPosition();
  Vector2 startPosition() const { return startPosition_; }
  // The current anchored position becomes the one ResetPosition returns to (the layout may place the
  // rectangle after it woke).
  void RememberStartPosition();
  Vector2 velocity() const { return velocity_; }
  // Values that are not a number are ignored.
  void SetVelocity(Vector2 v);
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }
  // The anchored position held inside the clamp.
  Vector2 Clamp(Vector2 position) const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool PointerInParent(Vector2 screen, Vector2& local) const;
  void MoveTo(Vector2 position);

  Vector2 startPosition_;
  Vector2 pointerStartLocal_;
  Vector2 dragStartPosition_;
  Vector2 prevPosition_;
  Vector2 velocity_;
  bool dragging_ = false;
};

}  // namespace platform
