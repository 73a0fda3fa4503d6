#pragma once
// Failed attempts per key, with a counting window and a lock once too many fail. Every operation
// holds the limiter's lock for its whole run, so handlers on several threads may share it.
//
// The table is bounded: beyond `capacity` keys the least recently counted key goes, unlocked keys
// before locked ones, so spraying fresh keys cannot grow memory without end nor flush a lock while
// unlocked keys remain; stale keys are pruned at most once a minute, so a new key costs a constant
// amount of work however many keys are tracked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/records/DateTime.h"

class OtpAttemptLimiter {
 public:
  static constexpr std::size_t PurgeThreshold = 4096;
  static constexpr std::size_t DefaultCapacity = 200'000;
  static constexpr double PruneIntervalSeconds = 60;

  struct Entry {
    int32_t Failures = 0;
    platform::DateTime WindowStart;
    platform::DateTime LockedUntil;  // the default value: never locked
    int32_t WindowSeconds = 0;
  };

  // Told of every counted failure and reset, under the limiter's lock (so it must not call back):
  // what a journal needs to rebuild the table after a restart.
  class Recorder {
   public:
    virtual ~Recorder() = default;
    virtual void Failure(std::string_view key, platform::DateTime now, int32_t maxFailures, int32_t windowSeconds,
                         int32_t lockSeconds) = 0;
    virtual void Reset(std::string_view key) = 0;
  };
  struct Saved {
    std::string key;
    Entry entry;
  };

  explicit OtpAttemptLimiter(std::size_t capacity = DefaultCapacity);
  OtpAttemptLimiter(const OtpAttemptLimiter&) = delete;
  OtpAttemptLimiter& operator=(const OtpAttemptLimiter&) = delete;

  // The limiter of the running engine context (one per server).
  static OtpAttemptLimiter& Shared();

  bool IsLocked(std::string_view key, platform::DateTime now) const;
  void Reset(std::string_view key);
  // Counts one failure; true when the key is locked after it (also when it already was).
  bool RegisterFailure(std::string_view key, platform::DateTime now, int32_t maxFailures, int32_t windowSeconds,
                       int32_t lockSeconds);
  bool RegisterFailure(std::string_view key, platform::DateTime now);
  // Removes the keys that are not locked at `now` and whose window has run out.
  void Purge(platform::DateTime now);

  // Failures counted in the key's open window (0 once the window ran out or while none is counted).
  int32_t FailuresInWindow(std::string_view key, platform::DateTime now) const;

  std::size_t Count() const;

  // ---- keeping the table across a restart
  void SetRecorder(Recorder* recorder);
  // Every entry, taken under the lock; `underLock` runs while it is still held, so nothing counted
  // meanwhile is missing from the copy or told twice.
  std::vector<Saved> Snapshot(const std::function<void()>& underLock = {}) const;
  // Puts a saved entry back as it was (told to no recorder).
  void Restore(const Saved& saved);
  std::size_t capacity() const { return capacity_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  struct Slot {
    Entry entry;
    bool inLocked = false;
    std::list<const std::string*>::iterator order;
  };
  using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

  void PurgeLocked(platform::DateTime now);
  Map::iterator Insert(std::string_view key, platform::DateTime now);
  void Touch(Map::iterator it, bool locked);
  void Erase(Map::iterator it);
  void EvictOne();

  std::size_t capacity_;
  mutable std::mutex mutex_;
  Map entries_;
  // Oldest first: the keys without a lock, and the keys that were locked when last counted.
  std::list<const std::string*> unlocked_, locked_;
  platform::DateTime lastPrune_;
  bool pruned_ = false;
  Recorder* recorder_ = nullptr;
};
