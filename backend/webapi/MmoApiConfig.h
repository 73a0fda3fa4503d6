#pragma once
// The web API configuration asset: the game name that requests carry. Loaded from the built-in
// resources on first use and kept for the rest of the engine context's life.
#include <memory>
#include <string>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo {

struct MmoApiConfig {
  // None when the asset is missing: requests then carry JSON null.
  platform::Str gameName = platform::Str::Null();

  GAME_RECORD(MmoApiConfig, void, GAME_FIELD(gameName))
};

class MmoApiConfigProvider {
 public:
  // The folder of the asset inside the built-in resources; empty: the resources' root.
  static constexpr const char* CONFIG_PATH = "";
  static constexpr const char* CONFIG_NAME = "DefaultMmoApiConfig";

  // The loaded config; loads it on the first call.
  static const MmoApiConfig& Config();
  // Reads the asset; a missing or unreadable one gives an error line and an empty config.
  static std::shared_ptr<MmoApiConfig> Load();
};

}  // namespace KDR::Mmo
