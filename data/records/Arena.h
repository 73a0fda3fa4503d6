#pragma once
// The timed arena of the older kind (the table "Arena"): a match schedule given by season days and
// daily or weekly windows. Every `now` is a time on the local clock.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "data/model/ItemPack.h"
#include "data/records/GameEvent.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ArenaType, int32_t, None = 0, PvP = 1, FreeToAll = 2, ClanWar = 3, Jail = 4, TeamBattle = 5)

struct Arena : BaseData {
  ::KDR::DataModels::BaseModels::ArenaType arenaType = ::KDR::DataModels::BaseModels::ArenaType::None;
  platform::List<std::shared_ptr<ItemPack>> itemPacks;  // rewards
  int32_t winScore = 0;
  float earlyRegistrationTime = 0;  // seconds
  float preparationTime = 0;
  float endMatchTime = 0;
  float matchDuration = 0;
  float centerX = 0;
  float centerY = 0;
  platform::Str templateName = nullptr;  // spawnable template of the arena object, placed at the centre
  platform::Str npcPrefabName = nullptr;
  float revivePosX = 0;
  float revivePosY = 0;
  int32_t startDay = 0;  // days after the season's start date
  int32_t endDay = 0;
  platform::List<std::shared_ptr<GameEventTime>> gameEventTimes;  // the windows in which matches run

  GAME_MODEL(Arena, BaseData, GAME_FIELD(arenaType), GAME_FIELD(itemPacks), GAME_FIELD(winScore),
             GAME_FIELD(earlyRegistrationTime), GAME_FIELD(preparationTime), GAME_FIELD(endMatchTime),
             GAME_FIELD(matchDuration), GAME_FIELD(centerX), GAME_FIELD(centerY), GAME_FIELD(templateName),
             GAME_FIELD(npcPrefabName), GAME_FIELD(revivePosX), GAME_FIELD(revivePosY), GAME_FIELD(startDay),
             GAME_FIELD(endDay), GAME_FIELD(gameEventTimes))

  // Between the arena's first and last open day, both included.
  bool IsInActiveDay(platform::DateTime now) const;
  // The window runs every day, or on the weekday of `now`.
  static bool IsDayOfWeek(const GameEventTime& gameEventTime, platform::DateTime now);
  // Available, on an open day, and inside a window of today's weekday: that window.
  bool IsPlayable(std::shared_ptr<GameEventTime>& currentGameEventTime, platform::DateTime now) const;
  bool IsPlayable(platform::DateTime now) const;
  // Seconds to the end of the current window; 0 when not playable.
  double GetRemainingSeconds(platform::DateTime now) const;
  // Seconds to the next window start (0 while playable; the largest double when there is none).
  double GetTimeUntilNextGameEvent(platform::DateTime now) const;
  // `now` while playable; else the next window start, or the arena's last open day when none.
  platform::DateTime GetDateTimeUntilNextGameEvent(platform::DateTime now) const;
};

}  // namespace KDR::DataModels::BaseModels
