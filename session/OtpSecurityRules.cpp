/*
 * Makes one-time codes and judges submitted ones against two limiter keys: one for the account
 * together with the address, one for the account alone. Evaluate looks at the locks first, then at
 * the match, then at the code's age. A wrong code counts against both keys, while a right one in
 * time clears only the pair. The caller passes the result to ShouldDiscardPending to learn whether
 * the pending code must go.
 */
#include "session/OtpSecurityRules.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "session/LoginGuardRules.h"
#include "session/OtpAttemptLimiter.h"

// Starting at 100000 gives six digits without padding, which leaves 900000 possible codes.
std::string OtpSecurityRules::GenerateOtp() { return std::to_string(NextInt(100000, 1000000)); }

int32_t OtpSecurityRules::NextInt(int32_t minInclusive, int32_t maxExclusive) {
  if (minInclusive >= maxExclusive) throw std::out_of_range("maxExclusive must be above minInclusive");
  // Widened to 64 bits because the distance between two int32 values can overflow int32.
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Values at or above the last whole multiple of the range would favour the low results.
  const uint32_t limit = (UINT32_MAX / range) * range;
  uint32_t value = 0;
  // For a range of 900000 the limit is 4772 * 900000 = 4294800000; a draw at or above it is thrown
  // away and repeated, about one in 25,000.
  do {
    unsigned char bytes[4];
    // RAND_bytes returns 1 on success. A failure throws, so no code is built from unfilled bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no secure random bytes");
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  } while (value >= limit);
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + value % range);
}

bool OtpSecurityRules::IsExpired(platform::DateTime issuedAt, platform::DateTime now) {
  if (issuedAt.ticks == platform::DateTime().ticks) return true;
  const double age = (now - issuedAt).TotalSeconds();
  // A code exactly 600 seconds old is still accepted.
  return age < 0 || age > OtpLifetimeSeconds;
}

bool OtpSecurityRules::HashEquals(std::string_view stored, std::string_view provided) {
  // Without this, two empty texts would compare as equal, so a missing stored hash would match a
  // missing input.
  if (stored.empty() || provided.empty()) return false;
  // The loop covers only the shorter length, so a difference in size is put into `diff` up front;
  // later steps only add bits.
  std::size_t diff = stored.size() ^ provided.size();
  const std::size_t shorter = stored.size() < provided.size() ? stored.size() : provided.size();
  for (std::size_t i = 0; i < shorter; ++i)
    diff |= static_cast<unsigned char>(stored[i]) ^ static_cast<unsigned char>(provided[i]);
  return diff == 0;
}

std::string OtpSecurityRules::EmailKey(std::string_view account, std::string_view connectionAddress) {
  // For the account "anna" this gives "email:anna|" and the normalized address, while
  // EmailAccountKey gives "email:anna", so the two are counted apart.
  return "email:" + std::string(account) + "|" + LoginGuardRules::NormalizeRemoteAddress(connectionAddress);
}

std::string OtpSecurityRules::PhoneKey(std::string_view account, std::string_view connectionAddress) {
  return "phone:" + std::string(account) + "|" + LoginGuardRules::NormalizeRemoteAddress(connectionAddress);
}

std::string OtpSecurityRules::EmailAccountKey(std::string_view account) { return "email:" + std::string(account); }

std::string OtpSecurityRules::PhoneAccountKey(std::string_view account) { return "phone:" + std::string(account); }

OtpCheckResult OtpSecurityRules::Evaluate(OtpAttemptLimiter& limiter, std::string_view accountKey,
                                          std::string_view pairKey, std::string_view storedHash,
                                          platform::DateTime issuedAt, std::string_view providedHash,
                                          platform::DateTime now) {
  return Evaluate(limiter, accountKey, pairKey, HashEquals(storedHash, providedHash), issuedAt, now);
}

OtpCheckResult OtpSecurityRules::Evaluate(OtpAttemptLimiter& limiter, std::string_view accountKey,
                                          std::string_view pairKey, bool codeMatches, platform::DateTime issuedAt,
                                          platform::DateTime now) {
  // During a lock even the right code is refused, and the try is not counted.
  if (limiter.IsLocked(pairKey, now) || limiter.IsLocked(accountKey, now)) return OtpCheckResult::Locked;
  if (codeMatches) {
    // A right code that came too late counts as no failure, but clears nothing either.
    if (IsExpired(issuedAt, now)) return OtpCheckResult::Expired;
    // The account's own count stays, so a success from one address does not wipe out failures from
    // others.
    limiter.Reset(pairKey);
    return OtpCheckResult::Ok;
  }
  // Both failures are registered before either result is tested, so a pair lock cannot skip the
  // account's count. Five wrong codes from each of ten addresses within an hour reach the account
  // limit of 50.
  const bool pairLocked = limiter.RegisterFailure(pairKey, now, MaxFailedAttempts, FailureWindowSeconds, LockSeconds);
  const bool accountLocked = limiter.RegisterFailure(accountKey, now, MaxAccountFailedAttemptsPerHour,
                                                     AccountFailureWindowSeconds, AccountLockSeconds);
  if (accountLocked) return OtpCheckResult::AccountLockedNow;
  if (pairLocked) return OtpCheckResult::LockedNow;
  return OtpCheckResult::Invalid;
}

bool OtpSecurityRules::ShouldDiscardPending(OtpCheckResult result) {
  // Invalid keeps the pending code, so a mistyped one can be entered again.
  return result == OtpCheckResult::Expired || result == OtpCheckResult::LockedNow ||
         result == OtpCheckResult::AccountLockedNow;
}
