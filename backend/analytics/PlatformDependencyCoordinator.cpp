/*
 * Hands out one shared dependency check per engine context. The static call looks up the
 * platform's checker and passes it to the context's own coordinator, which starts the check and
 * keeps its task for later callers.
 */
#include "backend/analytics/PlatformDependencyCoordinator.h"

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"

namespace KDR::Manager {

namespace {

PlatformDependencyCoordinator& OfRunningContext() {
  static const platform::ContextLocal<PlatformDependencyCoordinator> coordinator;
  return coordinator.Get();
}

}  // namespace

bool PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported() {
  return platform::Service<platform::IPlatformDependencies>::Get() == nullptr;
}

platform::Task<PlatformDependencyCoordinator::Status> PlatformDependencyCoordinator::GetDependenciesTask() {
  auto* sdk = platform::Service<platform::IPlatformDependencies>::Get();
  if (!sdk) return {};
  return OfRunningContext().GetDependenciesTask(*sdk);
}

platform::Task<PlatformDependencyCoordinator::Status> PlatformDependencyCoordinator::GetDependenciesTask(
    platform::IPlatformDependencies& sdk) {
  std::lock_guard lock(SyncRoot);
  // Started under the lock, so two first callers cannot both start it; if the start throws,
  // nothing is stored and the next call tries again.
  if (!dependencyTask) dependencyTask = sdk.CheckAndFixDependenciesAsync();
  return *dependencyTask;
}

}  // namespace KDR::Manager
