#pragma once
// Runs started routines frame by frame. The engine owns one scheduler per context and calls
// RunFrame() after the Update pass and RunEndOfFrame() at the end of each frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/routines/Routine.h"

namespace platform {

// The times a scheduler reads; owned by the engine's clock.
struct FrameTimes {
  std::uint64_t frame = 0;
  double time = 0;          // scaled game time
  double unscaledTime = 0;  // unscaled time
};

class RoutineState {
 public:
  enum class Status { Running, Done, Stopped, Failed };
  enum class Wait { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Routine, Forever };

  Status status() const { return status_; }

 private:
  friend class RoutineScheduler;
  Routine routine_;
  const void* owner_ = nullptr;
  std::weak_ptr<const void> ownerLife_;
  bool hasOwnerLife_ = false;
  Status status_ = Status::Running;
  Wait wait_ = Wait::NextFrame;
  double until_ = 0;
  std::function<bool()> predicate_;
  std::shared_ptr<RoutineState> waitingOn_;
  bool ownsWaitingOn_ = false;  // a nested routine stops with its parent
  std::vector<std::weak_ptr<RoutineState>> waiters_;
  std::uint64_t lastStepFrame_ = 0;
  bool yieldedInEndPhase_ = false;
  bool stepping_ = false;
};

class RoutineScheduler {
 public:
  using FailureHandler = std::function<void(std::exception_ptr)>;

  RoutineScheduler(const FrameTimes* times, FailureHandler onFailure);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first step at once. `owner` groups routines for StopAllOf; when `ownerLife` is given,
  // the routine stops as soon as that token expires.
  RoutineHandle Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife = {});
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const void* owner);
  void StopAll();

  void RunFrame();
  void RunEndOfFrame();

  std::size_t RunningCount() const;

 private:
  using StatePtr = std::shared_ptr<RoutineState>;
  void Resume(const StatePtr& s);
  void Step(const StatePtr& s);
  void Finish(const StatePtr& s);
  void Fail(const StatePtr& s, std::exception_ptr e);
  void StopState(const StatePtr& s);
  void Release(RoutineState& s);
  bool OwnerGone(const RoutineState& s) const;
  void TrackOwner(const void* owner, const StatePtr& s);
  bool Ready(RoutineState& s);
  void Compact();

  const FrameTimes* times_;
  FailureHandler onFailure_;
  std::vector<StatePtr> active_;
  std::unordered_map<const void*, std::vector<std::weak_ptr<RoutineState>>> byOwner_;
  std::deque<StatePtr> resumeQueue_;
  bool draining_ = false;
  bool inEndPhase_ = false;
};

}  // namespace platform
