/*
 * Turns seconds into clock texts for text widgets, and runs two timed routines that drive a text
 * or a bar. The routines keep their progress in local variables, so two of them running on one
 * widget would both write to it.
 */
#include "hud/widgets/UiTimeHelper.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Engine.h"
#include "ui/KDRCoroutines.h"

using KDR::Numeric::AppendD;
using KDR::Numeric::ToInt32;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

void SetFill(const platform::Ref<platform::Image>& image, float value) {
  if (platform::Image* i = image.get()) i->SetFillAmount(value);
}

}  // namespace

// Division and remainder split the whole seconds, each part padded to two digits: 65 gives 1 and
// 5, so "01:05".
std::string UiTimeHelper::CalculateTime(float seconds) {
  const int32_t t = ToInt32(seconds);
  std::string text;
  text.reserve(8);
  AppendD(text, t / 60, 2);
  text += ':';
  AppendD(text, t % 60, 2);
  return text;
}

void UiTimeHelper::UpdateTimeText(float seconds, const platform::Ref<platform::Text>& text) {
  SceneUtils::SetText(text, CalculateTime(seconds));
}

void UiTimeHelper::UpdateTimeText(float seconds, const platform::Ref<platform::RichText>& text) {
  SceneUtils::SetText(text, CalculateTime(seconds));
}

void UiTimeHelper::UpdateTimeText(std::string_view value, const platform::Ref<platform::Text>& text) {
  SceneUtils::SetText(text, value);
}

std::string UiTimeHelper::CalculateTimeHaveHour(float seconds) {
  const int32_t t = ToInt32(seconds);
  std::string text;
  text.reserve(12);
  AppendD(text, t / 3600, 2);
  text += ':';
  // The hours come off before the division by 60: for 3725, 3725 % 3600 is 125 and 125 / 60 is 2,
  // giving "01:02:05".
  AppendD(text, t % 3600 / 60, 2);
  text += ':';
  AppendD(text, t % 60, 2);
  return text;
}

void UiTimeHelper::UpdateTimeTextHaveHour(float seconds, const platform::Ref<platform::Text>& text) {
  SceneUtils::SetText(text, CalculateTimeHaveHour(seconds));
}

platform::Routine UiTimeHelper::CountDown(platform::Ref<platform::Text> text, int startValue, float delay) {
  co_yield KDRCoroutines::WaitFor(delay);
  // Emptied before it is shown, so text from an earlier run does not appear.
  SceneUtils::SetText(text, "");
  SceneUtils::SetActive(platform::Ref<platform::Component>(text.get()), true);
  while (true) {
    // Tested before drawing: a start of 3 shows 3, 2 and 1, and the fourth pass hides the text.
    if (startValue < 1) {
      SceneUtils::SetActive(platform::Ref<platform::Component>(text.get()), false);
      co_return;
    }
    SceneUtils::SetText(text, startValue);
    --startValue;
    co_yield KDRCoroutines::WaitForUnscaled(1);
  }
}

platform::Routine UiTimeHelper::Progress(platform::Ref<platform::Image> image, float currentValue,
                                         platform::Ref<platform::GameObject> parent, float maxValue) {
  co_yield KDRCoroutines::WaitFor(0.2f);
  SetFill(image, 1);
  SceneUtils::SetActive(parent, true);
  if (maxValue == kNoMaximum) {
    float elapsed = 0;
    // A time of 0 or less skips the loop, so the division below never gets a zero.
    while (elapsed < currentValue) {
      elapsed += platform::Time::deltaTime();
      SetFill(image, 1 - elapsed / currentValue);
      co_yield nullptr;
    }
  } else {
    // The bar starts part full here: 15 seconds left of 60 begins near 0.25.
    float remaining = currentValue;
    while (remaining > 0) {
      remaining -= platform::Time::deltaTime();
      SetFill(image, remaining / maxValue);
      co_yield nullptr;
    }
  }
  // The last frame can step past the end, so the exact 0 is set here.
  SetFill(image, 0);
  SceneUtils::SetActive(parent, false);
}
