#pragma once
// The base of draggable UI items: finds the drop target of type T under the pointer (skipping the
// dragged item itself) and can pass a pointer event on to the widget beneath the item, so that a tap
// on an item that can also be dragged still reaches the button under it.
#include <vector>

#include "platform/widgets/EventData.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/UIEvent.h"

template <class T>
class DragDropBase : public platform::Component {
 public:
  platform::Ref<platform::GraphicRaycaster> raycaster;
  platform::UIEvent<T*> OnGetTarget;

  // The T of the first hit object other than this one that has one, or null.
  T* Get(const platform::PointerEventData& e) {
    for (const platform::RaycastResult& hit : Hits(e)) {
      platform::GameObject* go = hit.gameObject.get();
      if (!go || go == &gameObject()) continue;
      if (T* t = go->template GetComponent<T>()) return t;
    }
    return nullptr;
  }

  void TriggerEventGetTarget(T* value) {
    if (OnGetTarget.HasListeners()) OnGetTarget.Invoke(value);
  }

  // Runs `fn` on the first hit object other than this one; false when there is none.
  template <class H>
  bool ForwardClickToLowerUI(platform::PointerEventData& e, platform::EventFunction<H, platform::PointerEventData> fn) {
    for (const platform::RaycastResult& hit : Hits(e)) {
      platform::GameObject* go = hit.gameObject.get();
      if (!go || go == &gameObject()) continue;
      platform::ExecuteEvents::Execute<H, platform::PointerEventData>(go, e, fn);
      return true;
    }
    return false;
  }

 private:
  std::vector<platform::RaycastResult> Hits(const platform::PointerEventData& e) {
    std::vector<platform::RaycastResult> results;
    if (platform::GraphicRaycaster* r = raycaster.get()) r->Raycast(e, results);
    return results;
  }
};
