#pragma once
// One tournament day on a tournament server: a PvE part from 09:00, a PvP part from 15:00, the end
// at 21:00 and the players sent back to their own servers at 21:30, with the one-time markers hung
// on it. The times are texts of the server's own clock (not converted to UTC), compared with
// times of that clock. One scene component (Instance()); a second one destroys itself.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/records/DateTime.h"
#include "server/datahub/ITournamentSchedule.h"

class TournamentManager : public platform::Component,
                          public platform::SingleInstance<TournamentManager>,
                          public ITournamentSchedule {
 public:
  // The game event configuration of the tournament reward.
  static constexpr int32_t TournamentRewardGameEventConfigId = 23;

  std::string timeStartPvE;
  std::string timeStartPvP;
  std::string timeEndTournament;
  std::string timeForceToOriginalServer;
  bool hasTriggeredForceToOriginalServer = false;
  bool hasProtectedOrcVillagesForPvE = false;
  bool hasDistributedTournamentReward = false;

  // That day of the server clock's month; a day the month does not have is logged and ignored.
  void SetupTime(int32_t day);
  bool IsPvE(platform::DateTime time) const { return IsInTimeRange(time, timeStartPvE, timeStartPvP); }
  bool IsPvP(platform::DateTime time) const { return IsInTimeRange(time, timeStartPvP, timeEndTournament); }
  bool IsTournamentEnded(platform::DateTime time) const;
  bool ShouldForceToOriginalServer(platform::DateTime time) const;
  bool ShouldProtectOrcVillagesForPvE(platform::DateTime time) const {
    return !hasProtectedOrcVillagesForPvE && IsPvE(time);
  }
  void MarkForceToOriginalServerTriggered() { hasTriggeredForceToOriginalServer = true; }
  void MarkOrcVillagesProtectedForPvE() { hasProtectedOrcVillagesForPvE = true; }
  // Ends the day at `now` (a time of the server clock): neither part runs on and the players are
  // sent back half an hour later, unless that was due sooner. False, changing nothing, when no
  // day is set or it has ended already.
  bool EndNow(platform::DateTime now);
  // False for an empty text.
  static bool TryGetTime(std::string_view text, platform::DateTime& time);
  std::optional<platform::DateTime> PvPStart() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<platform::ServiceBinding<ITournamentSchedule>> scheduleBinding_;
  // start <= time < end, both texts read.
  static bool IsInTimeRange(platform::DateTime currentTime, std::string_view startTimeString,
                            std::string_view endTimeString);
};
