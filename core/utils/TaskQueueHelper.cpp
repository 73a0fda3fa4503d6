#include "core/utils/TaskQueueHelper.h"

namespace KDR::DataModels::Utils {

TaskQueueHelper& TaskQueueHelper::GetInstance() {
  static TaskQueueHelper instance;
  return instance;
}

void TaskQueueHelper::Enqueue(std::shared_ptr<TaskQueueItem> item) {
  std::lock_guard<std::mutex> lock(lock_);
  _taskQueue.push_back(std::move(item));
  size_.store(static_cast<int>(_taskQueue.size()), std::memory_order_relaxed);
}

std::shared_ptr<TaskQueueItem> TaskQueueHelper::Dequeue() {
  std::lock_guard<std::mutex> lock(lock_);
  if (_taskQueue.empty()) return nullptr;
  auto item = std::move(_taskQueue.front());
  _taskQueue.pop_front();
  size_.store(static_cast<int>(_taskQueue.size()), std::memory_order_relaxed);
  return item;
}

void TaskQueueHelper::ResetQueue() {
  std::lock_guard<std::mutex> lock(lock_);
  _taskQueue.clear();
  size_.store(0, std::memory_order_relaxed);
}

platform::Routine TaskQueueHelper::ProcessNextQueueTask() {
  std::shared_ptr<TaskQueueItem> item = Dequeue();
  co_yield nullptr;
  if (item && item->action) item->action(item->parameters);
}

}  // namespace KDR::DataModels::Utils
