/*
 * Places one entrant on the whole board by counting, then sorts and keeps only the head of it,
 * both with the same comparison so that rank and order agree.
 */
#include "arenas/leaderboard/LeaderboardRanking.h"

#include <algorithm>

namespace LeaderboardRanking {

bool RanksBefore(const Entry& a, const Entry& b) {
  if (a.second != b.second) return a.second > b.second;
  return a.first < b.first;
}

Standing Rank(std::vector<Entry> scores, int32_t topCount, std::string_view me) {
  Standing out;
  if (!me.empty()) {
    const auto mine = std::find_if(scores.begin(), scores.end(), [&](const Entry& e) { return e.first == me; });
    if (mine != scores.end()) {
      const Entry self = *mine;
      out.myScore = self.second;
      // With a on 30, b on 20 and c on 20, c has two entries ahead of it and gets rank 2; an entry
      // is never ahead of itself.
      out.myRank = static_cast<int32_t>(
          std::count_if(scores.begin(), scores.end(), [&](const Entry& e) { return RanksBefore(e, self); }));
    }
  }
  if (topCount <= 0) return out;
  // Only the shown part of a large board is sorted.
  const std::size_t keep = std::min(scores.size(), static_cast<std::size_t>(topCount));
  std::partial_sort(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(keep), scores.end(), RanksBefore);
  scores.resize(keep);
  out.top = std::move(scores);
  return out;
}

}  // namespace LeaderboardRanking
