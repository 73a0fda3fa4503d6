#include "apps/common/HeadlessDevice.h"

#include "core/scene/SceneUtilsDevice.h"

namespace app {

std::optional<std::string> HeadlessDevice::DeviceUniqueIdentifier() const {
  return KDR::Scene::SceneUtils::MachineDeviceId();
}

}  // namespace app
