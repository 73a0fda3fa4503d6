#pragma once
// The scene component that configures the game web API client: when it starts it copies its
// settings into the client and marks the client initialised. At most one is registered; a later
// one destroys its own scene object. The registered one survives scene loads.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

class IMmoApiManager;

namespace KDR::Mmo::Manager {

class MmoApiManagerHost : public platform::Component {
 public:
  // Deployment settings read when the component wakes (README: settings).
  static constexpr const char* kUrlSetting = "GAME_API_URL";
  static constexpr const char* kVersionSetting = "GAME_API_VERSION";
  static constexpr const char* kSecretKeySetting = "GAME_API_SECRET_KEY";
  static constexpr const char* kTimeOutSetting = "GAME_API_TIMEOUT";

  std::string apiUrl;
  std::string apiVersion;
  std::string apiSecretKey;
  int32_t timeOut = 100;

  // The registered component; else the first one in the loaded scenes, which is then registered.
  static MmoApiManagerHost* Instance();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The game client as the context's IMmoApiManager, while this host is the registered one.
  std::shared_ptr<IMmoApiManager> gameApi_;
};

}  // namespace KDR::Mmo::Manager
