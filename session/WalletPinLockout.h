#pragma once
// Failed wallet-PIN attempts per user name, shared by every connection of one server, so that the
// ten thousand PINs cannot be guessed: five failures within fifteen minutes lock the user out for
// fifteen minutes. Every operation takes the one lock over the whole table and is safe to call
// from any thread. An empty user name is never counted or locked. The server keeps the table
// across a restart with its login limits (LoginLockJournal).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/DateTime.h"

class WalletPinLockout {
 public:
  static constexpr int32_t MaxFailedAttempts = 5;
  static constexpr int32_t LockSeconds = 900;
  static constexpr int32_t FailureWindowSeconds = 900;
  static constexpr std::size_t PruneThreshold = 1024;

  // Told of every counted failure and every forgotten user, under the lock (it must not call back).
  class Recorder {
   public:
    virtual ~Recorder() = default;
    virtual void PinFailureCounted(std::string_view userName, platform::DateTime nowUtc) = 0;
    virtual void PinFailuresForgotten(std::string_view userName) = 0;
  };
  struct Saved {
    std::string userName;
    int32_t failed = 0;
    platform::DateTime lastFailureUtc = platform::DateTime::MinValue();
    platform::DateTime lockedUntilUtc = platform::DateTime::MinValue();
  };

  WalletPinLockout() = default;
  WalletPinLockout(const WalletPinLockout&) = delete;
  WalletPinLockout& operator=(const WalletPinLockout&) = delete;

  // The table of the running engine context (one per server).
  static WalletPinLockout& Shared();

  // The user is locked at `nowUtc` (before the end of the lock).
  bool IsLocked(std::string_view userName, platform::DateTime nowUtc) const;
  // Counts a wrong PIN; true when this failure starts a lock.
  bool RegisterFailure(std::string_view userName, platform::DateTime nowUtc);
  // Forgets the user's failures (a right PIN).
  void Reset(std::string_view userName);
  // The number of users the table holds.
  std::size_t Count() const;

  // ---- keeping the table across a restart
  void SetRecorder(Recorder* recorder);
  // Every entry, taken under the lock; `underLock` runs while it is still held, so nothing counted
  // meanwhile is missing from the copy or told twice.
  std::vector<Saved> Snapshot(const std::function<void()>& underLock = {}) const;
  // Puts a saved entry back as it was (told to no recorder).
  void Restore(const Saved& saved);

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
  Recorder* recorder_ = nullptr;
};
