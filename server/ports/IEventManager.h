#pragma once
// What the data hub and the game logic ask of the event manager (arenas, events, seasons and
// leaderboards): the running-event table, the scheduled event records, the NPCs, the time the
// arenas still need before the server may stop, and the event view's refresh. The event subsystem
// implements it; without it no event runs and the arenas need no time.
#include <memory>

#include "data/model/ModelEnums.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/DateTime.h"

class IEventManager {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;

  virtual ~IEventManager() = default;

  struct EventInfo {
    bool isRunning = false;
    float Duration = 0;
  };
  // The entry of that id in the running-event table; false when the table has none.
  virtual bool TryGetEventInfo(GameEventId gameEventId, EventInfo& eventInfo) const = 0;

  // The server's scheduled record of that event (the client's local copy), or null.
  virtual std::shared_ptr<GameEventData> GetGameEventData(GameEventId gameEventId) const = 0;
  virtual std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId gameEventId) const = 0;
  // The record has ended at `now` (its effective end day reached).
  virtual bool IsComplete(const GameEventData& gameEventData, platform::DateTime now) const = 0;
  // `now` lies between the record's start and end days.
  virtual bool IsInActiveDay(const GameEventData& gameEventData, platform::DateTime now) const = 0;

  // Creates the server's NPCs.
  virtual void InitializeNPC() = 0;
  // Seconds the running arenas (the configuration-driven arenas) still need.
  virtual float GetArenaMaintenanceTime() const = 0;
  virtual float GetNewArenaMaintenanceTime() const = 0;
  // The event view refreshes for the season event of a newly installed configuration.
  virtual void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) = 0;
};
