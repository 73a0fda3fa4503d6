#pragma once
// The requests and answers of the admin web API's operations. Each request carries the admin
// device's identifier and platform; each answer travels as the envelope's `data`.
#include <cstdint>
#include <memory>
#include <string>

#include "backend/webapi/BaseMmoRequest.h"
#include "backend/webapi/CommonRecords.h"
#include "backend/webapi/admin/AdminTaskRecords.h"
#include "data/download/RemoteConfig.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Admin::Request {

using Common::MmoRequestHeaders;

class BaseMmoAdminRequest : public KDR::DataModels::BaseModels::BaseModel {
 public:
  platform::Str adminDeviceId = "";
  platform::Str adminDeviceOS = "";

  void SetPOSTMethod() { httpMethod = "POST"; }
  void SetGETMethod() { httpMethod = "GET"; }
  void SetPUTMethod() { httpMethod = "PUT"; }
  const std::string& GetHttpMethod() const { return httpMethod; }
  const MmoRequestHeaders& GetRequestHeaders() const { return headers; }
  // The bytes go as a file upload; the form supplies its own content type.
  void SetUploadFile(std::string bytes);
  const std::string& GetUploadFile() const { return UploadFile; }

  template <class T>
  void Init() {
    Prepare();
  }

 private:
  void Prepare();

  platform::Str httpMethod = "POST";
  MmoRequestHeaders headers;
  std::string UploadFile;

 public:
  GAME_MODEL(BaseMmoAdminRequest, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(adminDeviceId),
             GAME_FIELD(adminDeviceOS), GAME_FIELD(httpMethod, platform::kNotSerialized),
             GAME_FIELD(headers, platform::kNotSerialized), GAME_FIELD(UploadFile, platform::kNotSerialized))
};

struct RegisterAdminDeviceRequest : BaseMmoAdminRequest {
  GAME_MODEL(RegisterAdminDeviceRequest, BaseMmoAdminRequest)
};

struct GetPlayerDataRequest : BaseMmoAdminRequest {
  int32_t userId = 0;
  GAME_MODEL(GetPlayerDataRequest, BaseMmoAdminRequest, GAME_FIELD(userId))
};

struct SearchPlayerRequest : BaseMmoAdminRequest {
  platform::Str username = "";
  GAME_MODEL(SearchPlayerRequest, BaseMmoAdminRequest, GAME_FIELD(username))
};

struct CreateAdminTaskRequest : BaseMmoAdminRequest {
  platform::Str username = "";
  platform::Str taskName = "";
  platform::Str taskDetail = "";
  platform::Str receiver = "Admin";
  platform::Str requester = "";

  // An empty or null receiver becomes "Admin"; a null requester the empty text.
  CreateAdminTaskRequest(platform::Str username_, platform::Str taskName_, platform::Str taskDetail_,
                         platform::Str receiver_ = nullptr, platform::Str requester_ = nullptr);

  GAME_MODEL(CreateAdminTaskRequest, BaseMmoAdminRequest, GAME_FIELD(username), GAME_FIELD(taskName),
             GAME_FIELD(taskDetail), GAME_FIELD(receiver), GAME_FIELD(requester))
};

struct GetAdminTasksRequest : BaseMmoAdminRequest {
  platform::Str requester = "";
  GAME_MODEL(GetAdminTasksRequest, BaseMmoAdminRequest, GAME_FIELD(requester))
};

struct CompleteAdminTaskRequest : BaseMmoAdminRequest {
  int32_t taskId = 0;
  platform::Str requester = "";
  Common::AdminTaskStatusType taskStatus = Common::AdminTaskStatusType::Pending;
  GAME_MODEL(CompleteAdminTaskRequest, BaseMmoAdminRequest, GAME_FIELD(taskId), GAME_FIELD(requester),
             GAME_FIELD(taskStatus))
};

