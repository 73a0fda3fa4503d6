#pragma once
// The main-thread dispatcher: other threads post completions; the frame loop drains them.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/Task.h"

namespace platform {

class MainThreadDispatcher : public TaskScheduler {
 public:
  // Any thread.
  void Post(std::function<void()> job) override;
  // Main thread: runs every job posted before the call, in posting order. A job that throws is
  // logged and the rest still run. Answers the number of jobs run.
  std::size_t Drain();
  std::size_t Pending() const;
  // Blocks the caller until a job is posted or the time passes; used by the frame pacing.
  void WaitForWork(double seconds);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace platform
