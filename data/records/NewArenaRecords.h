/*
 * Holds an arena's resumable state and a three-level result tree in which a match lists teams and
 * a team lists players, linked by shared pointers. Times are stored as text and exchanged as
 * date-times through the accessors, with empty text standing for a time not set. The GAME_MODEL
 * lists repeat the fields by name, so a changed field has to be changed in both places.
 */
#pragma once
// The saved runtime state of a configuration-driven arena and the history of its finished
// matches.
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// Closing is the zero value and the default in both records that hold a phase, so a fresh record
// reads as Closing, not Init.
GAME_ENUM(ArenaPhase, int32_t, Closing = 0, Init = 1, Matchmaking = 2, Battle = 3, End = 4)

struct NewArenaSaveData : BaseModel {
  platform::Str id = "";
  int32_t arenaId = -1;
  ArenaPhase currentPhase = ArenaPhase::Closing;
  // While this is empty, a check such as now < ArenaEndUtc() holds, so an arena without an end
  // does not look expired.
  platform::Str arenaEndUtc = "";
  float phaseTimer = 0;
  double startBattleTime = 0;
  double inBattleDuration = 0;
  platform::Str savedUtcTime = "";
  float savedRealTime = 0;
  double savedNetworkTime = 0;
  // Starts true although currentPhase starts at Closing; neither default follows from the other.
  bool isOpen = true;
  platform::List<bool> spawnIsSpawned;

  GAME_MODEL(NewArenaSaveData, BaseModel, GAME_FIELD(id), GAME_FIELD(arenaId), GAME_FIELD(currentPhase),
             GAME_FIELD(arenaEndUtc), GAME_FIELD(phaseTimer), GAME_FIELD(startBattleTime), GAME_FIELD(inBattleDuration),
             GAME_FIELD(savedUtcTime), GAME_FIELD(savedRealTime), GAME_FIELD(savedNetworkTime), GAME_FIELD(isOpen),
             GAME_FIELD(spawnIsSpawned))

  // The largest date-time when no end is set.
  platform::DateTime ArenaEndUtc() const;
  // The getter parses the text written here, so any precision the text form drops is gone on the
  // next read.
  void SetArenaEndUtc(platform::DateTime dateTime);
  // Compact JSON with vectors as {"x", "y"} objects.
  std::string ToJson() const override;
};

struct MatchPlayerData : BaseModel {
  platform::Str username = "";
  int32_t finalScore = 0;
  int32_t killPlayerCount = 0;
  int32_t killMobCount = 0;
  int32_t revivesUsed = 0;
  bool wasOnlineAtEnd = false;

  GAME_MODEL(MatchPlayerData, BaseModel, GAME_FIELD(username), GAME_FIELD(finalScore), GAME_FIELD(killPlayerCount),
             GAME_FIELD(killMobCount), GAME_FIELD(revivesUsed), GAME_FIELD(wasOnlineAtEnd))
};

struct MatchTeamData : BaseModel {
  platform::Str teamId = "";
  int32_t teamIndex = -1;
  int32_t finalScore = 0;
  bool isWinner = false;
  // Entries are shared pointers: a change made through one holder shows in the others, and an
  // entry can be null.
  platform::List<std::shared_ptr<MatchPlayerData>> players;
  // The three totals are stored, not summed from `players` here, so code that changes the list has
  // to update them too.
  int32_t totalKills = 0;
  int32_t totalPlayerKills = 0;
  int32_t totalMobKills = 0;

  GAME_MODEL(MatchTeamData, BaseModel, GAME_FIELD(teamId), GAME_FIELD(teamIndex), GAME_FIELD(finalScore),
             GAME_FIELD(isWinner), GAME_FIELD(players), GAME_FIELD(totalKills), GAME_FIELD(totalPlayerKills),
             GAME_FIELD(totalMobKills))
};

struct NewArenaMatchHistory : BaseModel {
  platform::Str matchId = "";
  int32_t arenaId = -1;
  platform::Str arenaName = "";
  platform::Str startTimeUtc = "";
  platform::Str endTimeUtc = "";
  float matchDuration = 0;
  ArenaPhase matchPhase = ArenaPhase::Closing;
  platform::List<std::shared_ptr<MatchTeamData>> teams;
  int32_t totalPlayers = 0;
  int32_t totalTeams = 0;
  platform::List<platform::Str> winnerTeamIds;
  platform::List<platform::Str> loserTeamIds;
  // Stored apart from winnerTeamIds and each team's isWinner, so the three have to be set
  // together.
  bool hasWinner = false;
  int32_t totalKills = 0;
  int32_t totalPlayerKills = 0;
  int32_t totalMobKills = 0;
  int32_t highestScore = 0;
  platform::Str highestScoreTeamId = "";

  GAME_MODEL(NewArenaMatchHistory, BaseModel, GAME_FIELD(matchId), GAME_FIELD(arenaId), GAME_FIELD(arenaName),
             GAME_FIELD(startTimeUtc), GAME_FIELD(endTimeUtc), GAME_FIELD(matchDuration), GAME_FIELD(matchPhase),
             GAME_FIELD(teams), GAME_FIELD(totalPlayers), GAME_FIELD(totalTeams), GAME_FIELD(winnerTeamIds),
             GAME_FIELD(loserTeamIds), GAME_FIELD(hasWinner), GAME_FIELD(totalKills), GAME_FIELD(totalPlayerKills),
             GAME_FIELD(totalMobKills), GAME_FIELD(highestScore), GAME_FIELD(highestScoreTeamId))

  // The smallest date-time when the text is empty.
  platform::DateTime StartTimeUtc() const;
  // An unset end falls back to the smallest date-time, unlike ArenaEndUtc(), so subtracting a real
  // start from it gives a negative span.
  platform::DateTime EndTimeUtc() const;
  void SetStartTimeUtc(platform::DateTime dateTime);
  void SetEndTimeUtc(platform::DateTime dateTime);
};

}  // namespace KDR::DataModels::BaseModels
