#pragma once
// Clipping areas. Nothing is clipped visually; what matters headless is that pointer hits outside the
// area do not reach the elements below it (a scrolled list's hidden rows).
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

// Clips to its rectangle.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint) const override {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
  }
};

// Clips to the graphic on the same object.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(Vector2 screenPoint) const override {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
  }
};

}  // namespace platform
