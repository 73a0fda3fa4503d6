#pragma once
// The tournament day's schedule as the data hub asks it (`TournamentManager`, server/services,
// binds it while it runs).
#include <optional>

#include "platform/records/DateTime.h"

class ITournamentSchedule {
 public:
  virtual ~ITournamentSchedule() = default;
  // The start of the player-versus-player part on the server's clock; none when the day has no
  // readable start.
  virtual std::optional<platform::DateTime> PvPStart() const = 0;
};
