#pragma once
// Recurring game events (the table "GameEvent") and their time windows.
//
// A window is given as UTC times of day and an optional weekday; DateTimeStart/DateTimeEnd turn it
// into the instants (local clock) of the window that applies around a moment: the window of that
// moment's UTC date, moved one day forward when it has ended and the next day is its day, or one
// day back when it lies ahead and the previous day is its day.
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "data/records/ServerInfo.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(GameEventTimeType, int32_t, Custom = 0, IsEndOfMonth = 1, IsThirdWeekend = 2, IsMidMonth = 3)
GAME_ENUM(GameEventEndTimeType, int32_t, Legacy = 0, DayEnd = 1, IsEndOfMonth = 2, IsMidMonth = 3, IsThirdWeekend = 4)
GAME_ENUM(GameEventId, int32_t, None = 0, SeasonStart = 1, TRex = 2, ClanAndOrcVillage = 3, ClanWorldBoss = 4,
          MidSeasonReward = 5, Coloseum = 6, OrcRevenge = 7, FinalSeasonReward = 8, x3Diamond = 9, x2Gold = 10,
          x2Shard = 11, ClanArena = 12, Hunting = 13, Viking = 14, SeasonEventBoss = 15, SeasonEventScrollBoss = 16,
          x2Ingredient = 17, PkIsland = 18, WereWolf = 19, ClanMerchandise = 20, NewArena = 21, PoisonSlimeKing = 22,
          VillageProtection = 23, AreaClash = 24, ClanRaid = 25, VikingRush = 26, FinalWar = 27)

// A daily or weekly window of UTC times of day.
struct GameEventTime : BaseModel {
  int32_t dayOfWeek = -1;        // -1: every day; else 0 = Sunday .. 6 = Saturday
  platform::Str timeStart = "";  // "HH:mm:ss.fffZ"
  platform::Str timeEnd = "00:00:00.000Z";
  GameEventTimeType timeType = GameEventTimeType::Custom;  // the others name calendar presets

  GAME_MODEL(GameEventTime, BaseModel, GAME_FIELD(dayOfWeek), GAME_FIELD(timeStart), GAME_FIELD(timeEnd),
             GAME_FIELD(timeType))

  // The start and end of the window that applies around `now` (local clock). An end earlier in
  // the day than the start gives an end before the start.
  platform::DateTime DateTimeStart(platform::DateTime now) const;
  platform::DateTime DateTimeEnd(platform::DateTime now) const;
  // The same as timestamp text ("yyyy-MM-ddTHH:mm:ss.fffZ", UTC).
  std::string StringTimeStart(platform::DateTime now) const;
  std::string StringTimeEnd(platform::DateTime now) const;

  struct Window {
    platform::DateTime start;
    platform::DateTime end;
  };
  Window WindowAround(platform::DateTime now) const;
};

struct GameEvent : BaseData {
  GameEventId gameEventId = GameEventId::None;
  int32_t leaderboardConfigId = 0;  // the LeaderboardConfig that ranks it
  bool haveTime = false;            // open only inside its windows
  int32_t dayStart = 0;             // days from the season's start date
  int32_t dayEnd = 0;
  GameEventEndTimeType endTimeType = GameEventEndTimeType::Legacy;
  // Its dayOfWeek is added to the resolved end date as days; its timeEnd is the end's time of day.
  std::shared_ptr<GameEventTime> endTimeAdjust;
  bool displayOnProgress = true;
  platform::List<int32_t> serverInfoIds;  // the servers it runs on
  platform::List<std::shared_ptr<GameEventTime>> gameEventTimes;
  platform::List<int32_t> boxIds;
  int32_t arenaId = -1;
  int32_t minServerAge = 0;
  int32_t maxServerAge = -1;
  ::KDR::DataModels::BaseModels::ServerType serverType = ::KDR::DataModels::BaseModels::ServerType::All;

  GAME_MODEL(GameEvent, BaseData, GAME_FIELD(gameEventId), GAME_FIELD(leaderboardConfigId), GAME_FIELD(haveTime),
             GAME_FIELD(dayStart), GAME_FIELD(dayEnd), GAME_FIELD(endTimeType), GAME_FIELD(endTimeAdjust),
             GAME_FIELD(displayOnProgress), GAME_FIELD(serverInfoIds), GAME_FIELD(gameEventTimes), GAME_FIELD(boxIds),
             GAME_FIELD(arenaId), GAME_FIELD(minServerAge), GAME_FIELD(maxServerAge), GAME_FIELD(serverType))
};

}  // namespace KDR::DataModels::BaseModels
