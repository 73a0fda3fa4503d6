/*
 * Turns raw pointer input into handler calls on objects. An entry point updates the stored data of
 * its pointer, runs a hit test over the enabled raycasters and then sends press, hover, drag,
 * click or scroll events to the object hit or to an ancestor that handles them. PointerDown stores
 * the objects that later moves and the release refer to, so a gesture has to keep one pointer id.
 * Handlers can change the scene, so object references are read again between events.
 */
#include "platform/widgets/EventSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"

namespace platform {

namespace {

// Registration order in this list matters: RaycastAll puts a raycaster enabled later in front when
// sorting orders are equal.
const ContextLocal<std::vector<Ref<GraphicRaycaster>>>& Raycasters() {
  static const ContextLocal<std::vector<Ref<GraphicRaycaster>>> s;
  return s;
}

struct Walk {
  const PointerEventData& data;
  GraphicRaycaster* module;
  std::vector<RaycastResult> hits;
  int depth = 0;

  // Visits a rectangle before its children and the children in list order, so later ones get a
  // higher depth. `root` marks the raycaster's own object, whose canvas and raycaster must not end
  // the walk at once.
  void Visit(RectTransform* rt, int sortingOrder, bool root) {
    GameObject* go = &rt->gameObject();
    if (!go->activeInHierarchy()) return;
    const UIObjectParts& parts = rt->parts();
    if (!root)
      if (Canvas* c = parts.canvas; c && c->enabled()) {
        if (GraphicRaycaster* r = parts.raycaster; r && r->isActiveAndEnabled()) return;  // its own
        // The parameter is a copy, so the new order holds for this object and those below it, not
        // for its siblings.
        if (c->overrideSorting()) sortingOrder = c->sortingOrder();
      }
    std::vector<Graphic*> graphics = parts.graphics;
    for (Graphic* g : graphics) {
      if (!g->isActiveAndEnabled()) continue;
      // Counted before the hit test, so graphics that miss use up a number too: if the second of
      // three misses, the hits have depths 1 and 3.
      ++depth;
      if (!g->Raycast(data.position)) continue;
      RaycastResult r;
      r.gameObject = go;
      r.module = module;
      r.depth = depth;
      r.sortingOrder = sortingOrder;
      r.screenPosition = data.position;
      r.worldPosition = Vector3(data.position.x, data.position.y, 0);
      hits.push_back(r);
    }
    std::vector<RectTransform*> children = rt->childRects();
    for (RectTransform* child : children) Visit(child, sortingOrder, false);
  }
};

bool TopmostFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.depth > b.depth;
}

}  // namespace

// ---- GraphicRaycaster

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled() || !IsActive()) return;
  Walk walk{data, this, {}};
  if (RectTransform* rt = rectTransform()) walk.Visit(rt, c->EffectiveSortingOrder(), true);
  std::stable_sort(walk.hits.begin(), walk.hits.end(), TopmostFirst);
  results.insert(results.end(), walk.hits.begin(), walk.hits.end());
}

std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
  std::vector<GraphicRaycaster*> out;
  for (auto& r : Raycasters().Get())
    if (GraphicRaycaster* g = r.get(); g && g->isActiveAndEnabled()) out.push_back(g);
  return out;
}

void GraphicRaycaster::OnEnable() {
  auto& list = Raycasters().Get(engine());
  // Dropping an older entry first prevents double registration and moves this raycaster to the
  // end; dead references go at the same time.
  std::erase_if(list, [this](const Ref<GraphicRaycaster>& r) { return !r || r.get() == this; });
  list.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
  auto& list = Raycasters().Get(engine());
  std::erase_if(list, [this](const Ref<GraphicRaycaster>& r) { return !r || r.get() == this; });
}

