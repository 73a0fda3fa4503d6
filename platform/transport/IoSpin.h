#pragma once
// How long an idle transport thread keeps looking for work before it sleeps. Waking a sleeping
// thread costs tens of microseconds, more than a message and its answer on loopback; looking costs a
// core. A thread woken soon after it went to sleep would have caught that work by looking a little
// longer, so its next look lasts twice that gap, up to `longest`; once a gap passes `longest` it
// looks for `shortest` again. Work that comes back within `longest` keeps the thread awake, and
// anything slower costs no more looking than `shortest` a sleep.
#include <algorithm>
#include <chrono>

namespace platform {

class IoSpin {
 public:
  using Duration = std::chrono::microseconds;

  IoSpin(Duration shortest, Duration longest)
      : shortest_(std::max(shortest, Duration::zero())), longest_(std::max(longest, shortest_)), current_(shortest_) {}

  Duration current() const { return current_; }

  // The thread slept: `idle` is the whole time from its last work to the work that woke it, the
  // look before the sleep included.
  void Slept(Duration idle) {
    if (idle > longest_) {
      current_ = shortest_;
      return;
    }
    current_ = std::min(longest_, std::max(current_, 2 * idle));
  }

 private:
  Duration shortest_;
  Duration longest_;
  Duration current_;
};

}  // namespace platform
