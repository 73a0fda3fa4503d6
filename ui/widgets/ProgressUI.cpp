/*
 * Drives a slider, a count text and a glow image from a current and a maximum value.
 * DisplayProgress sets the range first, then either writes the value at once or hands over to
 * AnimateProgress, which eases the slider to its target. The running tweens are kept in two
 * members, so that a later animation can stop them before starting its own.
 */
#include "ui/widgets/ProgressUI.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "ui/UIManager.h"

namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

std::string CountText(float current, float max) {
  return KDR::Numeric::ToText(current) + "/" + KDR::Numeric::ToText(max);
}

}  // namespace

void ProgressUI::Awake() {
  if (isInitOnCreate) Init(-1, -1, "");
}

void ProgressUI::Init(float minValue, float maxValue, const std::string& titleName) {
  if (!titleName.empty()) SceneUtils::SetText(txtTitle, titleName);
  if (platform::Slider* bar = slider.get()) {
    if (minValue >= 0) bar->SetMinValue(minValue);
    if (maxValue >= 0) bar->SetMaxValue(maxValue);
  }
  DisplayProgress(0, 0, false);
}

void ProgressUI::DisplayProgress(float current, float max, bool useAnim) {
  // The range comes first because AnimateProgress takes the slider's maximum as its target once
  // the progress is complete.
  SetValueSlider(0, max);
  if (useAnim) {
    AnimateProgress(current, max);
    return;
  }
  if (platform::Slider* bar = slider.get()) bar->SetValue(current);
  SceneUtils::SetText(txtProgress, CountText(current, max));
}

void ProgressUI::SetValueSlider(float min, float max) {
  if (platform::Slider* bar = slider.get()) {
    bar->SetMinValue(min);
    bar->SetMaxValue(max);
  }
}

void ProgressUI::KillTweens() {
  if (expTween) expTween.Kill();
  if (glowTween) glowTween.Kill();
  expTween = {};
  glowTween = {};
}

void ProgressUI::AnimateProgress(float current, float max) {
  KillTweens();
  platform::Slider* bar = slider.get();
  float target = current;
  // At 12 of 10 the slider's range is 0 to 10, so the target is 10 and the complete text is shown;
  // at 4 of 10 the target is 4 with the count.
  if (current >= max) {
    target = bar ? bar->maxValue() : max;
    SceneUtils::SetText(txtProgress, UIManager::GetDialog(kCompleteDialog));
  } else {
    SceneUtils::SetText(txtProgress, CountText(current, max));
  }
  if (bar) {
    platform::Ref<platform::Slider> held = slider;
    expTween = platform::Tweens::To([held] { return held ? held->value() : 0.0f; },
                                    [held](float v) {
                                      if (held) held->SetValue(v);
                                    },
                                    target, fillDuration)
                   .SetEase(platform::Ease::OutQuad)
                   .SetLink(this)
                   .OnComplete([held, target] {
                     if (held) held->SetValue(target);
                   });
  }
  if (platform::Image* glow = glowFill.get()) {
    // With a fillDuration of 1 the glow rises for 0.5 s and falls for 0.5 s.
    const float half = fillDuration / 2;
    glowTween = platform::Tweens::Fade(glow, 1, half);
    if (!animationCurve.keys().empty())
      glowTween.SetEase([curve = animationCurve](float t) { return curve.Evaluate(t); });
    platform::Ref<platform::Image> held = glowFill;
    glowTween.SetLink(this).OnComplete([this, held, half] {
      // Stored in glowTween again so that KillTweens reaches the falling half too.
      if (held) glowTween = platform::Tweens::Fade(held.get(), 0, half).SetLink(this);
    });
  }
}
