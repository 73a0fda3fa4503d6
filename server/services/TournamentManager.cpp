/*
 * Keeps one tournament day as four time texts and answers which phase a given time falls in.
 * SetupTime writes the texts and clears the one-time markers, the queries parse them again on each
 * call, and EndNow shortens them in place. An empty text means no day is set, which makes the
 * queries answer false or nullopt.
 */
#include "server/services/TournamentManager.h"

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"

namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;

void TournamentManager::Awake() {
  if (Instance() && Instance() != this) {
    platform::Destroy(static_cast<platform::Component*>(this));
    return;
  }
  SetInstance(this);
  // Bound only after the duplicate check, so a second instance does not register itself as the
  // schedule.
  scheduleBinding_.emplace(this);
}

void TournamentManager::OnDestroy() {
  scheduleBinding_.reset();
  ClearInstanceIf(this);
}

std::optional<DateTime> TournamentManager::PvPStart() const {
  DateTime start;
  if (!TryGetTime(timeStartPvP, start)) return std::nullopt;
  return start;
}

void TournamentManager::SetupTime(int32_t day) {
  const DateTime reference = BattleManager::Instance() ? BattleManager::ServerNow() : DateTime::Now();
  const int year = reference.Year(), month = reference.Month();
  const int days = DateTime::DaysInMonth(year, month);
  // Checked before anything is written: a refused day leaves the earlier times and markers as they
  // were.
  if (day < 1 || day > days) {
    BattleManager::Log(KDR::DataModels::BaseModels::GameLogType::Error,
                       KDR::Numeric::FormatText(
                           "[TournamentManager] Invalid tournament day {0}. Current month has {1} days.", day, days));
    return;
  }
  // Marked UTC so the text keeps the server clock's own hours.
  const DateTime midnight(year, month, day, 0, 0, 0, 0, platform::DateTimeKind::Utc);
  timeStartPvE = DataUtils::TimeToString(midnight.AddHours(9));
  timeStartPvP = DataUtils::TimeToString(midnight.AddHours(15));
  timeEndTournament = DataUtils::TimeToString(midnight.AddHours(21));
  timeForceToOriginalServer = DataUtils::TimeToString(midnight.AddMinutes(21 * 60 + 30));
  // A new day starts with its markers cleared, or the send-back and the village protection of that
  // day would count as done.
  hasTriggeredForceToOriginalServer = false;
  hasProtectedOrcVillagesForPvE = false;
  hasDistributedTournamentReward = false;
}

bool TournamentManager::TryGetTime(std::string_view text, DateTime& time) {
  if (text.empty()) return false;
  time = DataUtils::StringToTime(text);
  return true;
}

bool TournamentManager::IsInTimeRange(DateTime currentTime, std::string_view startTimeString,
                                      std::string_view endTimeString) {
  DateTime start, end;
  if (!TryGetTime(startTimeString, start) || !TryGetTime(endTimeString, end)) return false;
  // The end is exclusive, so 15:00 exactly belongs to PvP and not to PvE as well.
  return start.ticks <= currentTime.ticks && currentTime.ticks < end.ticks;
}

bool TournamentManager::IsTournamentEnded(DateTime time) const {
  DateTime end;
  return TryGetTime(timeEndTournament, end) && time.ticks >= end.ticks;
}

bool TournamentManager::ShouldForceToOriginalServer(DateTime time) const {
  DateTime at;
  return !hasTriggeredForceToOriginalServer && TryGetTime(timeForceToOriginalServer, at) && time.ticks >= at.ticks;
}

bool TournamentManager::EndNow(DateTime now) {
  DateTime end;
  if (!TryGetTime(timeEndTournament, end) || now.ticks >= end.ticks) return false;
  const DateTime marked(now.ticks, platform::DateTimeKind::Utc);
  // Every part that would still come is cut to now, so neither PvE nor PvP runs on.
  auto notLaterThan = [](std::string& text, DateTime limit) {
    DateTime at;
    if (!TryGetTime(text, at) || at.ticks > limit.ticks) text = DataUtils::TimeToString(limit);
  };
  notLaterThan(timeStartPvE, marked);
  notLaterThan(timeStartPvP, marked);
  timeEndTournament = DataUtils::TimeToString(marked);
  notLaterThan(timeForceToOriginalServer, marked.AddMinutes(30));
  return true;
}
