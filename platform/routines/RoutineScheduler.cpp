/*
 * Drives routines as a per-frame state machine. Step runs a routine to its next yield and records
 * that as a wait; RunFrame and RunEndOfFrame test the waits and resume what is ready. A routine
 * that finishes queues those waiting for it, and Resume drains the queue, so a chain of nested
 * routines can go on within one frame. active_ holds the states strongly, while byOwner_ and the
 * waiter lists hold them weakly.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>

namespace platform {

bool RoutineHandle::IsRunning() const { return state_ && state_->status() == RoutineState::Status::Running; }
bool RoutineHandle::IsDone() const { return state_ && state_->status() == RoutineState::Status::Done; }

RoutineScheduler::RoutineScheduler(const FrameTimes* times, FailureHandler onFailure)
    : times_(times), onFailure_(std::move(onFailure)) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife) {
  if (!routine) return {};
  auto s = std::make_shared<RoutineState>();
  s->routine_ = std::move(routine);
  s->owner_ = owner;
  s->hasOwnerLife_ = !ownerLife.expired();
  s->ownerLife_ = std::move(ownerLife);
  // Registered before the first step, so a StopAllOf called from inside that step already finds
  // the routine.
  active_.push_back(s);
  if (owner) TrackOwner(owner, s);
  Resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::Resume(const StatePtr& s) {
  Step(s);
  // A routine stepped by the loop below may call Start and so come back here; that inner call
  // leaves the queue to the loop already running.
  if (draining_) return;
  draining_ = true;
  while (!resumeQueue_.empty()) {
    StatePtr next = std::move(resumeQueue_.front());
    resumeQueue_.pop_front();
    // Since it was queued, the routine may have been stopped or have moved on to another wait.
    if (next->status_ == RoutineState::Status::Running && next->wait_ == RoutineState::Wait::NextFrame &&
        !next->waitingOn_)
      Step(next);
  }
  draining_ = false;
}

void RoutineScheduler::Step(const StatePtr& s) {
  using W = RoutineState::Wait;
  for (;;) {
    if (s->status_ != RoutineState::Status::Running) return;
    bool alive = false;
    // While this is set, Release leaves the coroutine alone: a routine that stops itself would
    // otherwise destroy the frame it is running in. The release follows once MoveNext has
    // returned.
    s->stepping_ = true;
    try {
      alive = s->routine_.MoveNext();
    } catch (...) {
      s->stepping_ = false;
      Fail(s, std::current_exception());
      return;
    }
    s->stepping_ = false;
    s->lastStepFrame_ = times_->frame;
    s->yieldedInEndPhase_ = inEndPhase_;
    if (s->status_ != RoutineState::Status::Running) {  // stopped from inside its own step
      Release(*s);
      return;
    }
    if (!alive) {
      Finish(s);
      return;
    }
    Yield& y = CurrentOf(s->routine_);
    s->predicate_ = nullptr;
    switch (y.index()) {
      case 0: s->wait_ = W::NextFrame; return;
      case 1: s->wait_ = W::EndOfFrame; return;
      case 2:
        s->wait_ = W::Seconds;
        // Counted from the clock at the yield: 0.5 seconds yielded at time 10.0 is ready in the
        // first frame whose time is at least 10.5.
        s->until_ = times_->time + std::get<WaitForSeconds>(y).seconds;
        return;
      case 3:
        s->wait_ = W::RealSeconds;
        s->until_ = times_->unscaledTime + std::get<WaitForSecondsRealtime>(y).seconds;
        return;
      case 4:
        s->wait_ = W::Until;
        s->predicate_ = std::move(std::get<WaitUntil>(y).predicate);
        return;
      case 5:
        s->wait_ = W::While;
        s->predicate_ = std::move(std::get<WaitWhile>(y).predicate);
        return;
      case 6: {
        // Moved out of the yield slot, so the child state becomes the owner of the nested routine.
        Routine nested = std::move(std::get<Routine>(y));
        y = NextFrame{};
        if (!nested) {
          s->wait_ = W::NextFrame;
          return;
        }
        auto child = std::make_shared<RoutineState>();
        child->routine_ = std::move(nested);
        child->owner_ = s->owner_;
        child->ownerLife_ = s->ownerLife_;
        child->hasOwnerLife_ = s->hasOwnerLife_;
        child->waiters_.push_back(s);
        active_.push_back(child);
        if (child->owner_) TrackOwner(child->owner_, child);
        // The wait must be in place before the child's first step. A child that ends in that step
        // goes through Finish, which wakes only a waiter whose waitingOn_ is already the child;
        // the parent is then queued and goes on from Resume.
        s->wait_ = W::Routine;
        s->waitingOn_ = child;
        s->ownsWaitingOn_ = true;
        Step(child);  // the nested routine's first step runs now
        return;
      }
      case 7: {
        RoutineHandle h = std::get<RoutineHandle>(y);
        y = NextFrame{};
        if (!h || h.IsDone()) {
          s->wait_ = W::NextFrame;
          return;
        }
        // A routine that yields its own handle lands here too, since it would be waiting for
        // itself to end.
        if (!h.IsRunning() || h.state() == s) {
          s->wait_ = W::Forever;  // nothing resumes a routine that waits for a stopped or failed one
          return;
        }
        s->wait_ = W::Routine;
        s->waitingOn_ = h.state();
        // Waiting by handle does not tie the two together: stopping this routine leaves the other
        // one running.
        s->ownsWaitingOn_ = false;
        h.state()->waiters_.push_back(s);
        return;
      }
    }
    return;
  }
}

// Only a normal end wakes the waiters. They are queued rather than stepped here, so Finish never
// runs a waiter inside the ending routine's step. The waitingOn_ test passes over one that has
// since turned to another wait.
void RoutineScheduler::Finish(const StatePtr& s) {
  s->status_ = RoutineState::Status::Done;
  Release(*s);
  for (auto& w : s->waiters_) {
    if (auto waiter = w.lock()) {
      if (waiter->status_ == RoutineState::Status::Running && waiter->waitingOn_ == s) {
        waiter->waitingOn_.reset();
        waiter->ownsWaitingOn_ = false;
        waiter->wait_ = RoutineState::Wait::NextFrame;
        resumeQueue_.push_back(waiter);
      }
    }
  }
  s->waiters_.clear();
}

// The waiters are dropped without being queued, so a routine waiting for a failed one stays parked
// until it is stopped or its owner's token expires.
void RoutineScheduler::Fail(const StatePtr& s, std::exception_ptr e) {
  s->status_ = RoutineState::Status::Failed;
  Release(*s);
  s->waiters_.clear();
  if (onFailure_) onFailure_(e);
}

void RoutineScheduler::StopState(const StatePtr& s) {
  if (s->status_ != RoutineState::Status::Running) return;
  // Set before anything else, so a repeated stop of the same state returns at once.
  s->status_ = RoutineState::Status::Stopped;
  if (s->ownsWaitingOn_ && s->waitingOn_) StopState(s->waitingOn_);
  s->waitingOn_.reset();
  s->waiters_.clear();
  if (!s->stepping_) Release(*s);
}

void RoutineScheduler::Release(RoutineState& s) {
  if (s.stepping_) return;
  Routine dead = std::move(s.routine_);  // destroyed here, after the state no longer refers to it
}

void RoutineScheduler::TrackOwner(const void* owner, const StatePtr& s) {
  // The pruning test passes at sizes 16, 32, 64 and so on, as only a power of two shares no bit
  // with the number below it: 16 & 15 is 0, but 20 & 19 is 16. This spreads the cost of the scan
  // over many starts.
  auto& list = byOwner_[owner];
  // A long-lived owner runs many short routines: drop the ended ones now and then.
  if (list.size() >= 16 && (list.size() & (list.size() - 1)) == 0)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::weak_ptr<RoutineState>& w) {
                                auto p = w.lock();
                                return !p || p->status_ != RoutineState::Status::Running;
                              }),
               list.end());
  list.push_back(s);
}

// The flag is needed because an empty weak_ptr also reports expired; without it, a routine started
// with no token would be stopped at once.
bool RoutineScheduler::OwnerGone(const RoutineState& s) const { return s.hasOwnerLife_ && s.ownerLife_.expired(); }

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (handle) StopState(handle.state());
}

void RoutineScheduler::StopAllOf(const void* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Taken out of the map first: destroying a routine runs the destructors of its locals, which may
  // start or stop routines and so change byOwner_.
  auto list = std::move(it->second);
  byOwner_.erase(it);
  for (auto& w : list)
    if (auto s = w.lock()) StopState(s);
}

void RoutineScheduler::StopAll() {
  // Works on a copy, as destructors run by a stop may add to active_.
  auto all = active_;
  for (auto& s : all) StopState(s);
  byOwner_.clear();
  resumeQueue_.clear();
  Compact();
}

bool RoutineScheduler::Ready(RoutineState& s) {
  using W = RoutineState::Wait;
  switch (s.wait_) {
    case W::NextFrame: return true;
    case W::Seconds: return times_->time >= s.until_;
    case W::RealSeconds: return times_->unscaledTime >= s.until_;
    // A missing predicate keeps Until waiting but lets While pass at once.
    case W::Until: return s.predicate_ && s.predicate_();
    case W::While: return !s.predicate_ || !s.predicate_();
    default: return false;
  }
}

void RoutineScheduler::RunFrame() {
  inEndPhase_ = false;
  // Fixed before the loop: routines started during the pass are appended and not visited until the
  // next one. Indexing also survives the vector growing.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    StatePtr s = active_[i];
    if (s->status_ != RoutineState::Status::Running) continue;
    // Checked before the waits, so even a routine parked on another one or waiting forever ends
    // with its owner.
    if (OwnerGone(*s)) {
      StopState(s);
      continue;
    }
    // One that started in frame 7 and yielded NextFrame is passed over while the frame is still 7
    // and goes on in frame 8.
    if (s->lastStepFrame_ == times_->frame || s->waitingOn_) continue;
    if (s->wait_ == RoutineState::Wait::EndOfFrame) continue;
    bool ready = false;
    try {
      ready = Ready(*s);
    } catch (...) {
      Fail(s, std::current_exception());
      continue;
    }
    if (ready) Resume(s);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  inEndPhase_ = true;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    StatePtr s = active_[i];
    if (s->status_ != RoutineState::Status::Running || s->wait_ != RoutineState::Wait::EndOfFrame) continue;
    if (OwnerGone(*s)) {
      StopState(s);
      continue;
    }
    // The resume queue may already have stepped this routine during this pass; a new end-of-frame
    // wait made then belongs to the next frame. One yielded earlier in the frame is due now.
    if (s->lastStepFrame_ == times_->frame && s->yieldedInEndPhase_) continue;
    Resume(s);
  }
  inEndPhase_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const StatePtr& s) { return s->status_ != RoutineState::Status::Running; }),
                active_.end());
}

std::size_t RoutineScheduler::RunningCount() const {
  // Counts by status, because ended states stay in active_ until Compact.
  return static_cast<std::size_t>(std::count_if(
      active_.begin(), active_.end(), [](const StatePtr& s) { return s->status_ == RoutineState::Status::Running; }));
}

}  // namespace platform
