#pragma once
// The records of one final war: its participants and its state. The state is held with the final
// war's game-event record (stored with it, never sent to clients).
#include <cstdint>
#include <memory>

#include "data/records/MemberRole.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

struct FinalWarParticipant {
  platform::Str userName = "";
  platform::Str clan = "";
  platform::Str origin = "";
  KDR::DataModels::BaseModels::MemberRole role = KDR::DataModels::BaseModels::MemberRole::Member;
  bool departed = false;
  bool returning = false;
  bool forfeited = false;
  bool eligible = false;
  bool rejected = false;

  GAME_RECORD(FinalWarParticipant, void, GAME_FIELD(userName), GAME_FIELD(clan), GAME_FIELD(origin), GAME_FIELD(role),
              GAME_FIELD(departed), GAME_FIELD(returning), GAME_FIELD(forfeited), GAME_FIELD(eligible),
              GAME_FIELD(rejected))
};

struct FinalWarState {
  int32_t season = 0;
  int32_t edition = 0;
  platform::Str owner = "";         // the clan holding the village
  platform::Str village = "";       // the village id
  platform::Str mainBuilding = "";  // its main building's id
  int64_t defenderLost = 0;         // Unix seconds; 0 while the defender holds
  int64_t reviveAt = 0;             // Unix seconds; 0 when unset
  bool initialized = false;
  bool siegeBuildingsHealed = false;
  bool buildingsCleared = false;
  bool settled = false;
  platform::Str winner = "";
  platform::List<std::shared_ptr<FinalWarParticipant>> participants;

  GAME_RECORD(FinalWarState, void, GAME_FIELD(season), GAME_FIELD(edition), GAME_FIELD(owner), GAME_FIELD(village),
              GAME_FIELD(mainBuilding), GAME_FIELD(defenderLost), GAME_FIELD(reviveAt), GAME_FIELD(initialized),
              GAME_FIELD(siegeBuildingsHealed), GAME_FIELD(buildingsCleared), GAME_FIELD(settled), GAME_FIELD(winner),
              GAME_FIELD(participants))
};
