// The server's login security rules: codes, their lifetime and comparison, the attempt limiter
// with its bound, the account throttle, the verdict on a submitted code, the address key and the
// account name forms.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "session/AccountLoginThrottle.h"
#include "session/AccountNames.h"
#include "session/LoginGuardRules.h"
#include "session/OtpAttemptLimiter.h"
#include "session/OtpSecurityRules.h"

namespace login_security_rules_test {

using platform::DateTime;

// A fixed start instant. The rules under test take the current time as an argument, so a test
// moves time with AddSeconds and never waits for a real clock.
DateTime T0() { return DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc); }

// The codes are random, so this test samples. With 2000 even draws the chance that one of nine
// leading digits never appears is far too small to make the test flaky.
TEST(OtpCodes, AreSixDigitsWithoutALeadingZeroAndCoverTheRange) {
  std::set<char> firstDigits;
  for (int i = 0; i < 2000; ++i) {
    const std::string code = OtpSecurityRules::GenerateOtp();
    ASSERT_EQ(code.size(), 6u) << code;
    ASSERT_NE(code.front(), '0');
    // std::stoi stops at the first character that is not a digit, so "12a456" would give 12 and
    // fail the lower bound. With the size check above, a value of at least 100000 proves that all
    // six characters are digits.
    const int value = std::stoi(code);
    ASSERT_GE(value, 100000);
    ASSERT_LE(value, 999999);
    firstDigits.insert(code.front());
  }
  EXPECT_EQ(firstDigits.size(), 9u) << "every leading digit 1..9 turns up";
}

// The range is half open: NextInt(-3, 4) may return -3 to 3 and never 4.
TEST(OtpCodes, NextIntStaysInItsRangeAndRefusesAnEmptyOne) {
  for (int i = 0; i < 500; ++i) {
    const int32_t v = OtpSecurityRules::NextInt(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
  }
  // A range one value wide leaves a single possible result, which also checks the lowest int32_t
  // as a bound.
  EXPECT_EQ(OtpSecurityRules::NextInt(INT32_MIN, INT32_MIN + 1), INT32_MIN);
  EXPECT_THROW(OtpSecurityRules::NextInt(5, 5), std::out_of_range);
  try {
    // Reversed bounds are refused like equal ones, and the message has to name the argument at
    // fault.
    OtpSecurityRules::NextInt(7, 2);
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("maxExclusive"), std::string::npos);
  }
}

// The first argument is the issue time, the second the current time. Exactly 600 s is still valid
// and 600.5 s is not. An age of -1 means the code was issued after "now", which counts as expired,
// so a clock set back cannot lengthen a code's life.
TEST(OtpCodes, ExpireAfterTheirLifetimeOrWhenIssuedInTheFuture) {
  struct Case {
    double ageSeconds;
    bool expired;
  };
  for (const Case& c : {Case{0, false}, Case{600, false}, Case{600.5, true}, Case{-1, true}})
    EXPECT_EQ(OtpSecurityRules::IsExpired(T0(), T0().AddSeconds(c.ageSeconds)), c.expired) << c.ageSeconds;
  // A default DateTime, as in a record whose issue time was never set, is expired too.
  EXPECT_TRUE(OtpSecurityRules::IsExpired(DateTime(), T0()));
}

// Equal means the same length and the same characters: a 31-character prefix fails, and so does a
// difference in the last place only. Two empty texts are unequal although they are identical, so a
// missing hash never matches another missing one.
TEST(OtpCodes, HashEqualsComparesWholeTextsAndRefusesEmptyOnes) {
  const std::string hash(32, 'a');
  EXPECT_TRUE(OtpSecurityRules::HashEquals(hash, hash));
  EXPECT_FALSE(OtpSecurityRules::HashEquals(hash, hash.substr(0, 31)));
  EXPECT_FALSE(OtpSecurityRules::HashEquals(hash, std::string(31, 'a') + "b"));
  EXPECT_FALSE(OtpSecurityRules::HashEquals("", ""));
  EXPECT_FALSE(OtpSecurityRules::HashEquals(hash, ""));
}

