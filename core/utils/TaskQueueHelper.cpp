/*
 * Keeps deferred calls in a deque guarded by one mutex and mirrors its length in an atomic,
 * written under that same lock, so the size can be read without locking.
 */
#include "core/utils/TaskQueueHelper.h"

namespace KDR::DataModels::Utils {

TaskQueueHelper& TaskQueueHelper::GetInstance() {
  static TaskQueueHelper instance;
  return instance;
}

void TaskQueueHelper::Enqueue(std::shared_ptr<TaskQueueItem> item) {
  std::lock_guard<std::mutex> lock(lock_);
  taskQueue_.push_back(std::move(item));
  size_.store(static_cast<int>(taskQueue_.size()), std::memory_order_relaxed);
}

std::shared_ptr<TaskQueueItem> TaskQueueHelper::Dequeue() {
  std::lock_guard<std::mutex> lock(lock_);
  if (taskQueue_.empty()) return nullptr;
  auto item = std::move(taskQueue_.front());
  taskQueue_.pop_front();
  size_.store(static_cast<int>(taskQueue_.size()), std::memory_order_relaxed);
  return item;
}

void TaskQueueHelper::ResetQueue() {
  std::lock_guard<std::mutex> lock(lock_);
  taskQueue_.clear();
  size_.store(0, std::memory_order_relaxed);
}

// The item leaves the queue before the yield, so a ResetQueue during that frame no longer cancels
// it. The action runs outside the lock and may enqueue more.
platform::Routine TaskQueueHelper::ProcessNextQueueTask() {
  std::shared_ptr<TaskQueueItem> item = Dequeue();
  co_yield nullptr;
  if (item && item->action) item->action(item->parameters);
}

}  // namespace KDR::DataModels::Utils
