#pragma once
// The game-event scheduler (`EventManager`, arenas/): it keeps the world's event state object and
// the table of running looping bonus events, and hosts the legacy arenas' client objects. Reached
// through platform::Service<IEventManager>::Get(); null while no scheduler runs. On the server the
// data hub and the game logic ask it for the running-event table, the scheduled event records, the
// NPCs and the time the arenas still need before the server may stop; without it no event runs and
// the arenas need no time. The client's local notices read its local schedules of the arenas and
// game events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/Vector.h"

class CharacterBehavior;
class GameSynDataBehavior;

namespace KDR::DataModels::BaseModels {
enum class GameEventId : int32_t;
}

// One legacy arena's client object (`ArenaBehavior`).
class IArenaLocal {
 public:
  virtual ~IArenaLocal() = default;
  virtual int32_t arenaType() const = 0;
  virtual platform::Vector2 position() const = 0;
  virtual float cameraSize() const = 0;
  virtual int32_t ClientGetState() const = 0;
};

class IEventManager {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  virtual ~IEventManager() = default;
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) = 0;
  // The entry of `id` in the running-event table.
  virtual void SetEventRunning(GameEventId id, bool isRunning) = 0;
  virtual void SetEventDuration(GameEventId id, float duration) = 0;
  // Server: a kill inside an arena, which the arena scores instead of the usual kill rules.
  virtual void OnKillInArena(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) = 0;
  // Null when the arena has no local object.
  virtual IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) = 0;

  struct EventInfo {
    bool isRunning = false;
    float Duration = 0;
  };
  // The entry of that id in the running-event table; false when the table has none.
  virtual bool TryGetEventInfo(GameEventId gameEventId, EventInfo& eventInfo) const = 0;

  // The server's scheduled record of that event (the client's local copy), or null.
  virtual std::shared_ptr<GameEventData> GetGameEventData(GameEventId gameEventId) const = 0;
  // The client's local copies of the scheduled events; empty when it holds none.
  virtual std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const = 0;
  // The area-clash buildings received for that event key; none when none arrived for it.
  virtual std::optional<std::vector<KDR::DataModels::BaseModels::AreaClashMapData>> GetAreaClashMapData(
      std::string_view eventKey) const = 0;
  virtual void ClearAreaClashMapData() = 0;
  virtual std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId gameEventId) const = 0;
  // The record has ended at `now` (its effective end day reached).
  virtual bool IsComplete(const GameEventData& gameEventData, platform::DateTime now) const = 0;
  // `now` lies between the record's start and end days.
  virtual bool IsInActiveDay(const GameEventData& gameEventData, platform::DateTime now) const = 0;

  // ---- the client's local schedules, placed for a moment
  struct ArenaTiming {
    // The season day from which the arena runs (its configuration's `startDay`).
    int32_t startDay = 0;
    // `ArenaBehavior.GetDateTimeUntilNextGameEvent(now)`: the next start after now (now itself while
    // the arena is open); DateTime::MaxValue() when there is none.
    platform::DateTime nextStart;
  };
  struct GameEventTiming {
    GameEventId eventId = GameEventId::None;
    // The instance's start, a timestamp text.
    platform::Str startDay;
    // `EventTimeExtension.ServerStartTime(time, now)` of each time of type Custom, in list order.
    std::vector<platform::DateTime> customStarts;
    // `EventTimeExtension.ServerEffectiveEndDay(instance)`.
    platform::DateTime effectiveEnd;
  };
  // Server: the scheduled event records in the order a client is sent them (running, coming, over).
  virtual platform::List<std::shared_ptr<GameEventData>> GetGameEventDatasForClient() const = 0;
  // Client: the server's list becomes the local schedules (`haveLocalData` from then on).
  virtual void SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) = 0;
  // The client's local schedule record of that event nearest to now, and that of a configured
  // arena; null when there is none.
  virtual std::shared_ptr<GameEventData> GetNearestLocalGameEventData(GameEventId gameEventId) const = 0;
  virtual std::shared_ptr<GameEventData> GetNewArenaGameEventData(int32_t arenaId) const = 0;
  // Seconds from `now` to the end of the current window of the nearest playable record of that
  // event (the server's records on the server, the received list on a client); 0 when none.
  virtual float GetRemainingEventSeconds(GameEventId gameEventId, platform::DateTime now) const = 0;
  // The season boss's name in a festival season (`EventManager.seasonBossName`); "" for none.
  virtual std::string SeasonBossName(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) const = 0;
  // The record's time window nearest to `now`; null when it has none.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime> GetNearestEventTime(
      const GameEventData& gameEventData, platform::DateTime now) const = 0;
  // Whether the client holds the event schedules (`haveLocalData`).
  virtual bool haveLocalData() const = 0;
  // `arenaBehaviorsLocal` and `gameEventsLocal`, in list order, placed for `now`.
  virtual std::vector<ArenaTiming> LocalArenas(platform::DateTime now) const = 0;
  virtual std::vector<GameEventTiming> LocalGameEvents(platform::DateTime now) const = 0;

  // Creates the server's NPCs.
  virtual void InitializeNPC() = 0;
  // Server start-up: the scheduled game-event records, then the legacy arenas' records.
  virtual void CreateGameEventData() = 0;
  virtual void CreateArenaData() = 0;
  // The legacy arena of that id exists and holds team data for that character.
  virtual bool ArenaHasTeamData(int32_t arenaId, std::string_view characterId) const = 0;
  // Client: the teams of the client's copy of that scheduled arena, in team order; none when the
  // client holds no copy of it.
  virtual std::optional<platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ArenaTeamData>>>
  GetArenaTeamDatasLocal(int32_t arenaId) const = 0;
  // Server: the player waits in the queue of a scheduled arena (its own or its clan's) and is in
  // no match yet; the land teleports refuse such a player.
  virtual bool IsWaitingForArena(std::string_view username) const = 0;
  // Seconds the running arenas (the configuration-driven arenas) still need.
  virtual float GetArenaMaintenanceTime() const = 0;
  virtual float GetNewArenaMaintenanceTime() const = 0;
  // The event view refreshes for the season event of a newly installed configuration.
  virtual void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) = 0;
  // Server: the clan merchandise event is playable and not complete, so caravans may set out.
  virtual bool CanStartRunMerchandise() const = 0;
  // Server: the orcs of that orc village leave the world (its orc clan lost the village).
  virtual void DisableOrcInVillage(std::string_view villageId) = 0;
};
