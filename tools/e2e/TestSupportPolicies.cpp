/*
 * Holds the policy rules that need more than a one-line body; they keep no state between calls.
 */
#include "tools/e2e/TestSupportPolicies.h"

#include "core/utils/Culture.h"

namespace Corvane::Testing {

bool AdminAbuseGuards::IsValidTitleId(int32_t titleId, int32_t currentSeasonId) {
  // Season 3 allows titles 0 to 4, season 1 only 0. The 64-bit product can't overflow for large
  // seasons.
  return titleId >= 0 && currentSeasonId >= 1 && int64_t{titleId} <= 2 * int64_t{currentSeasonId} - 2;
}

bool AdminAbuseGuards::TryNormalizeBroadcast(std::string_view text, std::string& normalized) {
  normalized.clear();
  const std::string_view trimmed = KDR::Culture::Trim(text);
  if (trimmed.empty()) return false;
  // Characters as the tester typed them: UTF-8 sequences count once.
  std::size_t characters = 0;
  // Continuation bytes add nothing; a four-byte sequence adds two, so 100 emoji of that size fill
  // the limit.
  for (unsigned char c : trimmed) characters += (c & 0xC0) != 0x80 ? ((c >= 0xF0) ? 2 : 1) : 0;
  if (characters > MaxBroadcastNotificationLength) return false;
  normalized = std::string(trimmed);
  return true;
}

platform::TimeSpan StaleEventSettlementPolicy::GraceFor(int32_t gameEventState) {
  return gameEventState == StateNone || gameEventState == StateCountingDown ? NeverStartedEventGrace()
                                                                            : RunningEventGrace();
}

}  // namespace Corvane::Testing
