/*
 * Holds leaderboard data as plain records: a flat row for one score, and a table of shared
 * character or clan briefs with the flags and time of its cached state. Both records list their
 * members a second time in GAME_RECORD, so a new member has to be added in both places.
 */
#pragma once
// The stored form of one leaderboard score, and one cached leaderboard table.
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// One stored leaderboard score.
struct LeaderboardEntry {
  platform::Str id = nullptr;
  platform::Str username = nullptr;
  int32_t scoreType = 0;
  int32_t score = 0;
  int32_t seasonId = 0;
  int32_t gameEvent = 0;

  GAME_RECORD(LeaderboardEntry, void, GAME_FIELD(id), GAME_FIELD(username), GAME_FIELD(scoreType), GAME_FIELD(score),
              GAME_FIELD(seasonId), GAME_FIELD(gameEvent))
};

// One cached leaderboard: its players or its clans.
struct LeaderboardTable {
  int32_t gameEventConfigId = 0;
  platform::List<std::shared_ptr<CharacterBrief>> players;
  platform::List<std::shared_ptr<ClanDataBrief>> clans;
  bool isClanLeaderboard = false;
  // Starts at the lowest time, so a table that was never stamped compares as older than a stamped
  // one.
  platform::DateTime lastUpdate = platform::DateTime::MinValue();
  bool isDirty = false;

  GAME_RECORD(LeaderboardTable, void, GAME_FIELD(gameEventConfigId), GAME_FIELD(players), GAME_FIELD(clans),
              GAME_FIELD(isClanLeaderboard), GAME_FIELD(lastUpdate), GAME_FIELD(isDirty))

  LeaderboardTable() = default;
  // Leaves lastUpdate at its minimum and isDirty false.
  LeaderboardTable(int32_t configId, bool isClan) : gameEventConfigId(configId), isClanLeaderboard(isClan) {}
};

}  // namespace KDR::DataModels::BaseModels
