// The login limits across a restart: what the attempt limiter, the account throttle and the wallet
// PIN lockout counted is written to the journal and read back into fresh tables, whole or from a
// compacted snapshot; a torn or forged line changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/ScratchFolder.h"
#include "session/LoginLockJournal.h"

namespace login_lock_journal_test {

using platform::DateTime;

DateTime T0() { return DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local); }
DateTime T0Utc() { return DateTime(2024, 3, 5, 11, 0, 0, 0, platform::DateTimeKind::Utc); }

class JournalTest : public ::testing::Test {
 protected:
  std::string Path() const { return (folder.path() / std::string(LoginLockJournal::kFileName)).string(); }
  // What a server counts during one run: a locked pair, an address's failure, a slowed account.
  static void Count(OtpAttemptLimiter& limiter, AccountLoginThrottle& throttle, WalletPinLockout& pins) {
    for (int i = 0; i < 5; ++i) limiter.RegisterFailure("login:ann_s1_10.0.0.1", T0());
    limiter.RegisterFailure("login-address:10.0.0.2", T0(), 50, 3600, 3600);
    limiter.RegisterFailure("login:bob_s1_10.0.0.2", T0());
    limiter.Reset("login:bob_s1_10.0.0.2");
    for (int i = 0; i < 14; ++i) throttle.RegisterFailure("ann_s1", T0(), limits);
    throttle.RegisterFailure("cy_s1", T0(), limits);
    throttle.Forget("cy_s1");
    // A wallet PIN locked, one with two failures forgotten by a right PIN, one with three.
    for (int i = 0; i < WalletPinLockout::MaxFailedAttempts; ++i) pins.RegisterFailure("ann_s1", T0Utc());
    for (int i = 0; i < 2; ++i) pins.RegisterFailure("bob_s1", T0Utc());
    pins.Reset("bob_s1");
    for (int i = 0; i < 3; ++i) pins.RegisterFailure("cy_s1", T0Utc());
  }
  static void ExpectRestored(OtpAttemptLimiter& limiter, AccountLoginThrottle& throttle, WalletPinLockout& pins) {
    EXPECT_TRUE(limiter.IsLocked("login:ann_s1_10.0.0.1", T0().AddSeconds(899)));
    EXPECT_FALSE(limiter.IsLocked("login:ann_s1_10.0.0.1", T0().AddSeconds(900)));
    EXPECT_EQ(limiter.FailuresInWindow("login-address:10.0.0.2", T0()), 1);
    EXPECT_EQ(limiter.FailuresInWindow("login:bob_s1_10.0.0.2", T0()), 0) << "the reset is kept too";
    EXPECT_EQ(throttle.Failures("ann_s1"), 14);
    EXPECT_DOUBLE_EQ(throttle.WaitSeconds("ann_s1", T0(), limits), 16);
    EXPECT_EQ(throttle.Failures("cy_s1"), 0);
    EXPECT_TRUE(pins.IsLocked("ann_s1", T0Utc().AddSeconds(WalletPinLockout::LockSeconds - 1)));
    EXPECT_FALSE(pins.IsLocked("ann_s1", T0Utc().AddSeconds(WalletPinLockout::LockSeconds)));
    EXPECT_EQ(pins.Count(), 2u) << "the forgotten user is not back";
    EXPECT_FALSE(pins.RegisterFailure("cy_s1", T0Utc()));
    EXPECT_TRUE(pins.RegisterFailure("cy_s1", T0Utc())) << "the three failures before the restart count";
  }

  platform::testing::ScratchFolder folder{"login-locks"};
  static inline const AccountLoginThrottle::Limits limits{};
};

TEST_F(JournalTest, WhatWasCountedSurvivesARestart) {
  {
    OtpAttemptLimiter limiter;
    AccountLoginThrottle throttle;
    WalletPinLockout pins;
    LoginLockJournal journal(Path(), limiter, throttle, pins, limits);
    Count(limiter, throttle, pins);
  }  // the server stops: what is left is written
  OtpAttemptLimiter limiter;
  AccountLoginThrottle throttle;
  WalletPinLockout pins;
  LoginLockJournal journal(Path(), limiter, throttle, pins, limits);
  EXPECT_GT(journal.replayedLines(), 0u);
  ExpectRestored(limiter, throttle, pins);
}

TEST_F(JournalTest, AFullJournalIsRewrittenAsTheTablesStandAndReadsTheSame) {
  {
    OtpAttemptLimiter limiter;
    AccountLoginThrottle throttle;
    WalletPinLockout pins;
    LoginLockJournal journal(Path(), limiter, throttle, pins, limits, /*compactBytes=*/64);
    Count(limiter, throttle, pins);
    journal.Flush();
    const std::string text = platform::testing::ReadFileBytes(Path());
    EXPECT_EQ(text.find("F "), std::string::npos) << "compacted into entries:\n" << text;
    EXPECT_EQ(text.find("W "), std::string::npos) << text;
    EXPECT_NE(text.find("S "), std::string::npos);
    EXPECT_NE(text.find("L "), std::string::npos);
  }
  OtpAttemptLimiter limiter;
  AccountLoginThrottle throttle;
  WalletPinLockout pins;
  LoginLockJournal journal(Path(), limiter, throttle, pins, limits);
  ExpectRestored(limiter, throttle, pins);
}

TEST_F(JournalTest, TornForgedAndOddLinesChangeNothing) {
  // A key with a space, a line break or a "%" is written escaped and read back as it was.
  for (const std::string key : {"a b", "x\nF 1 1 1 1 y", "%", "", "login:ann_s1_::ffff:10.0.0.1"}) {
    std::string back;
    ASSERT_TRUE(LoginLockJournal::Unescape(LoginLockJournal::Escape(key), back)) << key;
    EXPECT_EQ(back, key);
    EXPECT_EQ(LoginLockJournal::Escape(key).find_first_of(" \n"), std::string::npos);
  }
  const std::string ticks = std::to_string(T0().ticks);
  platform::testing::WriteFileBytes(Path(), "F " + ticks + " 1 900 900 login:one\n" +        // a lock
                                                "F x 1 900 900 login:two\n" +                // unreadable time
                                                "F " + ticks + " 0 900 900 login:three\n" +  // no limit
                                                "Q " + ticks + " login:four\n" +             // unknown kind
                                                "R bad%zz\n" +                               // bad escape
                                                "W x pin:one\n" +                            // unreadable time
                                                "L 1 " + ticks + " pin:two\n" +              // too few fields
                                                "A " + ticks + " torn");                     // cut by a crash
  OtpAttemptLimiter limiter;
  AccountLoginThrottle throttle;
  WalletPinLockout pins;
  LoginLockJournal journal(Path(), limiter, throttle, pins, limits);
  EXPECT_EQ(journal.replayedLines(), 1u);
  EXPECT_TRUE(limiter.IsLocked("login:one", T0()));
  EXPECT_EQ(limiter.Count(), 1u);
  EXPECT_EQ(throttle.Count(), 0u);
  EXPECT_EQ(pins.Count(), 0u);
}

}  // namespace login_lock_journal_test
