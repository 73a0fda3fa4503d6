/*
 * Holds one pair of start and end times and rewrites a text from them through a coroutine that
 * wakes once a second. ResetCountdown stores the input, writes the line at once and starts the
 * coroutine; Clear undoes all of this. Disabling stops the coroutine but keeps the input, so
 * enabling again resumes with a fresh line. The wording is built by a static function that takes
 * the times and labels as arguments and touches no state.
 */
#include "quests/events/SeasonEventCountdown.h"

#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

std::string SeasonEventCountdown::BuildDisplayText(platform::DateTime startTime, platform::DateTime endTime,
                                                   platform::DateTime currentTime, std::optional<int32_t> thresholdDays,
                                                   bool showDurationBeforeStart, std::string_view notStartedText,
                                                   std::string_view endedText, std::string_view remainingText,
                                                   std::string_view dayText, std::string_view durationText,
                                                   std::string_view durationDayText) {
  if (!thresholdDays) return {};
  std::string text;
  text.reserve(48);
  // Both ends belong to the running span: at exactly the start the time left is shown, and at
  // exactly the end the clock reads 00:00:00, given a threshold of zero or more.
  if (currentTime < startTime) {
    text += notStartedText;
    if (showDurationBeforeStart) {
      const float days = static_cast<float>((endTime - startTime).TotalDays());
      text.append(" | ").append(durationText);
      text += std::to_string(KDR::Numeric::RoundToInt(days));
      text.append(" ").append(durationDayText);
    }
    return text;
  }
  if (currentTime > endTime) return std::string(endedText);
  const platform::TimeSpan remaining = endTime - currentTime;
  const int days = remaining.Days();
  text += remainingText;
  // With a threshold of 2, 1 day and 12 hours (1.5) shows the day and 12:00:00, while 2 days and 1
  // hour (about 2.04) shows only the 2 days.
  if (ShouldShowTimePart(remaining, thresholdDays)) {
    text += ' ';
    if (days >= 1) text.append(std::to_string(days)).append(" ").append(dayText).append(" ");
    text +=
        KDR::Numeric::FormatText("{0:D2}:{1:D2}:{2:D2}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
  } else if (days >= 1) {
    text.append(std::to_string(days)).append(" ").append(dayText);
  }
  return text;
}

bool SeasonEventCountdown::ShouldShowTimePart(platform::TimeSpan remainingTime, std::optional<int32_t> thresholdDays) {
  return thresholdDays && remainingTime.TotalDays() <= static_cast<double>(*thresholdDays);
}

platform::TextGraphic* SeasonEventCountdown::Target() {
  // Looked up on first use and kept, so a text set beforehand wins.
  if (!targetText) targetText = platform::Ref<platform::TextGraphic>(GetComponent<platform::TextGraphic>());
  return targetText.get();
}

void SeasonEventCountdown::ResetCountdown(platform::DateTime startTime, platform::DateTime endTime,
                                          std::optional<int32_t> optionalDaysThreshold, bool showDurationBeforeStart) {
  if (!Target() || !optionalDaysThreshold) {
    Clear();
    return;
  }
  startTime_ = startTime;
  endTime_ = endTime;
  daysThreshold_ = optionalDaysThreshold;
  showDurationBeforeStart_ = showDurationBeforeStart;
  hasInput_ = true;
  UpdateText();
  // Does nothing while the object is inactive; OnEnable starts the loop then. A loop already
  // running is kept, since it reads the new fields at its next pass.
  StartRefresh();
}

void SeasonEventCountdown::Clear() {
  startTime_ = endTime_ = platform::DateTime();
  daysThreshold_.reset();
  showDurationBeforeStart_ = false;
  hasInput_ = false;
  StopRefresh();
  if (platform::TextGraphic* text = Target()) text->SetText("");
}

void SeasonEventCountdown::UpdateText() {
  platform::TextGraphic* text = Target();
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!hasInput_ || !text || !hub) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  const auto dialog = [ui](int32_t id) { return ui ? ui->GetDialog(id) : std::string(); };
  text->SetText(BuildDisplayText(startTime_, endTime_, hub->ServerNow(), daysThreshold_, showDurationBeforeStart_,
                                 dialog(kNotStartedDialog), dialog(kEndedDialog), dialog(kTimeLeftDialog),
                                 dialog(kDayDialog), dialog(kDurationDialog), dialog(kDurationDayDialog)));
}

void SeasonEventCountdown::OnEnable() {
  if (!hasInput_) return;
  UpdateText();
  StartRefresh();
}

void SeasonEventCountdown::OnDisable() { StopRefresh(); }

void SeasonEventCountdown::StartRefresh() {
  if (!hasInput_ || !isActiveAndEnabled() || (updateRoutine_ && updateRoutine_.IsRunning())) return;
  updateRoutine_ = StartCoroutine(Refresh());
}

void SeasonEventCountdown::StopRefresh() {
  if (updateRoutine_) StopCoroutine(updateRoutine_);
  // The empty handle lets StartRefresh begin a new loop.
  updateRoutine_ = {};
}

platform::Routine SeasonEventCountdown::Refresh() {
  while (true) {
    // The wait comes first because each caller of StartRefresh has just written the text.
    co_yield platform::WaitForSecondsRealtime{1.0f};
    if (!hasInput_) co_return;
    UpdateText();
  }
}
