#pragma once
// The dependency check of the mobile SDK family that the app-analytics and push-messaging SDKs
// belong to: it checks, and fixes where it can, what the SDKs need on the device.
#include <cstdint>
#include <string_view>

#include "platform/engine/Task.h"

namespace platform {

enum class DependencyStatus : int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

// The member's name; "Unknown" for a number that names none.
constexpr std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

class IPlatformDependencies {
 public:
  virtual ~IPlatformDependencies() = default;
  // Starts the check; the task may end on any thread, and may fail or be cancelled.
  virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};

}  // namespace platform
