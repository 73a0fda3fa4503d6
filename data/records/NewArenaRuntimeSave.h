#pragma once
// What a running configuration-driven arena writes into its stored arena record (as the record's
// custom data): its phase and times, and its teams with their members' scores, so a server that
// restarts takes the battle up where it stood.
#include <cstdint>
#include <memory>
#include <string>

#include "data/model/BaseModel.h"
#include "data/records/ArenaReplies.h"
#include "data/records/NewArenaRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct NewArenaMemberSave : BaseModel {
  platform::Str username = "";
  int32_t revivesLeft = 0;
  int32_t score = 0;
  int32_t killPlayerCount = 0;
  int32_t killMobCount = 0;
  int32_t requeueCostIndex = -1;

  GAME_MODEL(NewArenaMemberSave, BaseModel, GAME_FIELD(username), GAME_FIELD(revivesLeft), GAME_FIELD(score),
             GAME_FIELD(killPlayerCount), GAME_FIELD(killMobCount), GAME_FIELD(requeueCostIndex))
};

struct NewArenaTeamSave : BaseModel {
  platform::Str teamId = "";
  platform::List<std::shared_ptr<NewArenaMemberSave>> members;
  int32_t score = 0;
  TeamState teamState = TeamState::InQueue;
  int32_t teamIndex = -1;

  GAME_MODEL(NewArenaTeamSave, BaseModel, GAME_FIELD(teamId), GAME_FIELD(members), GAME_FIELD(score),
             GAME_FIELD(teamState), GAME_FIELD(teamIndex))
};

struct NewArenaRuntimeSave : BaseModel {
  std::shared_ptr<NewArenaSaveData> state;
  platform::List<std::shared_ptr<NewArenaTeamSave>> teams;
  platform::Str currentMatchId = "";
  platform::Str matchStartTimeUtc = "";
  int32_t matchCount = 0;

  GAME_MODEL(NewArenaRuntimeSave, BaseModel, GAME_FIELD(state), GAME_FIELD(teams), GAME_FIELD(currentMatchId),
             GAME_FIELD(matchStartTimeUtc), GAME_FIELD(matchCount))
};

}  // namespace KDR::DataModels::BaseModels
