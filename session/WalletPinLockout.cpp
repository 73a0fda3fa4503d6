/*
 * Counts wrong wallet PINs per user name and locks a name once enough of them follow one another
 * closely. The public operations on the table hold `gate_`; PruneExpired relies on RegisterFailure
 * holding it. Empty user names are never stored.
 */
#include "session/WalletPinLockout.h"

#include <memory>

#include "platform/engine/ContextLocal.h"

using platform::DateTime;
using platform::TimeSpan;

bool WalletPinLockout::IsRecent(const State& state, DateTime nowUtc) {
  // Measured from the last failure, not the first, so each new failure extends the run, however
  // long it has lasted.
  return nowUtc - state.lastFailureUtc <= TimeSpan::FromSeconds(FailureWindowSeconds);
}

WalletPinLockout& WalletPinLockout::Shared() {
  static const platform::ContextLocal<std::unique_ptr<WalletPinLockout>> perContext;
  auto& lockout = perContext.Get();
  if (!lockout) lockout = std::make_unique<WalletPinLockout>();
  return *lockout;
}

bool WalletPinLockout::IsLocked(std::string_view userName, DateTime nowUtc) const {
  if (userName.empty()) return false;
  std::lock_guard<std::mutex> lock(gate_);
  auto it = states_.find(userName);
  return it != states_.end() && nowUtc < it->second.lockedUntilUtc;
}

bool WalletPinLockout::RegisterFailure(std::string_view userName, DateTime nowUtc) {
  if (userName.empty()) return false;
  std::lock_guard<std::mutex> lock(gate_);
  // Pruned before the lookup, because it could erase the entry a found iterator points to.
  if (states_.size() >= PruneThreshold) PruneExpired(nowUtc);
  // Called with `gate_` held, so the recorder must not call back into this object: std::mutex is
  // not recursive.
  if (recorder_) recorder_->PinFailureCounted(userName, nowUtc);
  auto it = states_.find(userName);
  // The earlier run has gone stale, so this failure becomes the first of a new one;
  // `lockedUntilUtc` is left as it is.
  if (it != states_.end() && !IsRecent(it->second, nowUtc)) {
    it->second.failed = 1;
    it->second.lastFailureUtc = nowUtc;
    return false;
  }
  if (it == states_.end()) it = states_.emplace(std::string(userName), State{}).first;
  State& state = it->second;
  state.failed += 1;
  state.lastFailureUtc = nowUtc;
  if (state.failed < MaxFailedAttempts) return false;
  // Back to zero, so a further lock takes another MaxFailedAttempts failures.
  state.failed = 0;
  state.lockedUntilUtc = nowUtc + TimeSpan::FromSeconds(LockSeconds);
  return true;
}

void WalletPinLockout::Reset(std::string_view userName) {
  if (userName.empty()) return;
  std::lock_guard<std::mutex> lock(gate_);
  auto it = states_.find(userName);
  if (it == states_.end()) return;
  // The lock goes with the count, and a name without an entry is not reported to the recorder.
  states_.erase(it);
  if (recorder_) recorder_->PinFailuresForgotten(userName);
}

std::size_t WalletPinLockout::Count() const {
  std::lock_guard<std::mutex> lock(gate_);
  return states_.size();
}

void WalletPinLockout::PruneExpired(DateTime nowUtc) {
  std::erase_if(states_, [&](const auto& entry) {
    // An entry must be stale and unlocked to go; testing staleness alone could drop a lock that
    // outlasts the failure window.
    return !IsRecent(entry.second, nowUtc) && !(nowUtc < entry.second.lockedUntilUtc);
  });
}

void WalletPinLockout::SetRecorder(Recorder* recorder) {
  std::lock_guard<std::mutex> lock(gate_);
  recorder_ = recorder;
}

std::vector<WalletPinLockout::Saved> WalletPinLockout::Snapshot(const std::function<void()>& underLock) const {
  std::lock_guard<std::mutex> lock(gate_);
  std::vector<Saved> out;
  out.reserve(states_.size());
  for (const auto& [userName, state] : states_)
    out.push_back({userName, state.failed, state.lastFailureUtc, state.lockedUntilUtc});
  // Still under `gate_`, so the callback must not use this object's locking methods.
  if (underLock) underLock();
  return out;
}

void WalletPinLockout::Restore(const Saved& saved) {
  if (saved.userName.empty()) return;
  std::lock_guard<std::mutex> lock(gate_);
  // Replaces whatever is held for that name, without telling the recorder.
  states_[saved.userName] = State{saved.failed, saved.lastFailureUtc, saved.lockedUntilUtc};
}
