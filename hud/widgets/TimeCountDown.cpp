/*
 * Drives a countdown widget in two ways: CountdownWithProgress starts three coroutines that
 * animate the text, the bar and its shadow, while the other setters write a single state at once.
 * The routine handles are shared state, which StopRoutines clears and IsCountingDown reads.
 */
#include "hud/widgets/TimeCountDown.h"

#include <algorithm>

#include "core/ports/IAutoDestroy.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "hud/widgets/UiTimeHelper.h"
#include "platform/media/EffectPools.h"

namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

void SetFill(const platform::Ref<platform::Image>& image, float value) {
  if (platform::Image* i = image.get()) i->SetFillAmount(value);
}

}  // namespace

void TimeCountDown::CountdownWithProgress(int startValue, float maxValue) {
  // Earlier routines must end first, or two countdowns would write to the same text and images.
  StopRoutines();
  if (isUseColorProgress) UseColorProgress(static_cast<float>(startValue), maxValue);
  countdownMatchRoutine_ = StartCoroutine(UiTimeHelper::CountDown(timeCountdown, startValue, 0.2f));
  progressRoutine_ = StartCoroutine(UiTimeHelper::Progress(progress, static_cast<float>(startValue), parent, maxValue));
  progressShadowRoutine_ =
      StartCoroutine(UiTimeHelper::Progress(progressShadow, static_cast<float>(startValue), parent, maxValue));
}

void TimeCountDown::UseColorProgress(float value, float maxValue) {
  platform::Image* bar = progress.get();
  if (!bar) return;
  // Tested first, because with a maximum of 0 a value of 0 would otherwise pass the half-way test.
  // For a maximum of 60, values from 30 up are normal, from 15 to below 30 medium, and those above
  // 0 but below 15 danger.
  if (value <= 0 || maxValue <= 0)
    bar->SetColor(defaultColor);
  else if (value >= 0.5f * maxValue)
    bar->SetColor(normalColor);
  else if (value >= 0.25f * maxValue)
    bar->SetColor(mediumColor);
  else
    bar->SetColor(dangerColor);
}

void TimeCountDown::SetProgress(float current, float max) {
  // 45 of 60 fills 0.75. Values beyond the maximum stop at 1, and a maximum of 0 or less gives an
  // empty bar instead of a division by zero.
  const float ratio = max <= 0 ? 0 : std::clamp(current / max, 0.0f, 1.0f);
  SetFill(progress, ratio);
  if (isUseColorProgress) UseColorProgress(current, max);
  SetFill(progressShadow, ratio);
  SceneUtils::SetActive(parent, true);
}

void TimeCountDown::ResetUI() {
  // Routines left running would go on writing into the widget next to a new owner's countdown.
  StopRoutines();
  SetFill(progress, 1);
  SetFill(progressShadow, 1);
  if (platform::Image* bar = progress.get()) bar->SetColor(defaultColor);
  SceneUtils::SetText(timeCountdown, "---");
}

void TimeCountDown::OnLoadDataCountdown(float maxTime) {
  SetFill(progress, 1);
  SetFill(progressShadow, 1);
  SceneUtils::SetText(timeCountdown, KDR::Numeric::ToText(maxTime));
}

// Writes one snapshot and starts no routine, so the display stands still until another call moves
// it.
void TimeCountDown::OnReconnectCountdown(float currentTime, float maxTime) {
  SceneUtils::SetText(timeCountdown, KDR::Numeric::ToText(currentTime));
  const float ratio = maxTime > 0 ? currentTime / maxTime : 0;
  SetFill(progress, ratio);
  SetFill(progressShadow, ratio);
}

bool TimeCountDown::IsCountingDown() const {
  return countdownMatchRoutine_.IsRunning() || progressRoutine_.IsRunning() || progressShadowRoutine_.IsRunning();
}

void TimeCountDown::StopRoutines() {
  // Goes over pointers so that the members themselves are reset, not copies.
  for (platform::RoutineHandle* handle : {&countdownMatchRoutine_, &progressRoutine_, &progressShadowRoutine_}) {
    if (*handle) StopCoroutine(*handle);
    *handle = {};
  }
}

void TimeCountDown::SpawnVFXUI(platform::Color color) {
  platform::GameObject* vfx = platform::EffectPools::Spawn(POOL_VFX_NAME, VFX_NAME, transform().position());
  if (!vfx) return;
  if (IAutoDestroy* effect = vfx->GetComponent<IAutoDestroy>()) {
    // The colour is set before the effect plays, so that it starts in that colour.
    effect->SetStartColor(color);
    effect->PlayVFX();
  }
}
