#pragma once
// The scheduled game events of a season, the leaderboard and seasonal-event replies and the
// player's season counters, with the wire table entries of their family (GameEventTime lives in
// GameEvent.h, ClanDataBrief in Clan.h, LeaderboardRewardEntry in LeaderboardConfig.h).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/FinalWarRecords.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(GameEventState, int32_t, None = 0, CountingDown = 1, Active = 2, InProgress = 3, Completed = 4)
GAME_ENUM(SeasonEventResponseType, int32_t, None = 0, Merge = 1, Roll = 2)

// The leaderboard manager's reply to a reward claim (ServerLeaderBoardManager.
// ClaimLeaderboardRewardResponse).
struct ClaimLeaderboardRewardResponse {
  platform::List<std::shared_ptr<CurrencyData>> currencyDatas = nullptr;
  platform::List<std::shared_ptr<Equipment>> equipment = nullptr;

  GAME_RECORD(ClaimLeaderboardRewardResponse, void, GAME_FIELD(currencyDatas), GAME_FIELD(equipment))
};

// One merge or roll of the seasonal event.
struct SeasonEventResponse {
  ::KDR::DataModels::BaseModels::SeasonEventType SeasonEventType{};
  SeasonEventResponseType ResponseType = SeasonEventResponseType::None;
  platform::Str StringParam = nullptr;
  int32_t IntParam = 0;
  platform::List<std::shared_ptr<Equipment>> Equipments = nullptr;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(SeasonEventResponse, void, GAME_FIELD(SeasonEventType), GAME_FIELD(ResponseType), GAME_FIELD(StringParam),
              GAME_FIELD(IntParam), GAME_FIELD(Equipments), GAME_FIELD(ErrorCode))
};

// The player's season counters.
struct PlayerInfoSimple {
  int32_t NumberLoginOnSeason = 0;
  int32_t SeasonQmShop = 0;
  int32_t PvpCount = 0;
  int32_t ClanWarCount = 0;
  bool IsHaveLoginBattlePass = false;

  GAME_RECORD(PlayerInfoSimple, void, GAME_FIELD(NumberLoginOnSeason), GAME_FIELD(SeasonQmShop), GAME_FIELD(PvpCount),
              GAME_FIELD(ClanWarCount), GAME_FIELD(IsHaveLoginBattlePass))
};

// The scheduled events, leaderboard rewards and seasonal-event replies, their enumerations and
// lists. Idempotent.
void RegisterSeasonWireTypes();

}  // namespace KDR::DataModels::BaseModels

// One scheduled event of a season. Not the static data's container of event definitions
// (KDR::DataModels::BaseModels::GameEventData), which never crosses the wire.
struct GameEventData {
  platform::Str id = "";
  KDR::DataModels::BaseModels::GameEventId eventId = KDR::DataModels::BaseModels::GameEventId::None;
  int32_t leaderboardConfig = 0;
  platform::Str startDay = "";
  platform::Str endDay = "";
  bool haveTime = false;
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime>> gameEventTimes;
  int32_t seasonId = 0;
  KDR::DataModels::BaseModels::GameEventState state = KDR::DataModels::BaseModels::GameEventState::None;
  platform::Str createTime = "";
  platform::Str lastUpdate = "";
  int32_t arenaId = -1;  // -1: uses no arena
  // The final war's progress: stored with the record, never sent (null after a read off the wire).
  std::shared_ptr<FinalWarState> finalWarState;

  GAME_RECORD(GameEventData, void, GAME_FIELD(id), GAME_FIELD(eventId), GAME_FIELD(leaderboardConfig),
              GAME_FIELD(startDay), GAME_FIELD(endDay), GAME_FIELD(haveTime), GAME_FIELD(gameEventTimes),
              GAME_FIELD(seasonId), GAME_FIELD(state), GAME_FIELD(createTime), GAME_FIELD(lastUpdate),
              GAME_FIELD(arenaId), GAME_FIELD(finalWarState, ::platform::kNotOnWire))
};
