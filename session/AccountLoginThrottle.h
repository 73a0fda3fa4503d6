#pragma once
// Failed logins of one account, from any number of addresses, slow its next attempts: past
// `freeFailures` failures an attempt must wait `firstWaitSeconds` after the last failure, twice as
// long with each further failure, up to `maxWaitSeconds`. Guessing from many addresses gains
// nothing, while the owner who knows the password still gets in once the wait is over. A right
// password forgets the account's failures; so does a day without one.
//
// An attempt under way counts as a failure until it ends, so a burst of attempts cannot slip in
// before the first of them is answered. Account names that exist and those that do not are
// treated alike. The table is bounded: past `capacity` names the one least recently counted goes.
// Every operation holds the table's lock.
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

class AccountLoginThrottle {
 public:
  static constexpr std::size_t DefaultCapacity = 200'000;

  struct Limits {
    int32_t freeFailures = 10;
    double firstWaitSeconds = 1;
    double maxWaitSeconds = 900;
    double forgetSeconds = 24 * 3600;
  };
  struct Entry {
    int32_t failures = 0;
    platform::DateTime lastFailure;
    int32_t underWay = 0;  // attempts begun and not ended; never kept across a restart
  };
  // Told of every counted failure and every forgotten name, under the lock (it must not call back).
  class Recorder {
   public:
    virtual ~Recorder() = default;
    virtual void Failure(std::string_view account, platform::DateTime now) = 0;
    virtual void Forget(std::string_view account) = 0;
  };
  struct Saved {
    std::string account;
    int32_t failures = 0;
    platform::DateTime lastFailure;
  };

  explicit AccountLoginThrottle(std::size_t capacity = DefaultCapacity);
  AccountLoginThrottle(const AccountLoginThrottle&) = delete;
  AccountLoginThrottle& operator=(const AccountLoginThrottle&) = delete;

  // The throttle of the running engine context (one per server).
  static AccountLoginThrottle& Shared();

  // Seconds the account must still wait before its next attempt (0: it may try now).
  double WaitSeconds(std::string_view account, platform::DateTime now, const Limits& limits) const;
  // False while the account must wait; else the attempt counts as under way until End.
  bool TryBegin(std::string_view account, platform::DateTime now, const Limits& limits);
  enum class Outcome { Failed, Right, Abandoned };
  // A failure is counted at `now`; a right password forgets the account; an abandoned attempt
  // (never checked) only stops counting as under way.
  void End(std::string_view account, platform::DateTime now, Outcome outcome, const Limits& limits);
  // Counts a failure of an attempt that was never begun (a journal being replayed).
  void RegisterFailure(std::string_view account, platform::DateTime now, const Limits& limits);
  void Forget(std::string_view account);

  std::size_t Count() const;
  int32_t Failures(std::string_view account) const;

  // ---- keeping the table across a restart
  void SetRecorder(Recorder* recorder);
  // The counted failures of every name, oldest first; `underLock` runs while the lock is held.
  std::vector<Saved> Snapshot(const std::function<void()>& underLock = {}) const;
  void Restore(const Saved& saved);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  struct Slot {
    Entry entry;
    std::list<const std::string*>::iterator order;
  };
  using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

  static double WaitOf(const Entry& entry, platform::DateTime now, const Limits& limits);
  Map::iterator Insert(std::string_view account);
  void Touch(Map::iterator it);
  void Erase(Map::iterator it);
  void CountFailure(Map::iterator it, platform::DateTime now, const Limits& limits);

  std::size_t capacity_;
  mutable std::mutex mutex_;
  Map entries_;
  std::list<const std::string*> order_;  // least recently counted first
  Recorder* recorder_ = nullptr;
};
