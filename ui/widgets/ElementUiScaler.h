#pragma once
// Scales an element uniformly on tablet-shaped screens (wider than 0.68 of their height), so that
// it keeps its size relative to the screen height of the 1080 × 1920 reference. Re-checked once a
// second of game time.
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

class ElementUiScaler : public platform::Component {
 public:
  static constexpr float kTabletAspect = 0.68f;

  int referenceHeight = 1920;
  int referenceWidth = 1080;
  int screenWidth = 0;
  int screenHeight = 0;
  bool isIpad = false;
  float scaleCurrent = 1;
  float scaleHeight = 1;
  float scaleAdjustment = 1;
  platform::Ref<platform::Canvas> rootCanvas;
  platform::Ref<platform::CanvasScaler> canvasScaler;
  platform::Ref<platform::RectTransform> rt;
  float time = 0;

  // False when the set-up stopped (no canvas scaler).
  bool InitComponents();
  void UpdateScale();

 protected:
  void Start() override { ready_ = InitComponents(); }
  void Update() override;

 private:
  bool ready_ = false;
};
