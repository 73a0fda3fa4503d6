/*
 * Decides whether an account may start a login attempt and keeps the counts behind that decision.
 * An attempt runs from TryBegin, which raises the entry's underWay, to End, which lowers it and
 * books the outcome, so each TryBegin that returned true needs one End. The entries sit in a hash
 * map, while order_ lists pointers to the map's own keys from the least to the most recently
 * counted. Insert and Erase keep the two in step; the private helpers take no lock and expect
 * mutex_ to be held.
 */
#include "session/AccountLoginThrottle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/ContextLocal.h"

AccountLoginThrottle::AccountLoginThrottle(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

AccountLoginThrottle& AccountLoginThrottle::Shared() {
  static const platform::ContextLocal<std::unique_ptr<AccountLoginThrottle>> perContext;
  auto& throttle = perContext.Get();
  if (!throttle) throttle = std::make_unique<AccountLoginThrottle>();
  return *throttle;
}

namespace {

// The failures that still count at `now`: none a day after the last one.
int32_t ThrottleFailuresCounted(const AccountLoginThrottle::Entry& entry, platform::DateTime now,
                                const AccountLoginThrottle::Limits& limits) {
  // A last failure later than `now` (a clock set back) keeps its count. Exactly forgetSeconds
  // still counts too; the failures lapse just past it.
  if (entry.failures > 0 && !(now < entry.lastFailure) &&
      (now - entry.lastFailure).TotalSeconds() > limits.forgetSeconds)
    return 0;
  return entry.failures;
}

}  // namespace

double AccountLoginThrottle::WaitOf(const Entry& entry, platform::DateTime now, const Limits& limits) {
  const int32_t failures = ThrottleFailuresCounted(entry, now, limits);
  // With 10 free failures, 8 failures and 1 attempt under way make 9, so another may start; 9 and
  // 1 make 10, and it must wait.
  if (failures + entry.underWay < limits.freeFailures) return 0;
  // Past the free failures one attempt at a time: the next waits for this one's answer.
  if (entry.underWay > 0) return std::max(limits.firstWaitSeconds, 1.0);
  // With the default limits 10 failures give over = 0 and a wait of 1 s, 13 give 8 s, and 20 would
  // give 1024 s, which the cap cuts to 900.
  const int32_t over = failures - limits.freeFailures;
  // Past about 30 doublings every wait is the cap anyway.
  const double wait = std::min(limits.maxWaitSeconds, limits.firstWaitSeconds * std::ldexp(1.0, std::min(over, 60)));
  // A clock set back counts as no time passed.
  const double since = now < entry.lastFailure ? 0 : (now - entry.lastFailure).TotalSeconds();
  return std::max(0.0, wait - since);
}

double AccountLoginThrottle::WaitSeconds(std::string_view account, platform::DateTime now, const Limits& limits) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  return it == entries_.end() ? 0 : WaitOf(it->second.entry, now, limits);
}

bool AccountLoginThrottle::TryBegin(std::string_view account, platform::DateTime now, const Limits& limits) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  // The check and the increment below share one lock, so two attempts cannot both pass on the same
  // last free place.
  if (it != entries_.end() && WaitOf(it->second.entry, now, limits) > 0) return false;
  if (it == entries_.end()) it = Insert(account);
  ++it->second.entry.underWay;
  Touch(it);
  return true;
}

void AccountLoginThrottle::End(std::string_view account, platform::DateTime now, Outcome outcome,
                               const Limits& limits) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  if (it == entries_.end()) {
    // Evicted while under way: a failure still counts.
    if (outcome != Outcome::Failed) return;
    it = Insert(account);
  }
  Entry& entry = it->second.entry;
  // An entry put back after an eviction starts at 0 under way, so the End of an older attempt must
  // not take it below zero.
  if (entry.underWay > 0) --entry.underWay;
  switch (outcome) {
    case Outcome::Failed: CountFailure(it, now, limits); break;
    case Outcome::Right:
      entry.failures = 0;
      if (recorder_) recorder_->Forget(account);
      // While other attempts are under way the entry stays with no failures, so that their own End
      // still finds its count.
      if (entry.underWay == 0) Erase(it);
      break;
    case Outcome::Abandoned:
      if (entry.underWay == 0 && entry.failures == 0) Erase(it);
      break;
  }
}

void AccountLoginThrottle::RegisterFailure(std::string_view account, platform::DateTime now, const Limits& limits) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  if (it == entries_.end()) it = Insert(account);
  CountFailure(it, now, limits);
}

void AccountLoginThrottle::Forget(std::string_view account) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  if (it == entries_.end()) return;
  if (recorder_) recorder_->Forget(account);
  if (it->second.entry.underWay > 0)
    it->second.entry.failures = 0;
  else
    Erase(it);
}

std::size_t AccountLoginThrottle::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

int32_t AccountLoginThrottle::Failures(std::string_view account) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(account);
  return it == entries_.end() ? 0 : it->second.entry.failures;
}

void AccountLoginThrottle::SetRecorder(Recorder* recorder) {
  std::lock_guard lock(mutex_);
  recorder_ = recorder;
}

std::vector<AccountLoginThrottle::Saved> AccountLoginThrottle::Snapshot(const std::function<void()>& underLock) const {
  std::lock_guard lock(mutex_);
  std::vector<Saved> out;
  out.reserve(entries_.size());
  for (const std::string* key : order_) {
    // The lookup needs no test for a miss: every pointer in order_ is the key of a live entry,
    // since Erase removes both.
    const Entry& entry = entries_.find(*key)->second.entry;
    if (entry.failures > 0) out.push_back({*key, entry.failures, entry.lastFailure});
  }
  // No failure can be counted between the copy and this call, so the caller can tie the snapshot
  // to an exact point in the recorder's output.
  if (underLock) underLock();
  return out;
}

void AccountLoginThrottle::Restore(const Saved& saved) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(saved.account);
  if (it == entries_.end()) it = Insert(saved.account);
  // The recorder is not told, as nothing new happened. Touch puts each restored name last, so
  // restoring in Snapshot's order rebuilds the eviction order.
  it->second.entry.failures = saved.failures;
  it->second.entry.lastFailure = saved.lastFailure;
  Touch(it);
}

AccountLoginThrottle::Map::iterator AccountLoginThrottle::Insert(std::string_view account) {
  while (entries_.size() >= capacity_ && !order_.empty()) {
    auto oldest = entries_.find(*order_.front());
    if (oldest == entries_.end()) {
      order_.pop_front();
      continue;
    }
    Erase(oldest);
  }
  auto it = entries_.emplace(std::string(account), Slot{}).first;
  // The map's nodes keep their address when it rehashes, so the pointer to the key holds until the
  // entry is erased.
  order_.push_back(&it->first);
  it->second.order = std::prev(order_.end());
  return it;
}

void AccountLoginThrottle::Touch(Map::iterator it) { order_.splice(order_.end(), order_, it->second.order); }

void AccountLoginThrottle::Erase(Map::iterator it) {
  // The list node goes first: its iterator is stored in the entry that the next line destroys.
  order_.erase(it->second.order);
  entries_.erase(it);
}

void AccountLoginThrottle::CountFailure(Map::iterator it, platform::DateTime now, const Limits& limits) {
  Entry& entry = it->second.entry;
  // A lapsed count starts again at 1; otherwise the new failure adds to the old ones.
  entry.failures = ThrottleFailuresCounted(entry, now, limits) + 1;
  entry.lastFailure = now;
  Touch(it);
  if (recorder_) recorder_->Failure(it->first, now);
}