// ---- EventSystem: hit tests

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  auto raycasters = GraphicRaycaster::All();
  struct Keyed {
    RaycastResult r;
    std::size_t module;
  };
  std::vector<Keyed> all;
  for (std::size_t i = 0; i < raycasters.size(); ++i) {
    std::vector<RaycastResult> part;
    raycasters[i]->Raycast(data, part);
    for (auto& r : part) all.push_back({r, i});
  }
  std::stable_sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
    // Depth starts from zero in each raycaster, so it can only rank hits of the same one. With
    // equal sorting orders, depth 1 from the later raycaster goes ahead of depth 9 from the
    // earlier.
    if (a.module != b.module) return a.module > b.module;
    return a.r.depth > b.r.depth;
  });
  for (auto& k : all) {
    k.r.index = static_cast<int>(results.size());
    results.push_back(k.r);
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && static_cast<bool>(it->second.pointerEnter);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Data(int pointerId) {
  auto [it, inserted] = pointers_.try_emplace(pointerId);
  if (inserted) it->second.pointerId = pointerId;
  return it->second;
}

GameObject* EventSystem::Hit(PointerEventData& data) {
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
  return data.pointerCurrentRaycast.gameObject.get();
}

// ---- selection

void EventSystem::SetSelectedGameObject(GameObject* go) {
  BaseEventData data;
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
  // The flag is set while the handlers below run; a selection asked for from OnSelect or
  // OnDeselect is logged and dropped.
  if (selecting_) {
    Debug::LogError("[EventSystem] a selection was asked for while another one was being made");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  GameObject* old = selected_.get();
  // Changed before the handlers run, so OnDeselect already sees the new selection.
  selected_ = go;
  if (old) ExecuteEvents::Execute<IDeselectHandler, BaseEventData>(old, data, &IDeselectHandler::OnDeselect);
  if (go && selected_.get() == go)
    ExecuteEvents::Execute<ISelectHandler, BaseEventData>(go, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

// ---- pointer processing

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  // Leaving everything, or arriving with no previous object, ends the hovers on record. They are
  // copied because handlers may change data.hovered.
  if (!newEnter || !data.pointerEnter) {
    auto hovered = data.hovered;
    for (auto& h : hovered)
      if (GameObject* g = h.get())
        ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(g, data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;
  // The nearest object above both stays hovered.
  GameObject* common = nullptr;
  // Moving from A/B/C to A/D finds A: C and B are exited, D is entered, and A gets no event.
  if (GameObject* old = data.pointerEnter.get())
    for (GameObject* a = old; a && !common; a = a->parent())
      for (GameObject* b = newEnter; b; b = b->parent())
        if (a == b) {
          common = a;
          break;
        }
  if (GameObject* old = data.pointerEnter.get())
    for (GameObject* g = old; g && g != common; g = g->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(g, data, &IPointerExitHandler::OnPointerExit);
      std::erase_if(data.hovered, [g](const Ref<GameObject>& r) { return !r || r.get() == g; });
    }
  data.pointerEnter = newEnter;
  for (GameObject* g = newEnter; g && g != common; g = g->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler, PointerEventData>(g, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(g);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  if (!data.IsPointerMoving() || !drag) return;
  if (!data.dragging) {
    Vector2 moved = data.pressPosition - data.position;
    float t = static_cast<float>(pixelDragThreshold);
    // Squares are compared, which saves a root. With a threshold of 10, travel of (6, 8) gives 100
    // and starts the drag; (6, 7) gives 85 and does not.
    if (!data.useDragThreshold || moved.sqrMagnitude() >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler, PointerEventData>(drag, data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // A drag taken by another object, such as a scrolling parent of a button, cancels the press: the
  // pressed object gets its OnPointerUp now and no click follows. When both are the same object,
  // the click stays possible.
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    if (GameObject* press = data.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(press, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read again, since the handlers above may have removed the object. The event that starts a drag
  // also delivers its first OnDrag.
  if (GameObject* d = data.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler, PointerEventData>(d, data, &IDragHandler::OnDrag);
}

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId, PointerButton button) {
  // Runs before the new button is stored, so the late release still carries the button of the old
  // press.
  if (pressed_[pointerId]) PointerUp(screenPoint, pointerId);  // a release the input layer missed
  PointerEventData& d = Data(pointerId);
  d.Reset();
  d.button = button;
  d.position = screenPoint;
  GameObject* over = Hit(d);
  d.eligibleForClick = true;
  d.delta = Vector2::zero();
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = screenPoint;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  pressed_[pointerId] = true;

  // A press whose nearest select handler is not the selected object clears the selection; this
  // step does not select the new one.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr, d);
  if (d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler, PointerEventData>(
      over, d, &IPointerDownHandler::OnPointerDown);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!pressed) pressed = click;
  float now = Time::unscaledTime();
  // Each press is compared with the one before it, not with the first: at a multiClickTime of 0.3,
  // presses at 1.0, 1.2 and 1.4 on one object count 1, 2 and 3.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < multiClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.lastPress = pressed;
  d.rawPointerPress = over;
  d.pointerClick = click;
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = d.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler, PointerEventData>(
        drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMove(Vector2 screenPoint, int pointerId) {
  PointerEventData& d = Data(pointerId);
  d.delta = screenPoint - d.position;
  d.position = screenPoint;
  GameObject* over = Hit(d);
  bool pressed = pressed_[pointerId];
  // Ids below zero hover without a press; the others hover only while pressed.
  if (pressed || pointerId < 0) HandlePointerExitAndEnter(d, over);
  if (pressed) ProcessDrag(d);
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId) {
  if (!pressed_[pointerId]) {
    PointerMove(screenPoint, pointerId);
    return;
  }
  PointerEventData& d = Data(pointerId);
  d.delta = screenPoint - d.position;
  d.position = screenPoint;
  GameObject* over = Hit(d);
  ProcessDrag(d);  // the last move still reaches a drag in progress
  pressed_[pointerId] = false;

  if (GameObject* press = d.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(press, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release over the same click handler as the press, and no drag that cancelled
  // it.
  if (GameObject* click = d.pointerClick.get(); click && click == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler, PointerEventData>(click, d, &IPointerClickHandler::OnPointerClick);
  bool wasDragging = d.dragging && d.pointerDrag;
  // The drop goes out before OnEndDrag and while pointerDrag is still set, so the receiver can
  // tell what was dropped.
  if (wasDragging) ExecuteEvents::ExecuteHierarchy<IDropHandler, PointerEventData>(over, d, &IDropHandler::OnDrop);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerClick = nullptr;
  if (wasDragging)
    if (GameObject* drag = d.pointerDrag.get())
      ExecuteEvents::Execute<IEndDragHandler, PointerEventData>(drag, d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag = nullptr;
  if (pointerId >= 0) {
    HandlePointerExitAndEnter(d, nullptr);  // a lifted finger hovers nothing
  } else if (over != d.pointerEnter.get()) {
    // Leaving everything first gives shared ancestors an exit and a new enter, unlike a direct
    // change.
    HandlePointerExitAndEnter(d, nullptr);
    HandlePointerExitAndEnter(d, over);
  }
}

void EventSystem::Scroll(Vector2 screenPoint, Vector2 scrollDelta, int pointerId) {
  PointerEventData& d = Data(pointerId);
  d.delta = screenPoint - d.position;
  d.position = screenPoint;
  d.scrollDelta = scrollDelta;
  GameObject* over = Hit(d);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler, PointerEventData>(over, d, &IScrollHandler::OnScroll);
  // Cleared so that later events of this pointer do not report scrolling.
  d.scrollDelta = Vector2::zero();
}

void EventSystem::Tap(Vector2 screenPoint, int pointerId) {
  PointerDown(screenPoint, pointerId);
  PointerUp(screenPoint, pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  steps = std::max(steps, 1);
  PointerDown(from, pointerId);
  // From x 0 to 100 in 4 steps this moves to 25, 50, 75 and 100; counting from 1 skips the start
  // point, where PointerDown has just been.
  for (int i = 1; i <= steps; ++i)
    PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
  PointerUp(to, pointerId);
}

}  // namespace platform
