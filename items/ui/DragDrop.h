#pragma once
// A draggable handle on a screen-space panel: it follows the pointer while dragged (times `speed`,
// over the canvas's scale, optionally clamped), snaps onto `targetPosition` when released within
// `snapRange` of it or goes home otherwise, reports presses shorter than 0.3 s as clicks and can
// look through itself for the item cell under the pointer. One handle of a client drags at a time.
#include <cstdint>

#include "items/ui/ItemUI.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UIEvent.h"
#include "ui/widgets/DragDropBase.h"

class DragDrop;

// The configurable begin-drag event: (id, handle).
class DropDragEvent : public platform::UIEvent<int32_t, DragDrop*> {};

class DragDrop : public DragDropBase<ItemUI>,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerDownHandler {
 public:
  static constexpr float kClickSeconds = 0.3f;
  static constexpr int32_t kNone = -1;

  // The id of the handle being dragged in this client; kNone when none.
  static int32_t DraggingId();
  static void SetDraggingId(int32_t id);

  int32_t id = 0;
  float snapRange = 50;
  platform::Ref<platform::RectTransform> targetPosition;
  platform::Ref<platform::RectTransform> rectArea;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  float speed = 1;
  bool enableRaycastThrough = false;
  DropDragEvent onBeginDragAction;
  platform::UIEvent<int32_t, DragDrop*> onDropAction;
  platform::UIEvent<int32_t, DragDrop*> onDropFailAction;
  platform::UIEvent<int32_t, DragDrop*> onClickAction;
  platform::Rect clampArea;
  bool isClampEnabled = false;
  platform::Ref<platform::Canvas> canvas;
  platform::Vector2 originalPosition;
  float timePointerDown = 0;
  bool isMouseDown = false;
  bool isDragging = false;

  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;
  void OnPointerDown(platform::PointerEventData& e) override;

  void ResetPosition();
  void CancelClick();
  void SetTransformPos(float x, float y);
  void SetPos(float x, float y);
  void SetRotate(float angle);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool ownsDrag_ = false;
};
