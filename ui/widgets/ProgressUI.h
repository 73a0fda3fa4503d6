#pragma once
// A titled progress bar with an "n/max" count: set at once or filled by a short animation with a
// glow flash, the full bar showing the "complete" text instead of the count.
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/AnimationCurve.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"

class ProgressUI : public platform::Component {
 public:
  static constexpr int kCompleteDialog = 493;

  platform::Ref<platform::Text> txtTitle;
  platform::Ref<platform::Text> txtProgress;
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Image> glowFill;
  float fillDuration = 1;
  // The glow's rise; a curve without keys rises linearly.
  platform::AnimationCurve animationCurve;
  bool isInitOnCreate = false;
  platform::Tween expTween;
  platform::Tween glowTween;

  // An empty title keeps the current one; a negative bound keeps the slider's. Shows 0/0.
  void Init(float minValue, float maxValue, const std::string& titleName);
  void DisplayProgress(float current, float max, bool useAnim);
  void SetValueSlider(float min, float max);
  void AnimateProgress(float current, float max);

 protected:
  void Awake() override;

 private:
  void KillTweens();
};
