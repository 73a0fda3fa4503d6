/*
 * Loads the configuration asset on first use and keeps it in a slot of the engine context. Load()
 * falls back to a default config, so the slot is filled either way and a failed load is not
 * repeated by Config().
 */
#include "backend/webapi/MmoApiConfig.h"

#include <string_view>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/media/Resources.h"
#include "platform/records/Json.h"

namespace KDR::Mmo {

namespace {

std::shared_ptr<MmoApiConfig>& Slot() {
  static const platform::ContextLocal<std::shared_ptr<MmoApiConfig>> config;
  return config.Get();
}

std::string ResourceName() {
  std::string_view path = MmoApiConfigProvider::CONFIG_PATH;
  // Avoids a leading slash: a folder "Api" would give "Api/DefaultMmoApiConfig", an empty one just
  // the name.
  if (path.empty()) return MmoApiConfigProvider::CONFIG_NAME;
  return std::string(path) + "/" + MmoApiConfigProvider::CONFIG_NAME;
}

}  // namespace

const MmoApiConfig& MmoApiConfigProvider::Config() {
  auto& config = Slot();
  if (!config) config = Load();
  return *config;
}

std::shared_ptr<MmoApiConfig> MmoApiConfigProvider::Load() {
  const std::string name = ResourceName();
  if (auto text = platform::Resources::LoadText(name)) {
    auto config = std::make_shared<MmoApiConfig>();
    // On failure this object is dropped, so a half-read config is not returned.
    if (platform::TryReadJsonText(*text, *config)) return config;
  }
  platform::Debug::LogError("Can't find MmoApiConfig file in Resources/" + name +
                            ".asset. Please add one, we will use fallback first");
  return std::make_shared<MmoApiConfig>();
}

}  // namespace KDR::Mmo
