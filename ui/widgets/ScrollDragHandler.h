#pragma once
// Reports the start and the steps of a drag of a scrolled list, and whether a drag is under way.
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIEvent.h"

class ScrollDragHandler : public platform::Component,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler {
 public:
  platform::UIEvent<platform::PointerEventData&> OnBeginDragEvent;
  platform::UIEvent<platform::PointerEventData&> OnDragEvent;

  bool IsDragging() const { return isDragging; }
  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override { OnDragEvent.Invoke(e); }
  void OnEndDrag(platform::PointerEventData&) override { isDragging = false; }

 private:
  bool isDragging = false;
};
