#pragma once
// A text that counts down to an event's end: not started yet (optionally with the event's length),
// the time left in days, or in days and a clock once the end is near, or ended. It refreshes once a
// second of real time while its object is shown, on the server clock of the data hub.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Text.h"

class SeasonEventCountdown : public platform::Component {
 public:
  // Dialog texts of the line.
  static constexpr int32_t kTimeLeftDialog = 554;
  static constexpr int32_t kDayDialog = 1102;
  static constexpr int32_t kNotStartedDialog = 1324;
  static constexpr int32_t kEndedDialog = 1325;
  static constexpr int32_t kDurationDialog = 1487;
  static constexpr int32_t kDurationDayDialog = 1488;

  // The text written; when not set, the text on the same object.
  platform::Ref<platform::TextGraphic> targetText;

  // Counts from `startTime` to `endTime` (the server's time zone). Without a text or a threshold the
  // countdown is cleared instead.
  void ResetCountdown(platform::DateTime startTime, platform::DateTime endTime,
                      std::optional<int32_t> optionalDaysThreshold, bool showDurationBeforeStart);
  // Forgets the input, stops the refresh and empties the text.
  void Clear();
  void UpdateText();
  bool hasInput() const { return hasInput_; }

  // The line at `currentTime`: empty without a threshold; before the start the not-started text
  // (with the length in days, halves to even, when asked); after the end the ended text; else the
  // time-left text with the whole days left, and the clock of the rest once at most `thresholdDays`
  // days are left.
  static std::string BuildDisplayText(platform::DateTime startTime, platform::DateTime endTime,
                                      platform::DateTime currentTime, std::optional<int32_t> thresholdDays,
                                      bool showDurationBeforeStart, std::string_view notStartedText,
                                      std::string_view endedText, std::string_view remainingText,
                                      std::string_view dayText, std::string_view durationText,
                                      std::string_view durationDayText);
  // At most `thresholdDays` days (with fractions) are left; false without a threshold.
  static bool ShouldShowTimePart(platform::TimeSpan remainingTime, std::optional<int32_t> thresholdDays);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::TextGraphic* Target();
  void StartRefresh();
  void StopRefresh();
  platform::Routine Refresh();

  platform::DateTime startTime_;
  platform::DateTime endTime_;
  std::optional<int32_t> daysThreshold_;
  bool showDurationBeforeStart_ = false;
  bool hasInput_ = false;
  platform::RoutineHandle updateRoutine_;
};
