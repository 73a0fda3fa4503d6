#pragma once
// Tests only: a dependency check that stays pending until the test ends it (or the fake goes, which
// cancels it), counting how often it was started; bound while it lives.
#include <exception>
#include <stdexcept>

#include "platform/engine/Service.h"
#include "platform/services/PlatformDependencies.h"

namespace platform::testing {

class RecordingPlatformDependencies final : public IPlatformDependencies {
 public:
  RecordingPlatformDependencies() = default;
  // A task left pending would keep its continuations (and itself) for good.
  ~RecordingPlatformDependencies() override { source_.SetCanceled(); }
  RecordingPlatformDependencies(const RecordingPlatformDependencies&) = delete;
  RecordingPlatformDependencies& operator=(const RecordingPlatformDependencies&) = delete;

  Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
    ++checks;
    return source_.task();
  }
  // Any thread.
  void Complete(DependencyStatus status) { source_.SetResult(status); }
  void Fail() { source_.SetException(std::make_exception_ptr(std::runtime_error("dependency check failed"))); }
  void Cancel() { source_.SetCanceled(); }

  int checks = 0;

 private:
  TaskCompletionSource<DependencyStatus> source_;
  ServiceBinding<IPlatformDependencies> binding_{this};
};

}  // namespace platform::testing
