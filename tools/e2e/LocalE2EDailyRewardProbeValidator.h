#pragma once
// The daily-reward probe of an end-to-end run: the arranged fixture (item 30, box 150, one
// deterministic 100 Gold pack), and what the server settled for an accepted and a refused claim.
#include <cstdint>

namespace Corvane::Testing {

class LocalE2EDailyRewardProbeValidator {
 public:
  static constexpr int32_t kFixtureItemId = 30;
  static constexpr int32_t kFixtureBoxId = 150;
  static constexpr int32_t kFixtureGold = 100;

  // Each throws InvalidOperationError with the first rule that fails.
  static void ValidateFixture(int32_t itemId, int32_t boxId, int32_t randomPackCount, float chance, int32_t itemClass,
                              int32_t currencyId, int32_t minimumAmount, int32_t maximumAmount);
  static void ValidateDailyRewardItem(bool isDailyReward, bool containsFixtureBox);
  static void ValidateSettlement(int32_t expectedItemId, int32_t actualItemId, int32_t remaining, bool rewarded,
                                 int32_t goldBefore, int32_t goldAfter);
  static void ValidateRejectedRequest(int32_t expectedItemId, int32_t actualItemId, int32_t remaining, bool ready,
                                      int32_t goldBefore, int32_t goldAfter);
};

}  // namespace Corvane::Testing
