#pragma once
// The one dependency check of the mobile SDK family that the app-analytics provider and the push
// manager share: whoever asks first starts it, and every caller gets the same pending task.
#include <mutex>
#include <optional>

#include "platform/engine/Task.h"
#include "platform/services/PlatformDependencies.h"

namespace KDR::Manager {

class PlatformDependencyCoordinator {
 public:
  using Status = platform::DependencyStatus;

  // True when the running platform has no native library of the SDK family (no dependency check is
  // provided): the app-analytics provider is skipped and push messaging reports itself disabled.
  static bool IsNativeEditorRuntimeUnsupported();
  // The check of the running engine context, started on the first call; an empty task when the
  // platform has none.
  static platform::Task<Status> GetDependenciesTask();

  // The check of this coordinator, started through `sdk` on the first call. Any thread.
  platform::Task<Status> GetDependenciesTask(platform::IPlatformDependencies& sdk);

 private:
  std::mutex SyncRoot;
  std::optional<platform::Task<Status>> dependencyTask;
};

}  // namespace KDR::Manager
