#include "backend/webapi/admin/MmoAdminApiManager.h"

#include <cctype>

#include "backend/webapi/MmoApiConfig.h"
#include "backend/webapi/WebApiJson.h"
#include "backend/webapi/admin/MmoAdminApiEndpoints.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace KDR::Mmo::Manager::Admin {

namespace {

using namespace KDR::Mmo::DataModels;
namespace Req = KDR::Mmo::DataModels::Admin::Request;
namespace Res = KDR::Mmo::DataModels::Admin::Response;
using E = KDR::Mmo::MmoAdminApiEndpoints;

template <class T>
struct Wrapped {
  MmoAdminApiManager::CompleteCallback<T> complete;
  ErrorCallback error;
  TimeoutCallback timeout;
};

// The operation's own callbacks around the caller's: an error is logged with its code first.
template <class T>
Wrapped<T> Wrap(MmoAdminApiManager::CompleteCallback<T> onComplete, ErrorCallback onError, TimeoutCallback onTimeout) {
  Wrapped<T> w;
  w.complete = [onComplete = std::move(onComplete)](std::shared_ptr<T> answer) {
    if (onComplete) onComplete(std::move(answer));
  };
  w.error = [onError = std::move(onError)](int32_t code, const std::string& text) {
    platform::Debug::LogError("Error: " + std::to_string(code));
    if (onError) onError(code, text);
  };
  w.timeout = [onTimeout = std::move(onTimeout)] {
    if (onTimeout) onTimeout();
  };
  return w;
}

bool IsBlank(const platform::Str& text) {
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}

// A refused input: the error callback alone, on the main thread, and nothing sent.
void Refuse(const ErrorCallback& onError, const char* text) {
  if (!onError) return;
  platform::Engine::Current().dispatcher().Post([onError, message = std::string(text)] { onError(-1, message); });
}

}  // namespace

MmoAdminApiManager& MmoAdminApiManager::Instance() {
  static const platform::ContextLocal<MmoAdminApiManager> instance;
  return instance.Get();
}

WebApiSettings MmoAdminApiManager::Settings() const {
  WebApiSettings s;
  s.apiUrl = apiUrl;
  s.apiVersion = apiVersion;
  s.timeOut = timeOut;
  s.apiSecretKey = apiSecretKey;
  s.uploadTimeOut = uploadTimeOut;
  s.maxResponseBytes = maxResponseBytes;
  return s;
}

void MmoAdminApiManager::Send(const std::string& apiName, const Req::BaseMmoAdminRequest& request, AnswerReader reader,
                              AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout,
                              bool responseLogging, bool carriesCode) {
  WebApiCall call;
  call.kind = WebApiKind::Admin;
  call.apiName = apiName;
  call.method = request.GetHttpMethod();
  call.headers = request.GetRequestHeaders();
  call.deviceId = request.adminDeviceId;
  call.body = request.ToJson();
  call.logging = responseLogging;
  call.logRequestBody = !carriesCode;
  WebApiTransport::Send(Settings(), std::move(call), std::move(reader), std::move(onSuccess), std::move(onError),
                        std::move(onTimeout));
}

void MmoAdminApiManager::Upload(const std::string& apiName, const std::string& fileName,
                                const Req::BaseMmoAdminRequest& request, AnswerReader reader, AnswerCallback onSuccess,
                                ErrorCallback onError, TimeoutCallback onTimeout) {
  WebApiCall call;
  call.kind = WebApiKind::Admin;
  call.apiName = apiName;
  call.method = "POST";
  call.headers = request.GetRequestHeaders();
  call.deviceId = request.adminDeviceId;
  call.body = request.ToJson();
  call.isUpload = true;
  call.uploadBytes = request.GetUploadFile();
  call.fileName = fileName;
  WebApiTransport::Send(Settings(), std::move(call), std::move(reader), std::move(onSuccess), std::move(onError),
                        std::move(onTimeout));
}

#define BACKEND_ADMIN_SEND(Answer, endpoint, request, ...)                                  \
  do {                                                                                      \
    auto w = Wrap<Answer>(std::move(onComplete), std::move(onError), std::move(onTimeout)); \
    (request).SetPOSTMethod();                                                              \
    SendApi<Answer>(endpoint, request, std::move(w.complete), std::move(w.error),           \
                    std::move(w.timeout) __VA_OPT__(, ) __VA_ARGS__);                       \
  } while (false)

