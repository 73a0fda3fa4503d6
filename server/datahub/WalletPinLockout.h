#pragma once
// Failed wallet-PIN attempts per user name, shared by every connection of one server, so that the
// ten thousand PINs cannot be guessed: five failures within fifteen minutes lock the user out for
// fifteen minutes. Every operation takes the one lock over the whole table and is safe to call
// from any thread. An empty user name is never counted or locked.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

class WalletPinLockout {
 public:
  static constexpr int32_t MaxFailedAttempts = 5;
  static constexpr int32_t LockSeconds = 900;
  static constexpr int32_t FailureWindowSeconds = 900;
  static constexpr std::size_t PruneThreshold = 1024;

  // The user is locked at `nowUtc` (before the end of the lock).
  bool IsLocked(std::string_view userName, platform::DateTime nowUtc) const;
  // Counts a wrong PIN; true when this failure starts a lock.
  bool RegisterFailure(std::string_view userName, platform::DateTime nowUtc);
  // Forgets the user's failures (a right PIN).
  void Reset(std::string_view userName);
  // The number of users the table holds.
  std::size_t Count() const;

 private:
  struct State {
    int32_t failed = 0;
    platform::DateTime lastFailureUtc = platform::DateTime::MinValue();
    platform::DateTime lockedUntilUtc = platform::DateTime::MinValue();
  };
  static bool IsRecent(const State& state, platform::DateTime nowUtc);
  // Drops every entry that is neither locked nor recent; the caller holds gate_.
  void PruneExpired(platform::DateTime nowUtc);

  mutable std::mutex gate_;
  std::map<std::string, State, std::less<>> states_;
};
