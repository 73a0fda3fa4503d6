#pragma once
// The two season windows the HUD opens: the season info window (`SeasonInfoView`, the season
// button) and the season progress window (`SeasonProgressView`, the region-time, game-event and
// season-progress buttons; the clan raid button opens it on its Season tab). The quests window
// reads the season countdown from the progress window.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/records/Nullable.h"

struct GameEventData;

class ISeasonInfoWindow {
 public:
  virtual ~ISeasonInfoWindow() = default;
  virtual void OnSetSeasonId(int32_t seasonId) = 0;
};

class ISeasonProgressWindow {
 public:
  virtual ~ISeasonProgressWindow() = default;
  // The season shown (counted from 0 on the wire, from 1 on screen); at every login.
  virtual void OnSetSeasonId(int32_t seasonId) = 0;
  // The event list rebuilds the Season tab once the server time offset is known too.
  virtual void CreateSeasonGameEventData(const platform::List<std::shared_ptr<GameEventData>>& gameEvents) = 0;
  // Selects the Season tab (after the window was opened).
  virtual void SelectSeasonTab() = 0;
  // "<dialog 554> : [<days> <dialog 553> ]HH:MM" to the season's end.
  virtual std::string SeasonCountdownText() const = 0;
  // The window is left through a navigation (a season event cell's guide).
  virtual void SetIsNavigate(bool isNavigate) = 0;
};
