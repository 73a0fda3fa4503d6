#pragma once
// The server's one-time-code rules: generating a code, its lifetime, comparing hashes in constant
// time, the limiter keys, and the verdict on one submitted code. They know nothing of accounts or
// connections: the caller passes the keys and times it computed.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "platform/records/DateTime.h"

class OtpAttemptLimiter;

GAME_ENUM(OtpCheckResult, int32_t, Ok = 0, Invalid = 1, Expired = 2, Locked = 3, LockedNow = 4, AccountLockedNow = 5)

class OtpSecurityRules {
 public:
  static constexpr int32_t MaxFailedAttempts = 5;
  static constexpr int32_t FailureWindowSeconds = 900;
  static constexpr int32_t LockSeconds = 900;
  static constexpr int32_t OtpLifetimeSeconds = 600;
  static constexpr int32_t MaxAccountFailedAttemptsPerHour = 50;
  static constexpr int32_t AccountFailureWindowSeconds = 3600;
  static constexpr int32_t AccountLockSeconds = 3600;

  // Six decimal digits, 100000 to 999999.
  static std::string GenerateOtp();
  // Uniform in [minInclusive, maxExclusive) from the system's secure generator; std::out_of_range
  // naming "maxExclusive" when the range is empty.
  static int32_t NextInt(int32_t minInclusive, int32_t maxExclusive);
  // A code issued at the default time, more than the lifetime ago, or in the future has expired.
  static bool IsExpired(platform::DateTime issuedAt, platform::DateTime now);
  // Equal texts, compared in time that does not depend on where they differ; false when either is
  // empty.
  static bool HashEquals(std::string_view stored, std::string_view provided);

  static std::string EmailKey(std::string_view account, std::string_view connectionAddress);
  static std::string PhoneKey(std::string_view account, std::string_view connectionAddress);
  static std::string EmailAccountKey(std::string_view account);
  static std::string PhoneAccountKey(std::string_view account);

  // The verdict on one submitted code whose hash is compared with the stored one.
  static OtpCheckResult Evaluate(OtpAttemptLimiter& limiter, std::string_view accountKey, std::string_view pairKey,
                                 std::string_view storedHash, platform::DateTime issuedAt,
                                 std::string_view providedHash, platform::DateTime now);
  // The same when the caller compared the code itself (a salted hash verified in constant time).
  static OtpCheckResult Evaluate(OtpAttemptLimiter& limiter, std::string_view accountKey, std::string_view pairKey,
                                 bool codeMatches, platform::DateTime issuedAt, platform::DateTime now);
  // After these results the pending code is thrown away and a new one must be asked for.
  static bool ShouldDiscardPending(OtpCheckResult result);
};
