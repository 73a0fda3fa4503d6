/*
 * Raises the flag before the event, so that a listener asking IsDragging already gets true.
 */
#include "ui/widgets/ScrollDragHandler.h"

void ScrollDragHandler::OnBeginDrag(platform::PointerEventData& e) {
  isDragging = true;
  OnBeginDragEvent.Invoke(e);
}
