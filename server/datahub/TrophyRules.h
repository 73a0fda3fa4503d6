#pragma once
// Who may take trophies from whom, how a trophy balance changes, and the clan quest thresholds by
// member count. Computed without overflow.
#include <cstdint>

class TrophyRules {
 public:
  // The killer holds at most 50 more than a victim that holds any.
  static bool CanStealPlayer(int32_t killerTrophy, int32_t victimTrophy);
  // The attacking clan holds at most 20 more than a defending clan that holds any.
  static bool CanStealClan(int32_t attackerTrophy, int32_t defenderTrophy);
  // The balance (at least 0) plus the change, kept within 0 and 2147483647.
  static int32_t Apply(int32_t balance, int32_t delta);
  static int32_t ClanQuestThreshold(int32_t questId, int32_t memberCount);
};