void MmoAdminApiManager::RegisterAdminDevice(Answer<Res::RegisterAdminDeviceResponse> onComplete, ErrorCallback onError,
                                             TimeoutCallback onTimeout) {
  Req::RegisterAdminDeviceRequest request;
  BACKEND_ADMIN_SEND(Res::RegisterAdminDeviceResponse, E::API_REGISTER_ADMIN_DEVICE, request);
}

void MmoAdminApiManager::GetPlayerData(int32_t userId, Answer<Res::GetPlayerDataResponse> onComplete,
                                       ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::GetPlayerDataRequest request;
  request.userId = userId;
  BACKEND_ADMIN_SEND(Res::GetPlayerDataResponse, E::API_GET_PLAYER_DATA, request);
}

void MmoAdminApiManager::SearchPlayer(const std::string& username, Answer<Res::SearchPlayerResponse> onComplete,
                                      ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::SearchPlayerRequest request;
  request.username = username;
  BACKEND_ADMIN_SEND(Res::SearchPlayerResponse, E::API_SEARCH_PLAYER, request);
}

void MmoAdminApiManager::CreateAdminTask(const platform::Str& username, const platform::Str& taskName,
                                         const platform::Str& taskDetail, const platform::Str& receiver,
                                         const platform::Str& requester,
                                         Answer<Res::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                                         TimeoutCallback onTimeout) {
  Req::CreateAdminTaskRequest request(username, taskName, taskDetail, receiver, requester);
  BACKEND_ADMIN_SEND(Res::CreateAdminTaskResponse, E::API_CREATE_ADMIN_TASK, request);
}

