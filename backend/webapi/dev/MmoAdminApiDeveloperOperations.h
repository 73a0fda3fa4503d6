#pragma once
// Developer operations: each makes one web API call with sample arguments and writes the answer to
// the console. Nothing in the game calls them; they exist only in developer builds. The ones that
// change live state or send messages (tasks, codes, restart, deploy, bans, uploads, remote
// configurations, push messages) also need the setting WEBAPI_LIVE_OPERATIONS=1.
#include <cstdint>
#include <string>

namespace KDR::Mmo::Manager::Admin {

class MmoAdminApiDeveloperOperations {
 public:
  static constexpr const char* kLiveOperationsSetting = "WEBAPI_LIVE_OPERATIONS";

  int32_t testUserId = 0;
  int32_t testTaskId = 0;
  std::string testPhoneNumber;
  std::string testPhoneOtpTemplateId;
  std::string sampleUserName = "dev_sample_user";
  std::string sampleNameFragment = "dev_";
  std::string sampleEmail = "developer@example.invalid";
  std::string samplePushToken = "dev-sample-registration-token";

  void TestRegisterAdminDevice();
  void TestGetPlayerData();
  void TestSearchPlayer();
  void TestRegisterTournament();
  void TestGetAdminTasks();
  void TestCompleteAdminTask();
  void TestCheckUserLocation();
  void TestSendOtp();
  void TestSendPhoneOtp();
  void TestRestartServer();
  void TestDeployServer();
  void TestGetRequestBannedUsers();
  void TestUpdateBannedStatusForUsers();
  void TestUploadGameData();
  void TestCreateRemoteConfig();
  void TestPushNotification();
  void TestGetAllAdminRemoteConfig();
  void TestGetAdminRemoteConfig();

  // Whether WEBAPI_LIVE_OPERATIONS is "1"; otherwise writes why `operation` does nothing.
  static bool LiveOperationsAllowed(const char* operation);
};

}  // namespace KDR::Mmo::Manager::Admin
