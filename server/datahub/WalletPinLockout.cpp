/*
 * Keeps one entry per user with the failure count, the time of the last failure and the end of the
 * lock. RegisterFailure moves a user towards a lock, IsLocked only reads, and Reset erases the
 * entry, a running lock included.
 */
#include "server/datahub/WalletPinLockout.h"

using platform::DateTime;
using platform::TimeSpan;

bool WalletPinLockout::IsRecent(const State& state, DateTime nowUtc) {
  // Measured from the latest failure, so failures ten minutes apart keep adding up and the fifth
  // locks.
  return nowUtc - state.lastFailureUtc <= TimeSpan::FromSeconds(FailureWindowSeconds);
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
  // Pruning waits until the table holds 1024 users, so ordinary failures do not pay for a full
  // scan.
  if (states_.size() >= PruneThreshold) PruneExpired(nowUtc);
  auto it = states_.find(userName);
  if (it != states_.end() && !IsRecent(it->second, nowUtc)) {
    // After a longer pause this failure counts as the first of a new series.
    it->second.failed = 1;
    it->second.lastFailureUtc = nowUtc;
    return false;
  }
  if (it == states_.end()) it = states_.emplace(std::string(userName), State{}).first;
  State& state = it->second;
  state.failed += 1;
  state.lastFailureUtc = nowUtc;
  if (state.failed < MaxFailedAttempts) return false;
  // The count restarts with the lock, so the next lock takes five more failures.
  state.failed = 0;
  state.lockedUntilUtc = nowUtc + TimeSpan::FromSeconds(LockSeconds);
  return true;
}

void WalletPinLockout::Reset(std::string_view userName) {
  if (userName.empty()) return;
  std::lock_guard<std::mutex> lock(gate_);
  if (auto it = states_.find(userName); it != states_.end()) states_.erase(it);
}

std::size_t WalletPinLockout::Count() const {
  std::lock_guard<std::mutex> lock(gate_);
  return states_.size();
}

void WalletPinLockout::PruneExpired(DateTime nowUtc) {
  std::erase_if(states_, [&](const auto& entry) {
    return !IsRecent(entry.second, nowUtc) && !(nowUtc < entry.second.lockedUntilUtc);
  });
}