// The address is trimmed and loses its "::ffff:" prefix in either letter case before it enters the
// key, so one client written in two ways shares one count. The account keys carry no address and
// are therefore counted apart from the pair keys in the same limiter.
TEST(OtpCodes, KeysSeparateEmailFromPhoneAndUseTheNormalisedAddress) {
  EXPECT_EQ(OtpSecurityRules::PhoneKey("ann_s1", " ::FFFF:10.0.0.7 "), "phone:ann_s1|10.0.0.7");
  EXPECT_EQ(OtpSecurityRules::EmailKey("ann_s1", ""), "email:ann_s1|unknown");
  EXPECT_EQ(OtpSecurityRules::PhoneAccountKey("ann_s1"), "phone:ann_s1");
  EXPECT_EQ(OtpSecurityRules::EmailAccountKey("ann_s1"), "email:ann_s1");
}

// Drives Evaluate with both keys of one account, the account-wide one and the one for account and
// address. GoogleTest builds a new fixture for each test, so the failures in the limiter add up
// within a test but never reach the next.
class OtpVerdict : public ::testing::Test {
 protected:
  OtpCheckResult Submit(bool right, DateTime now, const std::string& address = "10.0.0.1",
                        DateTime issued = DateTime()) {
    // A default DateTime stands for "issued at the moment of submission", so a code cannot expire
    // unless the test passes an issue time.
    const DateTime issuedAt = issued == DateTime() ? now : issued;
    return OtpSecurityRules::Evaluate(limiter, OtpSecurityRules::PhoneAccountKey("ann"),
                                      OtpSecurityRules::PhoneKey("ann", address), right ? "hash" : "wrong", issuedAt,
                                      "hash", now);
  }
  OtpAttemptLimiter limiter;
};

TEST_F(OtpVerdict, FiveWrongCodesLockThePairForFifteenMinutes) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Submit(false, T0().AddSeconds(i)), OtpCheckResult::Invalid) << i;
  // The lock runs from the fifth failure, at T0+4, and not from the first. It therefore holds at
  // T0+903 and is over at T0+904. The right codes submitted in between do not prolong it.
  EXPECT_EQ(Submit(false, T0().AddSeconds(4)), OtpCheckResult::LockedNow);
  EXPECT_EQ(Submit(true, T0().AddSeconds(5)), OtpCheckResult::Locked) << "even the right code";
  EXPECT_EQ(Submit(true, T0().AddSeconds(4 + 899)), OtpCheckResult::Locked);
  EXPECT_EQ(Submit(true, T0().AddSeconds(4 + 900)), OtpCheckResult::Ok);
  EXPECT_EQ(Submit(false, T0().AddSeconds(5), "10.0.0.2"), OtpCheckResult::Invalid) << "another address counts apart";
}

// The four failures at T0 no longer count at T0+901, so the wrong code there is number one of a
// new window. Three more at T0+902 make four, and the one at T0+903 is the fifth and locks.
TEST_F(OtpVerdict, AWrongCodeAfterTheWindowStartsCountingAgain) {
  for (int i = 0; i < 4; ++i) Submit(false, T0());
  EXPECT_EQ(Submit(false, T0().AddSeconds(901)), OtpCheckResult::Invalid);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Submit(false, T0().AddSeconds(902)), OtpCheckResult::Invalid);
  EXPECT_EQ(Submit(false, T0().AddSeconds(903)), OtpCheckResult::LockedNow);
}

