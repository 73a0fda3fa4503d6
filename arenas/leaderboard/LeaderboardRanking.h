#pragma once
// The order of a leaderboard: score from high to low, equal scores by name (ordinal), the board cut
// at its configuration's top count, and where one entrant stands on the whole board.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LeaderboardRanking {

using Entry = std::pair<std::string, int32_t>;  // (name, score)

struct Standing {
  std::vector<Entry> top;  // best first, at most the top count
  int32_t myRank = -1;     // the entrant's place counted from 0 on the whole board; -1 when absent
  int32_t myScore = 0;     // 0 when absent
};

// Entry a ranks before entry b.
bool RanksBefore(const Entry& a, const Entry& b);
// Only the top `topCount` entries are ordered (none for a count of 0 or less); the entrant's rank
// counts every entry that ranks before it. An empty `me` looks nobody up.
Standing Rank(std::vector<Entry> scores, int32_t topCount, std::string_view me);

}  // namespace LeaderboardRanking
