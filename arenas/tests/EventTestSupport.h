#pragma once
// The calendar tests' instants and windows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/GameEvent.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "platform/records/DateTime.h"

namespace event_test {

inline platform::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return platform::DateTime(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Utc);
}

inline std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime> Window(
    const char* start, const char* end, int dayOfWeek = -1,
    KDR::DataModels::BaseModels::GameEventTimeType type = KDR::DataModels::BaseModels::GameEventTimeType::Custom) {
  auto time = std::make_shared<KDR::DataModels::BaseModels::GameEventTime>();
  time->timeStart = start;
  time->timeEnd = end;
  time->dayOfWeek = dayOfWeek;
  time->timeType = type;
  return time;
}

// The index of the "ServerInfo" row of that server id, the row added when the tables lack it.
inline int32_t ServerIndexOf(std::string_view serverId) {
  auto& data = KDR::DataModels::BaseModels::DataHolder::Instance();
  if (auto servers = data.GetDatas<KDR::DataModels::BaseModels::ServerInfo>())
    for (std::size_t i = 0; i < servers->size(); ++i)
      if ((*servers)[i] && (*servers)[i]->ServerId.str() == serverId) return static_cast<int32_t>(i);
  auto info = data.AddData<KDR::DataModels::BaseModels::ServerInfo>();
  info->ServerId = std::string(serverId);
  return info->id;
}

// An event row of that id running from day `dayStart` to the end of day `dayEnd` of the season on
// the server "s1".
inline std::shared_ptr<KDR::DataModels::BaseModels::GameEvent> AddSeasonDaysEvent(
    KDR::DataModels::BaseModels::GameEventId id, int32_t dayStart, int32_t dayEnd) {
  namespace BM = KDR::DataModels::BaseModels;
  const int32_t index = ServerIndexOf("s1");
  auto row = BM::DataHolder::Instance().AddData<BM::GameEvent>();
  row->gameEventId = id;
  row->dayStart = dayStart;
  row->dayEnd = dayEnd;
  row->endTimeType = BM::GameEventEndTimeType::DayEnd;
  row->serverInfoIds = platform::List<int32_t>{};
  row->serverInfoIds.push_back(index);
  return row;
}

// A two-team arena of that id in the tables, as the loopback tests play it: "Red" against "Blue",
// one to five a side chosen by the players, 3 s to register, 1 s to match, 600 s of battle, 2 s of
// end, 10 points to the team per kill.
inline std::shared_ptr<KDR::DataModels::BaseModels::NewArenaConfig> AddRedBlueArena(int32_t arenaId) {
  namespace BM = KDR::DataModels::BaseModels;
  auto config = BM::DataHolder::Instance().AddData<BM::NewArenaConfig>();
  config->arenaId = arenaId;
  config->teamConfig.teamType = BM::TeamType::Manual;
  config->teamConfig.teamName = platform::List<platform::Str>{};
  config->teamConfig.teamName.push_back("Red");
  config->teamConfig.teamName.push_back("Blue");
  config->teamConfig.minMembers = 1;
  config->teamConfig.maxMembers = 5;
  config->registerDuration = 3;
  config->matchmakingDuration = 1;
  config->battleDuration = 600;
  config->endDuration = 2;
  config->scorePerKillPlayer_Team = 10;
  return config;
}

}  // namespace event_test
