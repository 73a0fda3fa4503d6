#pragma once
// Stretches a rectangle to the full screen width in canvas units, for the orientation the device is in.
#include "platform/widgets/RectTransform.h"
#include "ui/ports/IWidthAdjuster.h"

class AdjustWidth : public platform::Component, public IWidthAdjuster {
 public:
  platform::Ref<platform::RectTransform> targetElement;

  void Init(platform::Canvas* canvas) override { Adjust(canvas); }
  void Adjust(platform::Canvas* canvas) override;
  // The screen's width across the current orientation, in units of a canvas of scale `scaleFactor`;
  // 0 for an orientation that is neither portrait nor landscape.
  static float CanvasWidth(float scaleFactor);
};
