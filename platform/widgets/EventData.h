#pragma once
// The pointer-event model: event data, hit results, the handler interfaces that widgets implement
// and ExecuteEvents, which delivers an event to the handlers of an object.
#include <exception>
#include <type_traits>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace platform {

class GraphicRaycaster;
class EventSystem;

enum class PointerButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
  Ref<GameObject> gameObject;
  GraphicRaycaster* module = nullptr;
  float distance = 0;
  int index = 0;         // place in the sorted result list
  int depth = 0;         // drawing order inside its canvas; higher is on top
  int sortingOrder = 0;  // the drawing order of its canvas
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  GameObject* selectedObject = nullptr;

 private:
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& e) = 0;
};

// Asked, for a pointer hit on its object or a child, whether the hit counts.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

// An event function: which handler interface and which of its operations.
template <class H, class D>
using EventFunction = void (H::*)(D&);

struct ExecuteEvents {
  // Calls `fn` on every active and enabled component of `target` that implements H. A handler that
  // throws is logged and the others still run. True when at least one handler ran.
  template <class H, class D>
  static bool Execute(GameObject* target, std::type_identity_t<D>& data, EventFunction<H, D> fn) {
    if (!target || target->IsDestroyed()) return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (auto& c : target->components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) handlers.emplace_back(c.get(), h);
    bool any = false;
    for (auto& [ref, h] : handlers) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      any = true;
      try {
        (h->*fn)(data);
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
    return any;
  }

  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }

  // The first object from `root` upwards that has an H handler, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->parent())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }

  // Delivers to the first object from `root` upwards that handles H; that object, or null.
  template <class H, class D>
  static GameObject* ExecuteHierarchy(GameObject* root, std::type_identity_t<D>& data, EventFunction<H, D> fn) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H, D>(target, data, fn);
    return target;
  }
};

}  // namespace platform