TEST_F(OtpVerdict, FiftyWrongCodesOverManyAddressesLockTheAccount) {
  OtpCheckResult last = OtpCheckResult::Ok;
  // i / 4 gives each address at most four wrong codes, one below the pair limit, so no pair locks
  // and only the account's count can reach its limit. The fiftieth failure falls at T0+49.
  for (int i = 0; i < 50; ++i) last = Submit(false, T0().AddSeconds(i), "10.1.0." + std::to_string(i / 4));
  EXPECT_EQ(last, OtpCheckResult::AccountLockedNow);
  // This address has never failed, so the refusal can only come from the account key. That lock
  // lasts 3600 s from the fiftieth failure and is open again at T0+3649.
  EXPECT_EQ(Submit(true, T0().AddSeconds(60), "10.9.9.9"), OtpCheckResult::Locked);
  EXPECT_EQ(Submit(true, T0().AddSeconds(49 + 3600), "10.9.9.9"), OtpCheckResult::Ok);
}

// The right code is 601 s old and is refused as expired. It must not clear the count as a success
// would: the wrong code at T0+602 is still inside the 900 s window and has to be the fifth.
TEST_F(OtpVerdict, AnOldRightCodeExpiresAndKeepsTheFailures) {
  for (int i = 0; i < 4; ++i) Submit(false, T0());
  EXPECT_EQ(Submit(true, T0().AddSeconds(601), "10.0.0.1", T0()), OtpCheckResult::Expired);
  EXPECT_EQ(Submit(false, T0().AddSeconds(602)), OtpCheckResult::LockedNow) << "the four failures are still there";
}

// LockedNow and AccountLockedNow come from the submission that sets a lock, Locked from those that
// meet one already set. A value outside the enumerators keeps the pending code.
TEST(OtpVerdicts, OnlyExpiryAndNewLocksDiscardThePendingCode) {
  EXPECT_TRUE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::Expired));
  EXPECT_TRUE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::LockedNow));
  EXPECT_TRUE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::AccountLockedNow));
  EXPECT_FALSE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::Ok));
  EXPECT_FALSE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::Invalid));
  EXPECT_FALSE(OtpSecurityRules::ShouldDiscardPending(OtpCheckResult::Locked));
  EXPECT_FALSE(OtpSecurityRules::ShouldDiscardPending(static_cast<OtpCheckResult>(42)));
}

TEST(AttemptLimiter, ResetForgetsAKeyAndPurgeKeepsWhatStillLimits) {
  OtpAttemptLimiter limiter;
  limiter.RegisterFailure("stale", T0());
  for (int i = 0; i < 5; ++i) limiter.RegisterFailure("locked", T0().AddSeconds(500));
  limiter.RegisterFailure("fresh", T0().AddSeconds(850));
  // At T0+901 the window of "stale", opened at T0, has closed. "locked" was locked at T0+500 and
  // holds until T0+1400, and "fresh" has a window open since T0+850.
  limiter.Purge(T0().AddSeconds(901));
  EXPECT_EQ(limiter.Count(), 2u) << "the locked key and the one whose window is open stay";
  EXPECT_TRUE(limiter.IsLocked("locked", T0().AddSeconds(901)));
  limiter.Reset("fresh");
  EXPECT_EQ(limiter.Count(), 1u);
}

// Each spray key has a single failure and is not locked, so one of those gives way when a place is
// needed. The table ends with the locked key and seven others.
TEST(AttemptLimiter, StaysWithinItsCapacityAndEvictsUnlockedKeysFirst) {
  OtpAttemptLimiter limiter(8);
  for (int i = 0; i < 5; ++i) limiter.RegisterFailure("attacker", T0());
  ASSERT_TRUE(limiter.IsLocked("attacker", T0()));
  // Spraying fresh keys within one minute: no prune is due, the table stays at its bound.
  for (int i = 0; i < 1000; ++i) limiter.RegisterFailure("spray" + std::to_string(i), T0().AddSeconds(i % 30));
  EXPECT_EQ(limiter.Count(), 8u);
  EXPECT_TRUE(limiter.IsLocked("attacker", T0().AddSeconds(30))) << "the lock survives the spray";
}

