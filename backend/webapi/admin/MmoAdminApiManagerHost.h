#pragma once
// The scene component that configures the admin web API client when it starts, and packs the
// game's icon assets into a zip file on request. Server and tool programs only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace KDR::Mmo::Manager::Admin {

class MmoAdminApiManagerHost : public platform::Component {
 public:
  // Deployment settings read when the component wakes (README: settings).
  static constexpr const char* kUrlSetting = "ADMIN_API_URL";
  static constexpr const char* kVersionSetting = "ADMIN_API_VERSION";
  static constexpr const char* kSecretKeySetting = "ADMIN_API_SECRET_KEY";
  static constexpr const char* kTimeOutSetting = "ADMIN_API_TIMEOUT";

  std::string apiUrl;
  std::string apiVersion;
  std::string apiSecretKey;
  int32_t timeOut = 100;

  // Packs every icon of `basePath` (the project's "Assets/Game" folder) and its card table into
  // basePath/"game_data" and basePath/"game_data.zip"; answers the zip's bytes, none when the output
  // folder is missing after the copies. File-system failures throw.
  static std::optional<std::string> CreateGameData(const std::string& basePath);
  // The same for the engine's project folder (the parent of the resources folder).
  std::optional<std::string> CreateGameData();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace KDR::Mmo::Manager::Admin
