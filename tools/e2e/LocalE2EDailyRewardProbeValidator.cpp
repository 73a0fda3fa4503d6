/*
 * Checks a daily-reward probe at its separate stages: the static fixture data, the item that
 * offers the box, and the state after a claim that was settled or refused. The methods keep no
 * state; the caller passes in the values it read before and after the request, and a mismatch
 * throws InvalidOperationError.
 */
#include "tools/e2e/LocalE2EDailyRewardProbeValidator.h"

#include "core/utils/Numeric.h"
#include "tools/e2e/TestingErrors.h"

namespace Corvane::Testing {
namespace {

constexpr int32_t kCurrencyItemClass = 4;
constexpr int32_t kGoldCurrencyId = 1;

}  // namespace

void LocalE2EDailyRewardProbeValidator::ValidateFixture(int32_t itemId, int32_t boxId, int32_t randomPackCount,
                                                        float chance, int32_t itemClass, int32_t currencyId,
                                                        int32_t minimumAmount, int32_t maximumAmount) {
  if (itemId != kFixtureItemId || boxId != kFixtureBoxId)
    throw InvalidOperationError("The Local E2E daily-reward fixture no longer matches its approved static-data IDs.");
  // A single pack at a chance of exactly 100 with equal minimum and maximum leaves no room for
  // luck, which is what lets ValidateSettlement demand an exact gain.
  if (randomPackCount != 1 || chance != 100.0f || itemClass != kCurrencyItemClass || currencyId != kGoldCurrencyId ||
      minimumAmount != kFixtureGold || maximumAmount != kFixtureGold)
    throw InvalidOperationError("The Local E2E daily-reward fixture must contain one deterministic 100 Gold reward.");
}

void LocalE2EDailyRewardProbeValidator::ValidateDailyRewardItem(bool isDailyReward, bool containsFixtureBox) {
  if (!isDailyReward || !containsFixtureBox)
    throw InvalidOperationError("The Local E2E daily-reward item no longer exposes the approved fixture box.");
}

void LocalE2EDailyRewardProbeValidator::ValidateSettlement(int32_t expectedItemId, int32_t actualItemId,
                                                           int32_t remaining, bool rewarded, int32_t goldBefore,
                                                           int32_t goldAfter) {
  // The entry is compared first, because the remaining count and the balance prove nothing about
  // the fixture if another entry was settled.
  if (actualItemId != expectedItemId)
    throw InvalidOperationError("The Server settled a different daily-reward entry than the arranged fixture.");
  if (remaining != 0 || !rewarded)
    throw InvalidOperationError("The arranged daily reward was not settled to Rewarded with zero remaining claims.");
  // Plain int32_t subtraction that overflows is undefined, hence the helper. The gain must match
  // exactly, so a reward paid twice fails as well.
  if (KDR::Numeric::WrapSub(goldAfter, goldBefore) != kFixtureGold)
    throw InvalidOperationError("The daily-reward Gold balance did not change by the deterministic fixture amount.");
}

// The counterpart of ValidateSettlement: after a refusal the one claim must still be there and
// ready (remaining 1, where a settlement leaves 0), and the balance must be unchanged.
void LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(int32_t expectedItemId, int32_t actualItemId,
                                                                int32_t remaining, bool ready, int32_t goldBefore,
                                                                int32_t goldAfter) {
  if (actualItemId != expectedItemId)
    throw InvalidOperationError("The rejected request changed the arranged daily-reward entry.");
  if (remaining != 1 || !ready)
    throw InvalidOperationError("The rejected request changed daily-reward state or remaining claims.");
  if (goldAfter != goldBefore) throw InvalidOperationError("The rejected request changed the Gold balance.");
}

}  // namespace Corvane::Testing