TEST(AttemptLimiter, AnAlreadyLockedKeyIsNotCountedAgain) {
  OtpAttemptLimiter limiter;
  for (int i = 0; i < 5; ++i) limiter.RegisterFailure("k", T0(), 5, 900, 60);
  // A failure during the lock returns true but does not restart the 60 s; otherwise the key would
  // still be locked at T0+61. There the old five are dropped as well, although their 900 s window
  // is still open, or this failure would lock again at once.
  EXPECT_TRUE(limiter.RegisterFailure("k", T0().AddSeconds(59), 5, 900, 60));
  EXPECT_FALSE(limiter.RegisterFailure("k", T0().AddSeconds(61), 5, 900, 60)) << "counts afresh after the lock";
}

// ---- the account throttle

TEST(AccountThrottle, WaitsGrowFromOneSecondAfterTenFailuresUpToFifteenMinutes) {
  AccountLoginThrottle throttle;
  const AccountLoginThrottle::Limits limits;
  DateTime now = T0();
  // The first ten attempts are free: the wait is read before each failure is added, so it is 0
  // with zero to nine failures on record.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(throttle.WaitSeconds("ann", now, limits), 0) << i;
    throttle.RegisterFailure("ann", now, limits);
  }
  struct Step {
    int failures;
    // Twenty failures would give 2^10 = 1024 s and are cut to 900. Fifty would give 2^40, more
    // than a 32-bit integer holds, so the cap has to work for large counts too.
    double wait;
  };
  // After n failures (n >= 10) the next attempt waits 2^(n-10) s from the last one, capped at 900 s.
  for (const Step step : {Step{10, 1}, Step{11, 2}, Step{12, 4}, Step{19, 512}, Step{20, 900}, Step{50, 900}}) {
    while (throttle.Failures("ann") < step.failures) throttle.RegisterFailure("ann", now, limits);
    EXPECT_DOUBLE_EQ(throttle.WaitSeconds("ann", now, limits), step.wait) << step.failures;
    // The wait returned is what is left, not the full step: with 11 failures it is 2 s at first
    // and 1 s one second later.
    EXPECT_DOUBLE_EQ(throttle.WaitSeconds("ann", now.AddSeconds(step.wait / 2), limits), step.wait / 2);
    EXPECT_EQ(throttle.WaitSeconds("ann", now.AddSeconds(step.wait), limits), 0);
  }
  EXPECT_EQ(throttle.WaitSeconds("bob", now, limits), 0) << "per account";
  EXPECT_EQ(throttle.WaitSeconds("ann", now.AddSeconds(24 * 3600 + 1), limits), 0) << "forgotten after a day";
  // No wait is longer than 900 s, so a wait of 0 after a day does not yet show that the count is
  // gone. The next failure being number one does.
  throttle.RegisterFailure("ann", now.AddSeconds(24 * 3600 + 1), limits);
  EXPECT_EQ(throttle.Failures("ann"), 1) << "and counted afresh";
}

// A successful TryBegin holds a place until End reports the outcome, so parallel attempts cannot
// slip past the limit together. A refused TryBegin holds nothing and needs no End.
TEST(AccountThrottle, AttemptsUnderWayCountAndARightPasswordForgets) {
  AccountLoginThrottle throttle;
  const AccountLoginThrottle::Limits limits;
  using Outcome = AccountLoginThrottle::Outcome;
  for (int i = 0; i < 9; ++i) throttle.RegisterFailure("ann", T0(), limits);
  ASSERT_TRUE(throttle.TryBegin("ann", T0(), limits));
  EXPECT_FALSE(throttle.TryBegin("ann", T0(), limits)) << "nine failures and one under way: the tenth waits";
  throttle.End("ann", T0(), Outcome::Abandoned, limits);
  EXPECT_EQ(throttle.Failures("ann"), 9) << "an unchecked attempt counts nothing";
  ASSERT_TRUE(throttle.TryBegin("ann", T0(), limits));
  // This makes ten failures, so the next attempt must wait 1 s: refused at T0, admitted at T0+1.
  throttle.End("ann", T0(), Outcome::Failed, limits);
  EXPECT_FALSE(throttle.TryBegin("ann", T0(), limits));
  ASSERT_TRUE(throttle.TryBegin("ann", T0().AddSeconds(1), limits));
  throttle.End("ann", T0().AddSeconds(1), Outcome::Right, limits);
  EXPECT_EQ(throttle.Failures("ann"), 0);
  EXPECT_EQ(throttle.Count(), 0u) << "nothing kept for a name without failures";
}