struct SendOtpRequest : BaseMmoAdminRequest {
  platform::Str otp = "";
  platform::Str email = "";
  platform::Str username = "";
  GAME_MODEL(SendOtpRequest, BaseMmoAdminRequest, GAME_FIELD(otp), GAME_FIELD(email), GAME_FIELD(username))
};

struct SendSmsRequest : BaseMmoAdminRequest {
  platform::Str otp = "";
  platform::Str username = "";
  platform::List<platform::Str> phoneNumbers = platform::List<platform::Str>{};
  platform::Str message = "";
  GAME_MODEL(SendSmsRequest, BaseMmoAdminRequest, GAME_FIELD(otp), GAME_FIELD(username), GAME_FIELD(phoneNumbers),
             GAME_FIELD(message))
};

struct ZnsTemplateData {
  platform::Str key = "";
  platform::Str value = "";

  ZnsTemplateData() = default;
  ZnsTemplateData(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}

  GAME_RECORD(ZnsTemplateData, void, GAME_FIELD(key), GAME_FIELD(value))
};

struct SendZnsRequest : BaseMmoAdminRequest {
  platform::Str phoneNumber = "";
  platform::Str templateId = "";
  platform::List<ZnsTemplateData> templateData = platform::List<ZnsTemplateData>{};
  GAME_MODEL(SendZnsRequest, BaseMmoAdminRequest, GAME_FIELD(phoneNumber), GAME_FIELD(templateId),
             GAME_FIELD(templateData))
};

struct RestartServerRequest : BaseMmoAdminRequest {
  platform::Str requester = "";
  GAME_MODEL(RestartServerRequest, BaseMmoAdminRequest, GAME_FIELD(requester))
};

struct DeployServerRequest : BaseMmoAdminRequest {
  platform::Str requester = "";
  GAME_MODEL(DeployServerRequest, BaseMmoAdminRequest, GAME_FIELD(requester))
};

struct GetRequestBannedUsersRequest : BaseMmoAdminRequest {
  GAME_MODEL(GetRequestBannedUsersRequest, BaseMmoAdminRequest)
};

struct UpdateBannedStatusForUsersRequest : BaseMmoAdminRequest {
  Common::AccountBannedStatus newBannedStatus = Common::AccountBannedStatus::Banned;
  platform::List<platform::Str> userList = platform::List<platform::Str>{};
  GAME_MODEL(UpdateBannedStatusForUsersRequest, BaseMmoAdminRequest, GAME_FIELD(newBannedStatus), GAME_FIELD(userList))
};

struct UploadGameDataRequest : BaseMmoAdminRequest {
  GAME_MODEL(UploadGameDataRequest, BaseMmoAdminRequest)
};

struct CreateRemoteConfigRequest : BaseMmoAdminRequest {
  platform::Str gameName = "";
  platform::Str appVersion = "";
  platform::Str deviceOs = "";
  // The configuration as JSON text.
  platform::Str remoteConfig = "";
  GAME_MODEL(CreateRemoteConfigRequest, BaseMmoAdminRequest, GAME_FIELD(gameName), GAME_FIELD(appVersion),
             GAME_FIELD(deviceOs), GAME_FIELD(remoteConfig))
};

struct PushNotificationRequest : BaseMmoAdminRequest {
  // Device registration tokens: secrets, never logged.
  platform::List<platform::Str> receiverTokens = platform::List<platform::Str>{};
  platform::Str title = "";
  platform::Str message = "";

  PushNotificationRequest(platform::List<platform::Str> tokens, std::string title_, std::string message_)
      : PushNotificationRequest() {
    receiverTokens = std::move(tokens);
    title = std::move(title_);
    message = std::move(message_);
  }

  GAME_MODEL(PushNotificationRequest, BaseMmoAdminRequest, GAME_FIELD(receiverTokens), GAME_FIELD(title),
             GAME_FIELD(message))
};

struct GetAdminRemoteConfigRequest : BaseMmoAdminRequest {
  platform::Str gameName = "";
  platform::Str appVersion = "";
  platform::Str deviceOs = "";
  GAME_MODEL(GetAdminRemoteConfigRequest, BaseMmoAdminRequest, GAME_FIELD(gameName), GAME_FIELD(appVersion),
             GAME_FIELD(deviceOs))
};