void MmoAdminApiManager::CreateAdminTask(const platform::Str& username, AdminTaskType taskName,
                                         const platform::Str& taskDetail, const platform::Str& receiver,
                                         const platform::Str& requester,
                                         Answer<Res::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                                         TimeoutCallback onTimeout) {
  CreateAdminTask(username, platform::Str(Common::AdminTaskTypeName(taskName)), taskDetail, receiver, requester,
                  std::move(onComplete), std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::CreateAdminTask(const BaseTask& task, const platform::Str& requester,
                                         Answer<Res::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                                         TimeoutCallback onTimeout) {
  CreateAdminTask(task.username, task.taskName, platform::Str(task.ToJson()), task.receiver, requester,
                  std::move(onComplete), std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::MutePlayer(const platform::Str& username, bool isAddition, int32_t durations,
                                    const platform::Str& receiver, const platform::Str& requester,
                                    Answer<Res::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                                    TimeoutCallback onTimeout) {
  if (IsBlank(username)) return Refuse(onError, "Username is required.");
  if (durations <= 0) return Refuse(onError, "Mute duration must be greater than zero seconds.");
  Common::Tasks::MutePlayerTaskDetail detail(isAddition, durations);
  CreateAdminTask(username, AdminTaskType::MUTE_CHAT, platform::Str(detail.ToJson()), receiver, requester,
                  std::move(onComplete), std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::UnmutePlayer(const platform::Str& username, const platform::Str& receiver,
                                      const platform::Str& requester, Answer<Res::CreateAdminTaskResponse> onComplete,
                                      ErrorCallback onError, TimeoutCallback onTimeout) {
  if (IsBlank(username)) return Refuse(onError, "Username is required.");
  CreateAdminTask(username, AdminTaskType::UNMUTE_CHAT, platform::Str(""), receiver, requester, std::move(onComplete),
                  std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::GetAdminTasks(const platform::Str& requester, Answer<Res::GetAdminTasksResponse> onComplete,
                                       ErrorCallback onError, TimeoutCallback onTimeout, bool responseLogging) {
  Req::GetAdminTasksRequest request;
  request.requester = requester;
  BACKEND_ADMIN_SEND(Res::GetAdminTasksResponse, E::API_GET_ADMIN_TASKS, request, responseLogging);
}

void MmoAdminApiManager::CompleteAdminTask(const platform::Str& requester, int32_t taskId,
                                           AdminTaskStatusType taskStatus,
                                           Answer<Res::CompleteAdminTaskResponse> onComplete, ErrorCallback onError,
                                           TimeoutCallback onTimeout) {
  Req::CompleteAdminTaskRequest request;
  request.taskId = taskId;
  request.requester = requester;
  request.taskStatus = taskStatus;
  BACKEND_ADMIN_SEND(Res::CompleteAdminTaskResponse, E::API_COMPLETE_ADMIN_TASK, request);
}

void MmoAdminApiManager::SendOtp(const std::string& otp, const std::string& email, const std::string& username,
                                 Answer<Res::SendOtpResponse> onComplete, ErrorCallback onError,
                                 TimeoutCallback onTimeout) {
  Req::SendOtpRequest request;
  request.otp = otp;
  request.email = email;
  request.username = username;
  request.SetPOSTMethod();
  auto w = Wrap<Res::SendOtpResponse>(std::move(onComplete), std::move(onError), std::move(onTimeout));
  Send(E::API_SEND_OTP, request, ReadAnswerAs<Res::SendOtpResponse>(), HandAnswerTo(std::move(w.complete)),
       std::move(w.error), std::move(w.timeout), true, /*carriesCode=*/true);
}

void MmoAdminApiManager::SendSms(const std::string& otp, const std::string& username,
                                 const platform::Str& formattedPhoneNumber, const std::string& message,
                                 Answer<Res::SendSmsResponse> onComplete, ErrorCallback onError,
                                 TimeoutCallback onTimeout) {
  Req::SendSmsRequest request;
  request.otp = otp;
  request.username = username;
  request.phoneNumbers = platform::List<platform::Str>{};
  if (!formattedPhoneNumber.empty()) request.phoneNumbers.push_back(formattedPhoneNumber);
  request.message = message;
  request.SetPOSTMethod();
  auto w = Wrap<Res::SendSmsResponse>(std::move(onComplete), std::move(onError), std::move(onTimeout));
  Send(E::API_SEND_SMS, request, ReadAnswerAs<Res::SendSmsResponse>(), HandAnswerTo(std::move(w.complete)),
       std::move(w.error), std::move(w.timeout), true, /*carriesCode=*/true);
}

void MmoAdminApiManager::SendZns(const std::string& phoneNumber, const std::string& templateId,
                                 const platform::List<ZnsTemplateData>& templateData,
                                 Answer<Res::SendZnsResponse> onComplete, ErrorCallback onError,
                                 TimeoutCallback onTimeout) {
  Req::SendZnsRequest request;
  request.phoneNumber = phoneNumber;
  request.templateId = templateId;
  request.templateData = templateData.IsNull() ? platform::List<ZnsTemplateData>{} : templateData;
  request.SetPOSTMethod();
  auto w = Wrap<Res::SendZnsResponse>(std::move(onComplete), std::move(onError), std::move(onTimeout));
  Send(E::API_SEND_ZNS, request, ReadAnswerAs<Res::SendZnsResponse>(), HandAnswerTo(std::move(w.complete)),
       std::move(w.error), std::move(w.timeout), true, /*carriesCode=*/true);
}

void MmoAdminApiManager::RestartServer(const platform::Str& requester, Answer<Res::RestartServerResponse> onComplete,
                                       ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::RestartServerRequest request;
  request.requester = requester.IsNull() ? platform::Str("") : requester;
  BACKEND_ADMIN_SEND(Res::RestartServerResponse, E::API_RESTART_SERVER, request);
}

void MmoAdminApiManager::DeployServer(const platform::Str& requester, Answer<Res::DeployServerResponse> onComplete,
                                      ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::DeployServerRequest request;
  request.requester = requester;
  BACKEND_ADMIN_SEND(Res::DeployServerResponse, E::API_DEPLOY_SERVER, request);
}

void MmoAdminApiManager::GetRequestBannedUsers(Answer<Res::GetRequestBannedUsersResponse> onComplete,
                                               ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::GetRequestBannedUsersRequest request;
  BACKEND_ADMIN_SEND(Res::GetRequestBannedUsersResponse, E::API_GET_REQUEST_BANNED_USERS, request);
}

void MmoAdminApiManager::UpdateBannedStatusForUsers(AccountBannedStatus newBannedStatus,
                                                    const platform::List<platform::Str>& userList,
                                                    Answer<Res::UpdateBannedStatusForUsersResponse> onComplete,
                                                    ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::UpdateBannedStatusForUsersRequest request;
  request.newBannedStatus = newBannedStatus;
  request.userList = userList;
  BACKEND_ADMIN_SEND(Res::UpdateBannedStatusForUsersResponse, E::API_UPDATE_BANNED_STATUS_FOR_USERS, request);
}

void MmoAdminApiManager::UploadGameData(const std::string& data, const std::string& fileName,
                                        Answer<Res::UploadGameDataResponse> onComplete, ErrorCallback onError,
                                        TimeoutCallback onTimeout) {
  Req::UploadGameDataRequest request;
  request.SetUploadFile(data);
  auto w = Wrap<Res::UploadGameDataResponse>(std::move(onComplete), std::move(onError), std::move(onTimeout));
  UploadFile<Res::UploadGameDataResponse>(E::API_UPLOAD_GAME_DATA, fileName, request, std::move(w.complete),
                                          std::move(w.error), std::move(w.timeout));
}

void MmoAdminApiManager::CreateRemoteConfig(const std::string& appVersion, const std::string& deviceOs,
                                            const std::string& remoteConfig,
                                            Answer<Res::CreateRemoteConfigResponse> onComplete, ErrorCallback onError,
                                            TimeoutCallback onTimeout) {
  CreateRemoteConfig(MmoApiConfigProvider::Config().gameName, appVersion, deviceOs, remoteConfig, std::move(onComplete),
                     std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::CreateRemoteConfig(const platform::Str& gameName, const std::string& appVersion,
                                            const std::string& deviceOs, const std::string& remoteConfig,
                                            Answer<Res::CreateRemoteConfigResponse> onComplete, ErrorCallback onError,
                                            TimeoutCallback onTimeout) {
  Req::CreateRemoteConfigRequest request;
  request.gameName = gameName;
  request.appVersion = appVersion;
  request.deviceOs = deviceOs;
  request.remoteConfig = remoteConfig;
  BACKEND_ADMIN_SEND(Res::CreateRemoteConfigResponse, E::API_CREATE_REMOTE_CONFIG, request);
}

void MmoAdminApiManager::SendPushNotification(PushNotificationRequest request,
                                              Answer<Res::PushNotificationResponse> onComplete, ErrorCallback onError,
                                              TimeoutCallback onTimeout) {
  // The body holds the receivers' push tokens: neither it nor the answer reaches a log line.
  BACKEND_ADMIN_SEND(Res::PushNotificationResponse, E::API_PUSH_NOTIFICATION, request, false);
}

void MmoAdminApiManager::GetAdminRemoteConfig(const std::string& appVersion, const std::string& deviceOs,
                                              Answer<Res::GetAdminRemoteConfigResponse> onComplete,
                                              ErrorCallback onError, TimeoutCallback onTimeout) {
  GetAdminRemoteConfig(MmoApiConfigProvider::Config().gameName, appVersion, deviceOs, std::move(onComplete),
                       std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::GetAdminRemoteConfig(const platform::Str& gameName, const std::string& appVersion,
                                              const std::string& deviceOs,
                                              Answer<Res::GetAdminRemoteConfigResponse> onComplete,
                                              ErrorCallback onError, TimeoutCallback onTimeout) {
  Req::GetAdminRemoteConfigRequest request;
  request.gameName = gameName;
  request.appVersion = appVersion;
  request.deviceOs = deviceOs;
  BACKEND_ADMIN_SEND(Res::GetAdminRemoteConfigResponse, E::API_GET_ADMIN_REMOTE_CONFIG, request);
}

void MmoAdminApiManager::GetAllAdminRemoteConfig(Answer<Res::GetAdminRemoteConfigResponse> onComplete,
                                                 ErrorCallback onError, TimeoutCallback onTimeout) {
  GetAdminRemoteConfig("", "", std::move(onComplete), std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::GetAllAdminRemoteConfig(const platform::Str& gameName,
                                                 Answer<Res::GetAdminRemoteConfigResponse> onComplete,
                                                 ErrorCallback onError, TimeoutCallback onTimeout) {
  GetAdminRemoteConfig(gameName, "", "", std::move(onComplete), std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManager::CheckUserLocation(const std::string& username,
                                           Answer<Res::CheckUserLocationResponse> onComplete, ErrorCallback onError,
                                           TimeoutCallback onTimeout) {
  Req::CheckUserLocationRequest request;
  request.username = username;
  BACKEND_ADMIN_SEND(Res::CheckUserLocationResponse, E::API_CHECK_USER_LOCATION, request);
}

#undef BACKEND_ADMIN_SEND

}  // namespace KDR::Mmo::Manager::Admin
