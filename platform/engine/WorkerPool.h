#pragma once
// A few threads for work too slow for a frame (the slow hashes of passwords, PINs and one-time
// codes). Jobs wait in a bounded queue; a job's completion is handed to the main-thread dispatcher
// of the engine context that submitted it, so it runs in a later frame of that context. A full
// queue refuses the job at once: the caller answers "busy" rather than queueing without limit.
//
// The pool belongs to a component of the context it serves and must not outlive that context's
// dispatcher: its destructor drops the jobs still waiting (their completions never run) and joins
// the threads. On a manual clock (tests) every frame first waits until the pool is idle, so a
// completion arrives on the frame after its submission whatever the threads' timing.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class Engine;
class TaskScheduler;

class WorkerPool {
 public:
  // Work done on a worker; what it answers runs on the main thread (nothing when it answers none).
  using Job = std::function<std::function<void()>()>;

  // At least one thread and a queue of at least one job.
  WorkerPool(std::size_t threads, std::size_t queueCapacity);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Main thread of an engine context. False, and nothing runs, when the queue is full or no
  // context is current. A job that throws is logged and completes with nothing.
  bool TryPost(Job job);
  // `work()` on a worker, then `done(result)` on the submitting context's main thread.
  template <class Work, class Done>
  bool TrySubmit(Work work, Done done) {
    return TryPost([work = std::move(work), done = std::move(done)]() mutable -> std::function<void()> {
      auto result = work();
      return [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); };
    });
  }

  std::size_t threadCount() const { return workers_.size(); }
  std::size_t capacity() const { return capacity_; }
  // Jobs waiting for a worker (not those running).
  std::size_t Queued() const;
  // Until no job runs and none waits (or, while held, none can start).
  void WaitIdle();
  // Tests: while held no worker takes a job, so the queue fills as it would under load.
  void Hold(bool held);

 private:
  struct Entry {
    Job job;
    TaskScheduler* scheduler;
    std::weak_ptr<const void> life;
  };
  void Run();

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Entry> queue_;
  std::size_t running_ = 0;
  bool held_ = false;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  // The context whose manual-clock frames wait for this pool.
  Engine* engine_ = nullptr;
  std::weak_ptr<const void> engineLife_;
};

}  // namespace platform
