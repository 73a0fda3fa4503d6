/*
 * Turns one remembered press into pointer down and up edges by comparing its frame number with the
 * current frame count.
 */
#include "apps/common/HeadlessDevice.h"

#include "core/scene/SceneUtilsDevice.h"
#include "platform/engine/Time.h"

namespace app {

std::optional<std::string> HeadlessDevice::DeviceUniqueIdentifier() const {
  return KDR::Scene::SceneUtils::MachineDeviceId();
}

void HeadlessDevice::Press(platform::Vector2 at) {
  pressedAt_ = at;
  pressFrame_ = platform::Time::frameCount();
}

// A press asked in frame 100 reads as down in frame 101 only, and as up in 102.
bool HeadlessDevice::GetPrimaryDown() const { return platform::Time::frameCount() == pressFrame_ + 1; }

bool HeadlessDevice::GetPrimaryUp() const { return platform::Time::frameCount() == pressFrame_ + 2; }

}  // namespace app