struct CheckUserLocationRequest : BaseMmoAdminRequest {
  platform::Str username = "";
  GAME_MODEL(CheckUserLocationRequest, BaseMmoAdminRequest, GAME_FIELD(username))
};

}  // namespace KDR::Mmo::DataModels::Admin::Request

namespace KDR::Mmo::DataModels::Admin::Response {

struct BaseMmoAdminResponse : KDR::DataModels::BaseModels::BaseModel {
  GAME_MODEL(BaseMmoAdminResponse, KDR::DataModels::BaseModels::BaseModel)
};

#define BACKEND_EMPTY_ADMIN_RESPONSE(Name) \
  struct Name : BaseMmoAdminResponse {     \
    GAME_MODEL(Name, BaseMmoAdminResponse) \
  };
BACKEND_EMPTY_ADMIN_RESPONSE(RegisterAdminDeviceResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(CreateAdminTaskResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(CompleteAdminTaskResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(SendOtpResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(SendSmsResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(SendZnsResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(RestartServerResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(DeployServerResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(UpdateBannedStatusForUsersResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(UploadGameDataResponse)
BACKEND_EMPTY_ADMIN_RESPONSE(PushNotificationResponse)
#undef BACKEND_EMPTY_ADMIN_RESPONSE

struct GetPlayerDataResponse : BaseMmoAdminResponse {
  std::shared_ptr<Common::GameAccount> account;
  GAME_MODEL(GetPlayerDataResponse, BaseMmoAdminResponse, GAME_FIELD(account))
};

struct SearchPlayerResponse : BaseMmoAdminResponse {
  platform::List<std::shared_ptr<Common::GameAccount>> accounts =
      platform::List<std::shared_ptr<Common::GameAccount>>::Null();
  GAME_MODEL(SearchPlayerResponse, BaseMmoAdminResponse, GAME_FIELD(accounts))
};

struct GetAdminTasksResponse : BaseMmoAdminResponse {
  platform::List<std::shared_ptr<Common::Tasks::BaseTask>> tasks =
      platform::List<std::shared_ptr<Common::Tasks::BaseTask>>::Null();
  GAME_MODEL(GetAdminTasksResponse, BaseMmoAdminResponse, GAME_FIELD(tasks))
};

struct GetRequestBannedUsersResponse : BaseMmoAdminResponse {
  platform::List<std::shared_ptr<Common::GameAccount>> requestBannedAccounts =
      platform::List<std::shared_ptr<Common::GameAccount>>::Null();
  GAME_MODEL(GetRequestBannedUsersResponse, BaseMmoAdminResponse, GAME_FIELD(requestBannedAccounts))
};

struct CreateRemoteConfigResponse : BaseMmoAdminResponse {
  std::shared_ptr<KDR::DataModels::BaseModels::KdrRemoteConfig> remoteConfig;
  GAME_MODEL(CreateRemoteConfigResponse, BaseMmoAdminResponse, GAME_FIELD(remoteConfig))
};

struct GetAdminRemoteConfigResponse : BaseMmoAdminResponse {
  platform::List<std::shared_ptr<Common::RemoteConfigRecord>> remoteConfigs =
      platform::List<std::shared_ptr<Common::RemoteConfigRecord>>::Null();
  GAME_MODEL(GetAdminRemoteConfigResponse, BaseMmoAdminResponse, GAME_FIELD(remoteConfigs))
};

struct CheckUserLocationResponse : BaseMmoAdminResponse {
  platform::Str username = platform::Str::Null();
  platform::Str currentServer = platform::Str::Null();
  GAME_MODEL(CheckUserLocationResponse, BaseMmoAdminResponse, GAME_FIELD(username), GAME_FIELD(currentServer))
};

}  // namespace KDR::Mmo::DataModels::Admin::Response
