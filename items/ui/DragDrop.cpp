/*
 * Turns pointer events on a widget into clicks, drags and drops. A press starts a timer that runs
 * per frame, and its release counts as a click if it was short and no drag is on. One id shared by
 * the handles of a context marks the current drag, so a second handle cannot begin one until it is
 * cleared. The release has to be handled before the end of the drag, which clears both that id and
 * the timer.
 */
#include "items/ui/DragDrop.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Time.h"

namespace {

struct DragDropShared {
  // kNone means that nothing is being dragged.
  int32_t draggingId = DragDrop::kNone;
};
const platform::ContextLocal<DragDropShared> kDragDropShared;

}  // namespace

int32_t DragDrop::DraggingId() { return kDragDropShared.Get().draggingId; }
void DragDrop::SetDraggingId(int32_t value) { kDragDropShared.Get().draggingId = value; }

// References that are already set are kept. The position read here is the one ResetPosition
// returns to.
void DragDrop::Awake() {
  if (!rectArea.get()) rectArea = GetComponent<platform::RectTransform>();
  if (!fadeGroup.get()) fadeGroup = GetComponent<platform::CanvasGroup>();
  if (!canvas.get()) canvas = GetComponentInParent<platform::Canvas>();
  if (platform::RectTransform* r = rectArea.get()) originalPosition = r->anchoredPosition();
}

void DragDrop::Update() {
  if (isMouseDown) timePointerDown += platform::Time::deltaTime();
}

void DragDrop::OnPointerDown(platform::PointerEventData&) {
  timePointerDown = 0;
  isMouseDown = true;
}

void DragDrop::OnPointerUp(platform::PointerEventData& e) {
  if (timePointerDown < kClickSeconds && DraggingId() == kNone) {
    onClickAction.Invoke(id, this);
    if (enableRaycastThrough)
      ForwardClickToLowerUI<platform::IPointerClickHandler>(e, &platform::IPointerClickHandler::OnPointerClick);
  }
  isMouseDown = false;
  timePointerDown = 0;
}

void DragDrop::OnBeginDrag(platform::PointerEventData& e) {
  if (DraggingId() != kNone) return;
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    g->SetAlpha(0.8f);
    // Lets raycasts reach what lies under the dragged widget; OnEndDrag and ResetPosition turn
    // blocking back on.
    g->SetBlocksRaycasts(false);
  }
  SetDraggingId(id);
  ownsDrag_ = true;
  // Listeners are told id 0, whatever the handle's own id.
  onBeginDragAction.Invoke(0, this);
  if (enableRaycastThrough) TriggerEventGetTarget(Get(e));
}

void DragDrop::OnDrag(platform::PointerEventData& e) {
  platform::Canvas* c = canvas.get();
  platform::RectTransform* r = rectArea.get();
  if (!c || speed == 0 || !r) return;
  // A handle refused in OnBeginDrag ends up here and is put back instead of moving.
  if (id != DraggingId()) {
    ResetPosition();
    return;
  }
  isDragging = true;
  float scale = c->scaleFactor();
  // Written this way round so that NaN is refused along with zero and negative scales.
  if (!(scale > 0)) return;
  platform::Vector2 p = r->anchoredPosition();
  // Converts screen movement to canvas units: a delta of 30 at scale 1.5 and speed 1 moves it by
  // 20.
  p.x += e.delta.x / scale * speed;
  p.y += e.delta.y / scale * speed;
  if (isClampEnabled) {
    // std::clamp needs low <= high, so an inverted area pins the widget to its minimum.
    p.x = std::clamp(p.x, clampArea.xMin(), std::max(clampArea.xMin(), clampArea.xMax()));
    p.y = std::clamp(p.y, clampArea.yMin(), std::max(clampArea.yMin(), clampArea.yMax()));
  }
  r->SetAnchoredPosition(p);
}

void DragDrop::OnEndDrag(platform::PointerEventData&) {
  isMouseDown = false;
  timePointerDown = 0;
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    g->SetAlpha(1);
    g->SetBlocksRaycasts(true);
  }
  SetDraggingId(kNone);
  ownsDrag_ = false;
  isDragging = false;
  platform::RectTransform* target = targetPosition.get();
  platform::RectTransform* r = rectArea.get();
  if (!target || !r) return;
  float d = platform::Vector2::Distance(r->anchoredPosition(), target->anchoredPosition());
  // A distance equal to snapRange still drops. Failure listeners run before the widget goes back,
  // success listeners after it has snapped.
  if (d > snapRange) {
    onDropFailAction.Invoke(id, this);
    ResetPosition();
  } else {
    r->SetAnchoredPosition(target->anchoredPosition());
    onDropAction.Invoke(id, this);
  }
}

void DragDrop::ResetPosition() {
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    g->SetAlpha(1);
    g->SetBlocksRaycasts(true);
  }
  if (platform::RectTransform* r = rectArea.get()) r->SetAnchoredPosition(originalPosition);
}

void DragDrop::CancelClick() {
  isMouseDown = false;
  timePointerDown = 0;
}

void DragDrop::SetTransformPos(float x, float y) {
  platform::Vector3 p = transform().position();
  transform().SetPosition({x, y, p.z});
}

void DragDrop::SetPos(float x, float y) {
  if (platform::RectTransform* r = rectArea.get()) r->SetAnchoredPosition({x, y});
}

void DragDrop::SetRotate(float angle) { transform().localRotation = platform::Quaternion::EulerZ(angle); }

// Matching ids alone would let a handle with the same id end another's drag, hence the ownsDrag_
// test.
void DragDrop::OnDisable() {
  // A handle that goes away mid-drag frees the drag for the others.
  if (ownsDrag_ && DraggingId() == id) SetDraggingId(kNone);
  ownsDrag_ = false;
  isDragging = false;
}
