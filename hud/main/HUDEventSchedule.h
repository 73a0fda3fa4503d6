#pragma once
// The HUD's column of event widgets: world bosses and scheduled events with their position and a
// countdown to the start (shown only in the last 30 minutes) or to the end, the timed bonus events
// with their minutes left, the clan events, the arenas and the final war. Every 30-frame refresh
// recomputes each widget from its sources, so a missed refresh corrects itself. Schedules are read
// on the server's clock (`ServerNow`) everywhere.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "hud/framework/HUDElementId.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"

class HUDView;
class UIElementHost;
struct HudEventElement;

class HUDEventSchedule {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;

  static constexpr double kStartWindowSeconds = 30 * 60;
  static constexpr int kFactionWarArena = 5;
  static constexpr int kSurvivalArena = 6;

  explicit HUDEventSchedule(HUDView& view);

  void RefreshGameEvents();
  void RefreshArenaDisplay();
  // Every frame; the texts are redrawn once per server second.
  void DisplayFinalWarEvent();
  // The viking-rush widget, made once as a copy of the clan-raid one (nothing without that).
  void EnsureVikingRushEventElement();
  // A copy of the source widget's object beside it under `name`: the first of its texts on top when
  // it has two or more, the last one below. Empty when the source has no object.
  static HudEventElement CloneEventElement(const HudEventElement& source, const std::string& name);
  // What the final-war widget's buttons do (the season progress window's opener); empty: nothing.
  std::function<void()> onClickClanRaidEvent;

  // `withPosition`: the widget has a position text (village protection, area clash and the clan
  // events have none).
  void DisplayOtherGameEvent(GameEventId id, HUDElementId elementId, HudEventElement& element, bool withPosition,
                             platform::Vector2 position);
  void DisplayGameEventData(const GameEventData* data, HUDElementId elementId, HudEventElement& element,
                            bool withPosition, platform::Vector2 position);
  void DisplayHudElementEvent(float seconds, HudEventElement& element, HUDElementId elementId);
  void DisplayNewArenaGameEvent(int32_t arenaId, HUDElementId elementId, HudEventElement& element,
                                platform::Vector2 position);
  void DisplayColosseumTime(platform::Vector2 position, float seconds, UIElementHost* host, HUDElementId elementId,
                            GameEventId runningEvent);
  // The seconds left of today's running window of that event, on the server's clock.
  bool TryGetActiveEventRemainingSeconds(GameEventId id, float& seconds) const;

  // The minutes a bonus event shows: whole minutes left, counting the one begun (59 s give 1).
  static int32_t BonusMinutes(float seconds);
  // Outside the beginner, undead, war, survival and ship lands.
  static bool IsOutsideSpecialLands();

 private:
  void Hide(HudEventElement& element, HUDElementId elementId);
  platform::DateTime ServerNow() const;

  HUDView& view_;
  int64_t lastFinalWarSecond_ = std::numeric_limits<int64_t>::min();
};
