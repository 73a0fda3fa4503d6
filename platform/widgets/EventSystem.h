#pragma once
// Pointer input for the UI. The input layer (and tests) report pointer presses, moves, releases and
// scrolls in screen pixels; the event system hit-tests the canvases and delivers enter/exit, down/up,
// click, drag (begin, drag, end, drop) and scroll events to the handlers of the objects hit, and keeps
// the selected object.
//
// A press goes to the first object from the hit upwards that handles it (or, failing that, that
// handles clicks); a click is sent on release when the release lands on the same click handler and
// no drag started; a drag starts once the pointer has moved pixelDragThreshold pixels (or at once for
// handlers that turn the threshold off), and a press that becomes a drag of another object is released.
#include <map>
#include <vector>

#include "platform/engine/ContextLocal.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

class Canvas;

// Hit-tests the graphics of one canvas (and of nested canvases that have no raycaster of their own).
class GraphicRaycaster : public UIBehaviour {
 public:
  // Appends the graphics under the pointer, topmost first.
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
  Canvas* canvas() const;
  // The enabled raycasters of the running context, in the order they were enabled.
  static std::vector<GraphicRaycaster*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class EventSystem : public UIBehaviour, public SingleInstance<EventSystem> {
 public:
  // The event system of the running context (the last one enabled), or null.

  int pixelDragThreshold = 10;
  // Presses closer together than this (seconds of unscaled time) on one object count up clickCount.
  float multiClickTime = 0.3f;

  // Every raycaster's hits, sorted: higher canvas sorting order first, then later canvases, then
  // higher drawing depth. The results' index is their place in the list.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  bool IsPointerOverGameObject(int pointerId = -1) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, BaseEventData& data);

  // Input. Pointer ids are the input layer's (the mouse is -1, touches 0 and up).
  void PointerDown(Vector2 screenPoint, int pointerId = -1, PointerButton button = PointerButton::Left);
  void PointerMove(Vector2 screenPoint, int pointerId = -1);
  void PointerUp(Vector2 screenPoint, int pointerId = -1);
  void Scroll(Vector2 screenPoint, Vector2 scrollDelta, int pointerId = -1);
  // A press and release at one point.
  void Tap(Vector2 screenPoint, int pointerId = -1);
  // A press at `from`, `steps` moves to `to` and a release there.
  void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = -1);
  // The state of a pointer seen so far, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

 protected:
  void OnEnable() override { SetInstance(this); }
  void OnDisable() override { ClearInstanceIf(this); }
  void OnDestroy() override { ClearInstanceIf(this); }

 private:
  PointerEventData& Data(int pointerId);
  GameObject* Hit(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void ProcessDrag(PointerEventData& data);

  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> pressed_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace platform
