#pragma once
// Small pure rules of the test-support library, one question each: admin command guards, the
// protection granted while a player watches an ad, market-order checks, and whether a game event
// that should have ended long ago is still settled.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace Corvane::Testing {

struct AdminAbuseGuards {
  static constexpr int MaxBroadcastNotificationLength = 200;
  static bool IsValidTitleId(int32_t titleId, int32_t currentSeasonId);
  // False (and no text) for an empty or blank text or one longer than 200 characters once trimmed.
  static bool TryNormalizeBroadcast(std::string_view text, std::string& normalized);
  static bool IntervalElapsed(double now, double last, double minInterval) { return now - last >= minInterval; }
};

struct WatchAdSessionPolicy {
  static constexpr double ProtectionWindowSeconds = 60.0;
  static constexpr double MinSecondsBetweenProtectionStarts = 120.0;
  static bool CanGrantProtection(bool alreadyProtected, double now, double lastProtectionStart) {
    return !alreadyProtected && now - lastProtectionStart >= MinSecondsBetweenProtectionStarts;
  }
};

struct MarketOrderValidation {
  static bool HasPositivePrice(int32_t price) { return price > 0; }
  static bool IsWithinInclusiveRange(int32_t price, int32_t minimum, int32_t maximum) {
    return minimum <= price && price <= maximum;
  }
  static bool CanSellerUpdate(bool isActive, bool isReady) { return isActive || isReady; }
  static bool IsMarketplaceAccountEligible(bool accountExists, bool isActive, bool isDeleted, bool isBanned) {
    return accountExists && isActive && !isDeleted && !isBanned;
  }
};

struct StaleEventSettlementPolicy {
  static constexpr int32_t StateNone = 0;
  static constexpr int32_t StateCountingDown = 1;
  static platform::TimeSpan RunningEventGrace() { return platform::TimeSpan::FromHours(72); }
  static platform::TimeSpan NeverStartedEventGrace() { return platform::TimeSpan::FromHours(6); }
  static platform::TimeSpan GraceFor(int32_t gameEventState);
  static bool ShouldSettle(platform::DateTime now, platform::DateTime effectiveEnd, int32_t gameEventState) {
    return now - effectiveEnd <= GraceFor(gameEventState);
  }
};

}  // namespace Corvane::Testing
