#pragma once
// The scene component that configures the admin web API client when it starts, and packs the
// game's icon assets into a zip file on request. Server and tool programs only. Once configured
// (an address set) it answers the client's port for the other subsystems.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "session/ports/IMmoAdminApiManager.h"

namespace KDR::Mmo::Manager::Admin {

class MmoAdminApiManagerHost : public platform::Component, public IMmoAdminApiManager {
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

  // ---- the port, over MmoAdminApiManager::Instance()
  void SendZns(const std::string& phoneNumber, const std::string& templateId,
               const std::vector<std::pair<std::string, std::string>>& templateData, Done onComplete, Failed onError,
               TimedOut onTimeout) override;
  void SendOtp(const std::string& otp, const std::string& email, const std::string& username, Done onComplete,
               Failed onError, TimedOut onTimeout) override;
  void GetAdminTasks(const std::string& requester, TasksReceived onComplete, Failed onError,
                     TimedOut onTimeout) override;
  void CompleteAdminTask(const std::string& requester, int32_t taskId, int32_t status, Done onComplete, Failed onError,
                         TimedOut onTimeout) override;
  void CreateAdminTask(const std::string& username, const std::string& taskName, const std::string& receiver,
                       const std::string& requester, Done onComplete, Failed onError, TimedOut onTimeout) override;
  // A TransferAccountTask (its detail carries both servers), addressed to the destination and
  // requested by the server the user leaves.
  void CreateTransferTask(const std::string& userName, const std::string& sourceServerId,
                          const std::string& targetServerId, Done onComplete, Failed onError,
                          TimedOut onTimeout) override;
  void SendPushNotification(const std::vector<std::string>& receiverTokens, const std::string& title,
                            const std::string& message, Done onComplete, Failed onError, TimedOut onTimeout) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::optional<platform::ServiceBinding<IMmoAdminApiManager>> binding_;
};

}  // namespace KDR::Mmo::Manager::Admin
