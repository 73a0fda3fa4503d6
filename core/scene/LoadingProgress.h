#pragma once
// A process-wide counter of loading work with change events. Main thread only, except that the
// events may be subscribed to from any thread.
#include <functional>
#include <string>

#include "core/utils/Signal.h"

namespace KDR::Scene {

class LoadingProgress {
 public:
  static float Progress();
  // Stores it and raises OnProgressChanged(task, progress).
  static void SetProgress(float value);
  static float Task();
  // taskNumber > -1: task = DefaultTask + taskNumber, Progress = 0, then OnRegisterTask(task).
  static void Register(float taskNumber);
  // Adds to Progress; once it reaches or passes the task, OnLoadComplete and both reset to 0.
  static void TaskComplete(float numberComplete);
  // OnEndTask(message), then progress and task 0 without a change event.
  static void EndTask(const std::string& message);
  static void ResetTask();

  static Signal<float, float>& OnProgressChanged();  // (task, progress)
  static std::function<void(float)>& OnRegisterTask();
  static Signal<>& OnLoadComplete();
  static Signal<const std::string&>& OnEndTask();
  static float& DefaultTask();
};

}  // namespace KDR::Scene
