/*
 * Runs posted jobs on a fixed set of threads and returns their completions to the context that
 * posted them. TryPost queues a job with that context's scheduler and life token; Run takes jobs
 * in arrival order, calls them unlocked and posts what they answer. The queue, running_, held_ and
 * stopping_ are shared under mutex_, with wake_ signalling workers and idle_ those in WaitIdle.
 */
#include "platform/engine/WorkerPool.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Task.h"

namespace platform {

WorkerPool::WorkerPool(std::size_t threads, std::size_t queueCapacity)
    : capacity_(std::max<std::size_t>(queueCapacity, 1)) {
  engine_ = Engine::CurrentOrNull();
  if (engine_) {
    engineLife_ = engine_->LifeToken();
    engine_->AddWorkerPool(this);
  }
  const std::size_t count = std::max<std::size_t>(threads, 1);
  workers_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  // The weak token tells whether the engine still exists, so an engine that went first is not
  // reached through the raw pointer.
  if (engine_ && !engineLife_.expired()) engine_->RemoveWorkerPool(this);
}

bool WorkerPool::TryPost(Job job) {
  if (!job) return false;
  TaskScheduler* scheduler = TaskScheduler::FromCurrentContext();
  Engine* engine = Engine::CurrentOrNull();
  if (!scheduler || !engine) return false;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || queue_.size() >= capacity_) return false;
    queue_.push_back({std::move(job), scheduler, engine->LifeToken()});
  }
  wake_.notify_one();
  return true;
}

std::size_t WorkerPool::Queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0 && (queue_.empty() || held_ || stopping_); });
}

void WorkerPool::Hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_all();
  idle_.notify_all();
}

void WorkerPool::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
    if (stopping_) return;
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    std::function<void()> completion;
    try {
      completion = entry.job();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    // The context went while the job ran: its completion has nowhere to run.
    if (completion && !entry.life.expired()) entry.scheduler->Post(std::move(completion));
    // Frees the job's captures while the lock is released, since their destructors may be slow.
    entry.job = nullptr;
    lock.lock();
    // Counted down only after the completion was posted, so a WaitIdle that sees zero running jobs
    // also finds their completions handed over.
    --running_;
    if (running_ == 0) idle_.notify_all();
  }
}

}  // namespace platform