// Unlike a lock in the limiter, a long wait does not protect an entry here: "ann" with 20 failures
// is pushed out by names with one. "spray99" is still present after the return of "ann" needed a
// place as well.
TEST(AccountThrottle, StaysWithinItsCapacityAndKeepsWhatWasCountedLast) {
  AccountLoginThrottle throttle(4);
  const AccountLoginThrottle::Limits limits;
  for (int i = 0; i < 20; ++i) throttle.RegisterFailure("ann", T0(), limits);
  for (int i = 0; i < 100; ++i) throttle.RegisterFailure("spray" + std::to_string(i), T0(), limits);
  EXPECT_EQ(throttle.Count(), 4u);
  throttle.RegisterFailure("ann", T0(), limits);
  EXPECT_EQ(throttle.Failures("ann"), 1) << "an evicted name starts again";
  EXPECT_EQ(throttle.Failures("spray99"), 1);
}

// What a journal needs: a snapshot restores the table as it was, and every change is told.
TEST(LoginLocks, SnapshotsRestoreTheLimiterAndTheThrottle) {
  OtpAttemptLimiter limiter;
  AccountLoginThrottle throttle;
  const AccountLoginThrottle::Limits limits;
  for (int i = 0; i < 5; ++i) limiter.RegisterFailure("login:ann_10.0.0.1", T0());
  limiter.RegisterFailure("login-address:10.0.0.1", T0(), 50, 3600, 3600);
  for (int i = 0; i < 12; ++i) throttle.RegisterFailure("ann", T0(), limits);
  OtpAttemptLimiter limiterAgain;
  AccountLoginThrottle throttleAgain;
  // Restore takes one saved entry at a time. Times are kept as they were, so the lock still ends
  // 900 s after T0 and does not start anew, and a key below its limit keeps its count.
  for (const auto& saved : limiter.Snapshot()) limiterAgain.Restore(saved);
  for (const auto& saved : throttle.Snapshot()) throttleAgain.Restore(saved);
  EXPECT_TRUE(limiterAgain.IsLocked("login:ann_10.0.0.1", T0().AddSeconds(899)));
  EXPECT_FALSE(limiterAgain.IsLocked("login:ann_10.0.0.1", T0().AddSeconds(900)));
  EXPECT_EQ(limiterAgain.FailuresInWindow("login-address:10.0.0.1", T0()), 1);
  EXPECT_DOUBLE_EQ(throttleAgain.WaitSeconds("ann", T0(), limits), throttle.WaitSeconds("ann", T0(), limits));
}

// The "::ffff:" prefix goes only when an IPv4 address follows, so "::ffff:abcd" stays whole. Blank
// input becomes "unknown", so such clients share one key, and longer text is cut to 45 characters,
// which bounds the key's size.
TEST(RemoteAddresses, AreNormalisedIntoKeys) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"  ::ffff:10.0.0.7 ", "10.0.0.7"}, Case{"::FfFf:10.0.0.7", "10.0.0.7"},
                        Case{"::ffff:abcd", "::ffff:abcd"}, Case{"   ", "unknown"}, Case{"", "unknown"},
                        Case{"2001:db8::1", "2001:db8::1"}, Case{std::string(60, '1'), std::string(45, '1')}})
    EXPECT_EQ(LoginGuardRules::NormalizeRemoteAddress(c.in), c.out) << "'" << c.in << "'";
  EXPECT_EQ(LoginGuardRules::LockKey("ann_s1", "10.0.0.7"), "ann_s1_10.0.0.7");
}

