/*
 * Queues jobs under a mutex until Drain runs them on its caller's thread; Post also wakes a thread
 * blocked in WaitForWork.
 */
#include "platform/engine/Dispatcher.h"

#include <chrono>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace platform {

TaskScheduler* TaskScheduler::FromCurrentContext() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->dispatcher() : nullptr;
}

void MainThreadDispatcher::Post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  cv_.notify_one();
}

std::size_t MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets the jobs run without the lock, so a job may call Post; what it
    // posts waits for the next Drain.
    jobs.swap(queue_);
  }
  for (auto& job : jobs) {
    try {
      job();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  return jobs.size();
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::WaitForWork(double seconds) {
  if (seconds <= 0) return;
  std::unique_lock lock(mutex_);
  // The predicate makes this return at once when jobs are already queued, and go on waiting after
  // a spurious wakeup.
  cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !queue_.empty(); });
}

}  // namespace platform
