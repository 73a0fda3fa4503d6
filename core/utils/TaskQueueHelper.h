#pragma once
// A first-in-first-out queue of deferred calls that any thread may fill and that a routine empties
// one call per run.
#include <any>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/routines/Routine.h"

namespace KDR::DataModels::Utils {

struct TaskQueueItem {
  std::function<void(const std::vector<std::any>&)> action;
  std::vector<std::any> parameters;  // the arguments of the call
};

class TaskQueueHelper {
 public:
  // The one queue of the process.
  static TaskQueueHelper& GetInstance();

  void Enqueue(std::shared_ptr<TaskQueueItem> item);
  // The oldest item, or null when the queue is empty.
  std::shared_ptr<TaskQueueItem> Dequeue();
  int GetQueueSize() const { return size_.load(std::memory_order_relaxed); }
  void ResetQueue();
  // Takes the oldest item, waits one frame, then calls it (when there was one with an action).
  platform::Routine ProcessNextQueueTask();

 private:
  std::mutex lock_;
  std::deque<std::shared_ptr<TaskQueueItem>> taskQueue_;
  std::atomic<int> size_{0};
};

}  // namespace KDR::DataModels::Utils
