#include "backend/webapi/dev/MmoAdminApiDeveloperOperations.h"

#include <optional>

#include "backend/webapi/admin/MmoAdminApiManager.h"
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"
#include "core/scene/SceneUtilsDevice.h"
#include "data/ports/IDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/savefile/DeploymentSettings.h"

namespace KDR::Mmo::Manager::Admin {

namespace {

using namespace KDR::Mmo::DataModels;
namespace Res = KDR::Mmo::DataModels::Admin::Response;
namespace Req = KDR::Mmo::DataModels::Admin::Request;

MmoAdminApiManager& Api() { return MmoAdminApiManager::Instance(); }

template <class T>
std::function<void(std::shared_ptr<T>)> LogAnswer() {
  return [](std::shared_ptr<T> answer) { platform::Debug::Log("Response: " + (answer ? answer->ToJson() : "null")); };
}

ErrorCallback LogError() {
  return [](int32_t code, const std::string& text) {
    platform::Debug::LogError("Error: " + std::to_string(code) + " message: " + text);
  };
}

// The data hub's server index; none (with a line saying so) without a hub.
std::optional<std::string> Requester(const char* operation) {
  if (auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get())
    return std::to_string(hub->serverIndex());
  platform::Debug::LogWarning(std::string("[MmoAdminApiDeveloperOperations] ") + operation +
                              " needs the data hub's server configuration");
  return std::nullopt;
}

}  // namespace

bool MmoAdminApiDeveloperOperations::LiveOperationsAllowed(const char* operation) {
  auto value = platform::DeploymentSetting(kLiveOperationsSetting);
  if (value && *value == "1") return true;
  platform::Debug::LogWarning(std::string("[MmoAdminApiDeveloperOperations] ") + operation +
                              " acts on the live service; set " + kLiveOperationsSetting + "=1 to allow it");
  return false;
}

void MmoAdminApiDeveloperOperations::TestRegisterAdminDevice() {
  Api().RegisterAdminDevice(LogAnswer<Res::RegisterAdminDeviceResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestGetPlayerData() {
  Api().GetPlayerData(testUserId, LogAnswer<Res::GetPlayerDataResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestSearchPlayer() {
  Api().SearchPlayer(sampleNameFragment, LogAnswer<Res::SearchPlayerResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestRegisterTournament() {
  if (!LiveOperationsAllowed("TestRegisterTournament")) return;
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  std::string requester = hub ? std::to_string(hub->serverIndex()) : "Test";
  Common::Tasks::RegisterTournamentTask task(
      sampleUserName, Common::AdminTaskTypeName(Common::AdminTaskType::REGISTER_TOURNAMENT), "Beta");
  Api().CreateAdminTask(task, requester, LogAnswer<Res::CreateAdminTaskResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestGetAdminTasks() {
  auto requester = Requester("TestGetAdminTasks");
  if (!requester) return;
  Api().GetAdminTasks(*requester, LogAnswer<Res::GetAdminTasksResponse>(), {}, {}, true);
}

void MmoAdminApiDeveloperOperations::TestCompleteAdminTask() {
  if (!LiveOperationsAllowed("TestCompleteAdminTask")) return;
  auto requester = Requester("TestCompleteAdminTask");
  if (!requester) return;
  Api().CompleteAdminTask(*requester, testTaskId, Common::AdminTaskStatusType::Completed,
                          LogAnswer<Res::CompleteAdminTaskResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestCheckUserLocation() {
  Api().CheckUserLocation(sampleUserName, LogAnswer<Res::CheckUserLocationResponse>(), {}, {});
}

void MmoAdminApiDeveloperOperations::TestSendOtp() {
  if (!LiveOperationsAllowed("TestSendOtp")) return;
  Api().SendOtp("12345", sampleEmail, sampleUserName, LogAnswer<Res::SendOtpResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestSendPhoneOtp() {
  if (!LiveOperationsAllowed("TestSendPhoneOtp")) return;
  platform::List<Req::ZnsTemplateData> data{Req::ZnsTemplateData("otp", "123456")};
  Api().SendZns(testPhoneNumber, testPhoneOtpTemplateId, data, LogAnswer<Res::SendZnsResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestRestartServer() {
  if (!LiveOperationsAllowed("TestRestartServer")) return;
  auto requester = Requester("TestRestartServer");
  if (!requester) return;
  Api().RestartServer(*requester, LogAnswer<Res::RestartServerResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestDeployServer() {
  if (!LiveOperationsAllowed("TestDeployServer")) return;
  auto requester = Requester("TestDeployServer");
  if (!requester) return;
  Api().DeployServer(*requester, LogAnswer<Res::DeployServerResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestGetRequestBannedUsers() {
  Api().GetRequestBannedUsers(
      [](std::shared_ptr<Res::GetRequestBannedUsersResponse> answer) {
        if (!answer) return;
        for (const auto& account : answer->requestBannedAccounts)
          platform::Debug::Log("Account: " + (account ? account->ToJson() : "null"));
      },
      LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestUpdateBannedStatusForUsers() {
  if (!LiveOperationsAllowed("TestUpdateBannedStatusForUsers")) return;
  platform::List<platform::Str> users{sampleUserName, sampleUserName + "_2"};
  Api().UpdateBannedStatusForUsers(Common::AccountBannedStatus::Banned, users,
                                   LogAnswer<Res::UpdateBannedStatusForUsersResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestUploadGameData() {
  if (!LiveOperationsAllowed("TestUploadGameData")) return;
  std::optional<std::string> bytes;
  try {
    bytes = KDR::Scene::SceneUtils::CreateGameDataStream({});
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[MmoAdminApiDeveloperOperations] Cannot pack the game data: ") + e.what());
    return;
  }
  if (!bytes) return;
  Api().UploadGameData(*bytes, "game_data.zip", LogAnswer<Res::UploadGameDataResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestCreateRemoteConfig() {
  if (!LiveOperationsAllowed("TestCreateRemoteConfig")) return;
  Api().CreateRemoteConfig("Test_AppVersion", "Android", R"({"transmissionType":1})",
                           LogAnswer<Res::CreateRemoteConfigResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestPushNotification() {
  if (!LiveOperationsAllowed("TestPushNotification")) return;
  Req::PushNotificationRequest request({samplePushToken}, "ALARM", "Your base is under attack");
  Api().SendPushNotification(std::move(request), LogAnswer<Res::PushNotificationResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestGetAllAdminRemoteConfig() {
  Api().GetAllAdminRemoteConfig(LogAnswer<Res::GetAdminRemoteConfigResponse>(), LogError(), {});
}

void MmoAdminApiDeveloperOperations::TestGetAdminRemoteConfig() {
  Api().GetAdminRemoteConfig("2.1.6", "Android", LogAnswer<Res::GetAdminRemoteConfigResponse>(), LogError(), {});
}

}  // namespace KDR::Mmo::Manager::Admin
