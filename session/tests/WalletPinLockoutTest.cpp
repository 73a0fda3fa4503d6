// The wallet PIN lockout: five failures within fifteen minutes lock for fifteen minutes, the table
// is shared by threads, and a full table drops the entries that no longer matter.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "session/WalletPinLockout.h"

namespace wallet_pin_lockout_test {

using platform::DateTime;

// The lockout takes the time as an argument, so the tests count from this fixed moment and need
// neither the real clock nor any waiting.
const DateTime kStart(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);

DateTime At(double seconds) { return kStart.AddSeconds(seconds); }

TEST(WalletPinLockout, FiveFailuresInTheWindowLockForFifteenMinutes) {
  WalletPinLockout lockout;
  // Failures at 0, 60, 120 and 180 seconds. RegisterFailure returns true only for the failure that
  // sets a lock.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(lockout.RegisterFailure("bob", At(i * 60))) << i;
  EXPECT_FALSE(lockout.IsLocked("bob", At(240)));
  EXPECT_TRUE(lockout.RegisterFailure("bob", At(300))) << "the fifth failure locks";
  EXPECT_TRUE(lockout.IsLocked("bob", At(300)));
  // The lock set at 300 runs for 900 seconds: it still holds at 1199 and is over at 1200.
  EXPECT_TRUE(lockout.IsLocked("bob", At(300 + 899)));
  EXPECT_FALSE(lockout.IsLocked("bob", At(300 + 900))) << "the lock ends exactly 900 seconds later";
  EXPECT_FALSE(lockout.IsLocked("carol", At(300))) << "users are counted apart";
}

TEST(WalletPinLockout, AFailureAfterTheWindowStartsCountingAgain) {
  WalletPinLockout lockout;
  for (int i = 0; i < 4; ++i) lockout.RegisterFailure("bob", At(i));
  // The fourth failure was at 3 and this one is at 904, so it is outside the 900 seconds whether
  // they are measured from the first failure or the last. It becomes the first of a new count, and
  // the three that follow make four.
  EXPECT_FALSE(lockout.RegisterFailure("bob", At(3 + 901))) << "901 seconds after the fourth: a new window";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lockout.RegisterFailure("bob", At(905 + i)));
  EXPECT_TRUE(lockout.RegisterFailure("bob", At(910))) << "the fifth of the new window";
}

TEST(WalletPinLockout, FailuresDuringALockCountFromZeroAndSetANewEnd) {
  WalletPinLockout lockout;
  for (int i = 0; i < 5; ++i) lockout.RegisterFailure("bob", At(i));
  // The fifth failure, at 4, set a lock until 904. These four return false although bob is locked,
  // because the result reports a new lock and not the present state.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(lockout.RegisterFailure("bob", At(100 + i)));
  EXPECT_TRUE(lockout.RegisterFailure("bob", At(200)));
  // The lock set at 200 moves the end from 904 to 1100.
  EXPECT_TRUE(lockout.IsLocked("bob", At(200 + 899)));
  EXPECT_FALSE(lockout.IsLocked("bob", At(200 + 900)));
}

TEST(WalletPinLockout, ARightPinForgetsTheFailures) {
  WalletPinLockout lockout;
  for (int i = 0; i < 4; ++i) lockout.RegisterFailure("bob", At(i));
  lockout.Reset("bob");
  // Four failures before the reset and four after it would pass the limit of five if the first
  // ones still counted.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(lockout.RegisterFailure("bob", At(10 + i)));
  EXPECT_FALSE(lockout.IsLocked("bob", At(20)));
}

TEST(WalletPinLockout, AnEmptyNameIsNeverCountedOrLocked) {
  WalletPinLockout lockout;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(lockout.RegisterFailure("", At(i)));
  EXPECT_FALSE(lockout.IsLocked("", At(10)));
  EXPECT_EQ(lockout.Count(), 0u);
}

TEST(WalletPinLockout, AFullTableDropsEntriesThatAreNeitherLockedNorRecent) {
  WalletPinLockout lockout;
  const double now = 5000;
  // These failures are 901 seconds old at `now`, one second past the window, so their entries can
  // be dropped.
  for (int i = 0; i < 1000; ++i) lockout.RegisterFailure("stale" + std::to_string(i), At(now - 901));
  for (int i = 0; i < 20; ++i) lockout.RegisterFailure("recent" + std::to_string(i), At(now - 100));
  // Five failures each, 100 seconds ago, leave these users locked for another 800 seconds.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 5; ++k) lockout.RegisterFailure("locked" + std::to_string(i), At(now - 100));
  // 1000 stale, 20 recent and 4 locked entries bring the table exactly to the size at which it is
  // cleared out.
  ASSERT_EQ(lockout.Count(), 1024u);

  // The new name triggers the clearing: 1024 less 1000 stale, plus the newcomer, is 25.
  lockout.RegisterFailure("newcomer", At(now));
  EXPECT_EQ(lockout.Count(), 25u) << "the recent, the locked and the newcomer stay";
  EXPECT_TRUE(lockout.IsLocked("locked0", At(now)));
  // The second failure of recent0. Three more make five, which locks only if the failure from
  // before the clearing is still counted.
  EXPECT_FALSE(lockout.RegisterFailure("recent0", At(now)));
  for (int k = 0; k < 3; ++k) lockout.RegisterFailure("recent0", At(now));
  EXPECT_TRUE(lockout.IsLocked("recent0", At(now))) << "a kept entry kept its count";
}

TEST(WalletPinLockout, BelowTheThresholdNothingIsDropped) {
  WalletPinLockout lockout;
  // One entry short of 1024. The newcomer finds 1023 entries, so even those 10,000 seconds old
  // stay.
  for (int i = 0; i < 1023; ++i) lockout.RegisterFailure("stale" + std::to_string(i), At(0));
  lockout.RegisterFailure("newcomer", At(10'000));
  EXPECT_EQ(lockout.Count(), 1024u);
}

TEST(WalletPinLockout, ThreadsHammeringTheTableLoseNoFailure) {
  WalletPinLockout lockout;
  constexpr int kThreads = 8, kFailuresPerThread = 2000, kUsers = 10;
  std::atomic<int> locks{0};
  std::atomic<bool> stop{false};
  // Reads while the writers run, so that lookups and updates overlap. The answer does not matter
  // and is discarded; the loop ends only after all writers have been joined.
  std::thread reader([&] {
    while (!stop.load()) (void)lockout.IsLocked("user3", At(0));
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Starting at user t spreads the threads over different names at any moment. Each thread
      // fails 200 times per user, so eight threads make 1,600, which is 320 locks per user and
      // 3,200 in all. One lost update would change that total.
      for (int i = 0; i < kFailuresPerThread; ++i)
        if (lockout.RegisterFailure("user" + std::to_string((t + i) % kUsers), At(0))) ++locks;
    });
  for (auto& thread : threads) thread.join();
  stop = true;
  reader.join();
  // Every user failed 1,600 times at one moment: a lock at every fifth failure.
  EXPECT_EQ(locks.load(), kThreads * kFailuresPerThread / WalletPinLockout::MaxFailedAttempts);
  EXPECT_EQ(lockout.Count(), static_cast<std::size_t>(kUsers));
}

}  // namespace wallet_pin_lockout_test
