/*
 * Writes the device's operating-system family and identifier to the local settings again on each
 * Initialize call; the object, one per engine context, holds no state of its own.
 */
#include "backend/webapi/MmoApiUtils.h"

#include "backend/webapi/MmoApiSettings.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/LocalPrefs.h"
#include "platform/engine/ContextLocal.h"

namespace KDR::Mmo {

MmoApiUtils& MmoApiUtils::Instance() {
  static const platform::ContextLocal<MmoApiUtils> instance;
  return instance.Get();
}

void MmoApiUtils::Initialize() {
  LocalPrefs::Save<platform::Str>(MmoApiSettings::DEVICE_OS, KDR::Scene::SceneUtils::GetOSFamily());
  LocalPrefs::Save<platform::Str>(MmoApiSettings::DEVICE_ID, KDR::Scene::SceneUtils::GetDeviceID());
}

}  // namespace KDR::Mmo
