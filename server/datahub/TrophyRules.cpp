/*
 * Trophy arithmetic on plain numbers, widened to 64 bits before adding, subtracting or multiplying
 * and brought back into the 32-bit range where a number is returned.
 */
#include "server/datahub/TrophyRules.h"

#include <algorithm>

#include "data/model/GameConst.h"

bool TrophyRules::CanStealPlayer(int32_t killerTrophy, int32_t victimTrophy) {
  // A killer already at 2147483647 is refused too, since Apply could not raise that balance.
  // Otherwise 120 against 70 passes and 121 does not.
  if (killerTrophy < 0 || killerTrophy > 2147483646 || victimTrophy < 1) return false;
  return int64_t{killerTrophy} - victimTrophy <= 50;
}

bool TrophyRules::CanStealClan(int32_t attackerTrophy, int32_t defenderTrophy) {
  return defenderTrophy >= 1 && int64_t{attackerTrophy} - defenderTrophy <= 20;
}

int32_t TrophyRules::Apply(int32_t balance, int32_t delta) {
  const int64_t result = int64_t{std::max(balance, 0)} + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(result, 0, INT32_MAX));
}

int32_t TrophyRules::ClanQuestThreshold(int32_t questId, int32_t memberCount) {
  const int64_t members = std::max(memberCount, 0);
  // Five per member, or 2.5 for the common and 3.75 for the rare quest, rounded up: three members
  // need 15, 8 and 12.
  int64_t threshold = 5 * members;
  if (questId == GameConst::CLAN_QUEST_POINT_COMMON)
    threshold = (5 * members + 1) / 2;
  else if (questId == GameConst::CLAN_QUEST_POINT_RARE)
    threshold = (15 * members + 3) / 4;
  return static_cast<int32_t>(std::min<int64_t>(threshold, INT32_MAX));
}
