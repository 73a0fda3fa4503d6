#pragma once
// Hands work from the threads of outside SDKs over to the main thread. The owner (a component)
// keeps the queue in a shared pointer and drains it once a frame; callbacks keep a weak pointer, so
// work that arrives after the owner is gone is dropped instead of touching freed state.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class MainThreadQueue {
 public:
  // The calling thread becomes the main thread.
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Any thread.
  void Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // Main thread: runs jobs one at a time, outside the lock, until none is left (jobs posted by a
  // running job run in the same drain). Answers the number run.
  std::size_t Drain() {
    std::size_t ran = 0;
    for (;;) {
      std::function<void()> job;
      {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return ran;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      ++ran;
      if (job) job();
    }
  }
  std::size_t Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

  // Runs `job` at once when called on the queue's main thread, else posts it; dropped when the
  // queue is gone.
  static void RunOrPost(const std::weak_ptr<MainThreadQueue>& queue, std::function<void()> job) {
    auto q = queue.lock();
    if (!q) return;
    if (q->IsMainThread()) {
      q.reset();
      job();
    } else {
      q->Post(std::move(job));
    }
  }

 private:
  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
};

}  // namespace platform
