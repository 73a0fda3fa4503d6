#pragma once
// The shared time texts of the HUD and its windows, and two routines: a whole-second countdown and a
// bar that empties while a phase runs.
#include <limits>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class UiTimeHelper {
 public:
  // Progress without a separate maximum: the bar runs from full over `currentValue` seconds.
  static constexpr float kNoMaximum = std::numeric_limits<float>::max();

  // Whole minutes and seconds, "MM:SS", with no hour field (3725 gives "62:05").
  static std::string CalculateTime(float seconds);
  // Unset targets are skipped.
  static void UpdateTimeText(float seconds, const platform::Ref<platform::Text>& text);
  static void UpdateTimeText(float seconds, const platform::Ref<platform::RichText>& text);
  static void UpdateTimeText(std::string_view value, const platform::Ref<platform::Text>& text);
  // "HH:MM:SS" (100 hours give "100:00:00").
  static std::string CalculateTimeHaveHour(float seconds);
  static void UpdateTimeTextHaveHour(float seconds, const platform::Ref<platform::Text>& text);

  // After `delay` seconds of game time, shows startValue, startValue - 1, ... 1, one real second
  // apart, then hides the text; a start below 1 shows nothing.
  static platform::Routine CountDown(platform::Ref<platform::Text> text, int startValue, float delay);
  // After 0.2 s of game time, shows `parent` and empties the bar by game time from
  // currentValue / maxValue (from full with kNoMaximum), then hides `parent`.
  static platform::Routine Progress(platform::Ref<platform::Image> image, float currentValue,
                                    platform::Ref<platform::GameObject> parent, float maxValue);
};
