/*
 * Counts failures per key in a hash map and threads each key through one of two lists, unlocked or
 * locked, ordered by when it was last counted. The public operations take the mutex; Insert,
 * Touch, Erase, EvictOne and PurgeLocked expect it to be held already, and locking again there
 * would deadlock. Each slot keeps its list iterator, so moving or removing a key needs no search
 * of the list. The lists point at the map's own key strings, so a map entry and its list node must
 * be added and removed together.
 */
#include "session/OtpAttemptLimiter.h"

#include <memory>

#include "platform/engine/ContextLocal.h"

namespace {

// The comparison is strict: with a 900-second window, a failure exactly 900 seconds after the
// start still belongs to it.
bool WindowOver(const OtpAttemptLimiter::Entry& entry, platform::DateTime now) {
  return (now - entry.WindowStart).TotalSeconds() > entry.WindowSeconds;
}

}  // namespace

// A capacity of 0 becomes 1, so there is room for the key being inserted.
OtpAttemptLimiter::OtpAttemptLimiter(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

OtpAttemptLimiter& OtpAttemptLimiter::Shared() {
  static const platform::ContextLocal<std::unique_ptr<OtpAttemptLimiter>> perContext;
  auto& limiter = perContext.Get();
  if (!limiter) limiter = std::make_unique<OtpAttemptLimiter>();
  return *limiter;
}

bool OtpAttemptLimiter::IsLocked(std::string_view key, platform::DateTime now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  // The lock ends at the moment LockedUntil itself, which no longer counts as locked.
  return it != entries_.end() && it->second.entry.LockedUntil > now;
}

void OtpAttemptLimiter::Reset(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // This drops the lock along with the count. The recorder hears only of keys that were in the
  // table.
  Erase(it);
  if (recorder_) recorder_->Reset(key);
}

int32_t OtpAttemptLimiter::FailuresInWindow(std::string_view key, platform::DateTime now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end() || WindowOver(it->second.entry, now)) return 0;
  return it->second.entry.Failures;
}

bool OtpAttemptLimiter::RegisterFailure(std::string_view key, platform::DateTime now) {
  return RegisterFailure(key, now, 5, 900, 900);
}

bool OtpAttemptLimiter::RegisterFailure(std::string_view key, platform::DateTime now, int32_t maxFailures,
                                        int32_t windowSeconds, int32_t lockSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = Insert(key, now);
    it->second.entry.WindowStart = now;
    it->second.entry.WindowSeconds = windowSeconds;
  }
  // Told before the lock check, so failures during a lock are recorded too, with the limits they
  // were counted under.
  if (recorder_) recorder_->Failure(key, now, maxFailures, windowSeconds, lockSeconds);
  Entry& entry = it->second.entry;
  // A failure during a lock neither adds to the count nor extends the lock; it only makes the key
  // the newest in the locked list.
  if (entry.LockedUntil > now) {
    Touch(it, true);
    return true;
  }
  entry.WindowSeconds = windowSeconds;
  if (WindowOver(entry, now)) {
    entry.Failures = 0;
    entry.WindowStart = now;
  }
  entry.Failures += 1;
  // With the defaults 5, 900, 900: failures at seconds 0, 10, 20 and 30 return false, and the one
  // at 40 locks the key until 940. The count restarts at zero, so another lock takes five new
  // failures.
  if (entry.Failures >= maxFailures) {
    entry.Failures = 0;
    entry.WindowStart = now;
    entry.LockedUntil = now.AddSeconds(lockSeconds);
    Touch(it, true);
    return true;
  }
  // This also moves a key whose lock has run out back to the unlocked list.
  Touch(it, false);
  return false;
}

void OtpAttemptLimiter::Purge(platform::DateTime now) {
  std::lock_guard<std::mutex> lock(mutex_);
  PurgeLocked(now);
}

OtpAttemptLimiter::Map::iterator OtpAttemptLimiter::Insert(std::string_view key, platform::DateTime now) {
  // A clock that went backwards makes pruning due as well; otherwise it would wait until the time
  // had caught up.
  const bool pruneDue = !pruned_ || now < lastPrune_ || (now - lastPrune_).TotalSeconds() >= PruneIntervalSeconds;
  if (entries_.size() >= PurgeThreshold && pruneDue) PurgeLocked(now);
  while (entries_.size() >= capacity_ && !entries_.empty()) EvictOne();
  // Added after the eviction, so the new key cannot be the one evicted and the table stays within
  // its capacity.
  auto it = entries_.emplace(std::string(key), Slot{}).first;
  // The address stays valid because an unordered_map does not move its elements when it rehashes.
  unlocked_.push_back(&it->first);
  it->second.order = std::prev(unlocked_.end());
  return it;
}

void OtpAttemptLimiter::SetRecorder(Recorder* recorder) {
  std::lock_guard<std::mutex> lock(mutex_);
  recorder_ = recorder;
}

std::vector<OtpAttemptLimiter::Saved> OtpAttemptLimiter::Snapshot(const std::function<void()>& underLock) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Saved> out;
  out.reserve(entries_.size());
  // Oldest first, so restoring them in order keeps the eviction order.
  for (const auto* order : {&unlocked_, &locked_})
    for (const std::string* key : *order) out.push_back({*key, entries_.find(*key)->second.entry});
  if (underLock) underLock();
  return out;
}

void OtpAttemptLimiter::Restore(const Saved& saved) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(saved.key);
  if (it == entries_.end()) it = Insert(saved.key, saved.entry.WindowStart);
  it->second.entry = saved.entry;
  // Compared with the default time, not the present, so an entry whose saved lock is already over
  // still joins the locked list until it is next counted.
  Touch(it, saved.entry.LockedUntil > platform::DateTime());
}

std::size_t OtpAttemptLimiter::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

void OtpAttemptLimiter::PurgeLocked(platform::DateTime now) {
  pruned_ = true;
  lastPrune_ = now;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& entry = it->second.entry;
    // Taken first, because Erase invalidates `it`.
    auto next = std::next(it);
    // Both tests are needed: a lock can outlast the counting window.
    if (!(entry.LockedUntil > now) && WindowOver(entry, now)) Erase(it);
    it = next;
  }
}

void OtpAttemptLimiter::Touch(Map::iterator it, bool locked) {
  Slot& slot = it->second;
  std::list<const std::string*>& from = slot.inLocked ? locked_ : unlocked_;
  std::list<const std::string*>& to = locked ? locked_ : unlocked_;
  // splice relinks the existing node, so `slot.order` stays valid; when both lists are the same
  // one, the key just moves to the end.
  to.splice(to.end(), from, slot.order);
  slot.inLocked = locked;
}

// The list node goes first, since its iterator is stored in the map entry.
void OtpAttemptLimiter::Erase(Map::iterator it) {
  (it->second.inLocked ? locked_ : unlocked_).erase(it->second.order);
  entries_.erase(it);
}

void OtpAttemptLimiter::EvictOne() {
  std::list<const std::string*>& from = unlocked_.empty() ? locked_ : unlocked_;
  if (from.empty()) return;
  auto it = entries_.find(*from.front());
  if (it != entries_.end()) Erase(it);
}