// Both ends are checked: 128 characters pass, 129 and none do not. A single character is enough
// for an account field.
TEST(Credentials, AreAcceptedUpTo128Characters) {
  EXPECT_TRUE(LoginGuardRules::IsAcceptablePassword(std::string(128, 'x')));
  EXPECT_FALSE(LoginGuardRules::IsAcceptablePassword(std::string(129, 'x')));
  EXPECT_FALSE(LoginGuardRules::IsAcceptablePassword(""));
  EXPECT_TRUE(LoginGuardRules::IsAcceptableAccountField("a"));
}

TEST(AccountNameForms, FollowTheNameRule) {
  struct Case {
    std::string account;
    bool allowed;
  };
  // The limit of 16 characters applies to the name without its region suffix, so 16 letters plus
  // "_s3" pass. A leading underscore starts no suffix and counts as part of the name: with 16
  // letters it makes 17 and fails, with 15 it passes.
  for (const Case& c : {Case{std::string(17, 'a'), false}, Case{std::string(16, 'a') + "_s3", true},
                        Case{"_" + std::string(16, 'a'), false}, Case{"_" + std::string(15, 'a'), true},
                        Case{"ann-b_s1", false}, Case{"ann b", false}, Case{"", false}, Case{"Guest_1a2b3_s1", true}})
    EXPECT_EQ(AccountNames::IsAllowedAccountName(c.account), c.allowed) << c.account;
}

// The suffix is removed only if it matches the region given; another region or an empty one leaves
// the name as it is. AccountKey is the reverse step and joins the two with "_".
TEST(AccountNameForms, StripTheRegionSuffixOnlyWhenItIsThere) {
  EXPECT_EQ(AccountNames::StripRegionSuffix("anna_s3", "s3"), "anna");
  EXPECT_EQ(AccountNames::StripRegionSuffix("anna_s3", "s4"), "anna_s3");
  EXPECT_EQ(AccountNames::StripRegionSuffix("anna_s3", ""), "anna_s3");
  EXPECT_EQ(AccountNames::StripRegionSuffix("", "s3"), "");
  EXPECT_EQ(AccountNames::AccountKey("anna", "s3"), "anna_s3");
}

// A guest name is "Guest_" and five characters derived from the device id, so the same device gets
// the same name again. Further digits may follow, as in "12", but a lone "0" is refused, as are
// capitals and a part that is too short.
TEST(AccountNameForms, GuestAndPhoneNamesHaveTheirShapes) {
  const std::string guest = AccountNames::GuestUserName("device-1");
  EXPECT_EQ(guest.size(), 11u);
  EXPECT_EQ(guest.substr(0, 6), "Guest_");
  EXPECT_EQ(guest, AccountNames::GuestUserName("device-1"));
  EXPECT_TRUE(AccountNames::IsGuestUserName(guest));
  EXPECT_TRUE(AccountNames::IsGuestUserName(guest + "12"));
  EXPECT_FALSE(AccountNames::IsGuestUserName(guest + "0"));
  EXPECT_FALSE(AccountNames::IsGuestUserName("Guest_ABCDE"));
  EXPECT_FALSE(AccountNames::IsGuestUserName("Guest_1a2"));
  const std::string phone = AccountNames::BuildPhoneUsername("0912345678");
  EXPECT_EQ(phone.size(), 6u + 32u);
  // The search starts at 6 to skip the prefix; the 32 characters after it must be lower-case
  // hexadecimal.
  EXPECT_EQ(phone.find_first_not_of("0123456789abcdef", 6), std::string::npos);
}

}  // namespace login_security_rules_test
