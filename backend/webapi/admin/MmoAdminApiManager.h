#pragma once
// The client of the admin web API: admin tasks, player look-up, bans, one-time codes, restart and
// deploy requests, game data upload, stored remote configurations and push messages. Server and
// tool programs only. One per engine context, configured by its host component. Every operation
// returns at once and ends in exactly one of its three callbacks, any of which may be empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/webapi/WebApiTransport.h"
#include "backend/webapi/admin/AdminApiRecords.h"

namespace KDR::Mmo::Manager::Admin {

class MmoAdminApiManager {
 public:
  template <class T>
  using CompleteCallback = std::function<void(std::shared_ptr<T>)>;
  using ErrorCallback = KDR::Mmo::ErrorCallback;
  using TimeoutCallback = KDR::Mmo::TimeoutCallback;
  using AccountBannedStatus = DataModels::Common::AccountBannedStatus;
  using AdminTaskType = DataModels::Common::AdminTaskType;
  using AdminTaskStatusType = DataModels::Common::AdminTaskStatusType;
  using BaseTask = DataModels::Common::Tasks::BaseTask;
  using ZnsTemplateData = DataModels::Admin::Request::ZnsTemplateData;
  using PushNotificationRequest = DataModels::Admin::Request::PushNotificationRequest;
  template <class T>
  using Answer = CompleteCallback<T>;

  // Copied in by the host component.
  std::string apiUrl;
  std::string apiVersion;
  int32_t timeOut = 100;
  std::string apiSecretKey;
  // Seconds an upload may take: a stalled one ends in the time-out callback.
  int32_t uploadTimeOut = WebApiSettings{}.uploadTimeOut;
  std::size_t maxResponseBytes = WebApiSettings{}.maxResponseBytes;

  static MmoAdminApiManager& Instance();

  void CompleteInitialization() { isInitialized_ = true; }
  bool IsInitialized() const { return isInitialized_; }

  template <class T>
  void SendApi(const std::string& apiName, const DataModels::Admin::Request::BaseMmoAdminRequest& request,
               CompleteCallback<T> successCallback, ErrorCallback errorCallback, TimeoutCallback timeoutCallback,
               bool responseLogging = true) {
    Send(apiName, request, ReadAnswerAs<T>(), HandAnswerTo<T>(std::move(successCallback)), std::move(errorCallback),
         std::move(timeoutCallback), responseLogging, false);
  }
  template <class T>
  void UploadFile(const std::string& apiName, const std::string& fileName,
                  const DataModels::Admin::Request::BaseMmoAdminRequest& request, CompleteCallback<T> successCallback,
                  ErrorCallback errorCallback, TimeoutCallback timeoutCallback) {
    Upload(apiName, fileName, request, ReadAnswerAs<T>(), HandAnswerTo<T>(std::move(successCallback)),
           std::move(errorCallback), std::move(timeoutCallback));
  }

  void RegisterAdminDevice(Answer<DataModels::Admin::Response::RegisterAdminDeviceResponse> onComplete,
                           ErrorCallback onError, TimeoutCallback onTimeout);
  void GetPlayerData(int32_t userId, Answer<DataModels::Admin::Response::GetPlayerDataResponse> onComplete,
                     ErrorCallback onError, TimeoutCallback onTimeout);
  void SearchPlayer(const std::string& username, Answer<DataModels::Admin::Response::SearchPlayerResponse> onComplete,
                    ErrorCallback onError, TimeoutCallback onTimeout);
  void CreateAdminTask(const platform::Str& username, const platform::Str& taskName, const platform::Str& taskDetail,
                       const platform::Str& receiver, const platform::Str& requester,
                       Answer<DataModels::Admin::Response::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                       TimeoutCallback onTimeout);
  void CreateAdminTask(const platform::Str& username, AdminTaskType taskName, const platform::Str& taskDetail,
                       const platform::Str& receiver, const platform::Str& requester,
                       Answer<DataModels::Admin::Response::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                       TimeoutCallback onTimeout);
  // The task's user name, name and receiver; the whole task record as its detail.
  void CreateAdminTask(const BaseTask& task, const platform::Str& requester,
                       Answer<DataModels::Admin::Response::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                       TimeoutCallback onTimeout);
  // Refuses (-1) a blank user name and a duration below one second, sending nothing.
  void MutePlayer(const platform::Str& username, bool isAddition, int32_t durations, const platform::Str& receiver,
                  const platform::Str& requester,
                  Answer<DataModels::Admin::Response::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                  TimeoutCallback onTimeout);
  // Refuses (-1) a blank user name, sending nothing.
  void UnmutePlayer(const platform::Str& username, const platform::Str& receiver, const platform::Str& requester,
                    Answer<DataModels::Admin::Response::CreateAdminTaskResponse> onComplete, ErrorCallback onError,
                    TimeoutCallback onTimeout);
  void GetAdminTasks(const platform::Str& requester,
                     Answer<DataModels::Admin::Response::GetAdminTasksResponse> onComplete, ErrorCallback onError,
                     TimeoutCallback onTimeout, bool responseLogging = true);
  void CompleteAdminTask(const platform::Str& requester, int32_t taskId, AdminTaskStatusType taskStatus,
                         Answer<DataModels::Admin::Response::CompleteAdminTaskResponse> onComplete,
                         ErrorCallback onError, TimeoutCallback onTimeout);
  void SendOtp(const std::string& otp, const std::string& email, const std::string& username,
               Answer<DataModels::Admin::Response::SendOtpResponse> onComplete, ErrorCallback onError,
               TimeoutCallback onTimeout);
  void SendSms(const std::string& otp, const std::string& username, const platform::Str& formattedPhoneNumber,
               const std::string& message, Answer<DataModels::Admin::Response::SendSmsResponse> onComplete,
               ErrorCallback onError, TimeoutCallback onTimeout);
  void SendZns(const std::string& phoneNumber, const std::string& templateId,
               const platform::List<ZnsTemplateData>& templateData,
               Answer<DataModels::Admin::Response::SendZnsResponse> onComplete, ErrorCallback onError,
               TimeoutCallback onTimeout);
  void RestartServer(const platform::Str& requester,
                     Answer<DataModels::Admin::Response::RestartServerResponse> onComplete, ErrorCallback onError,
                     TimeoutCallback onTimeout);
  void DeployServer(const platform::Str& requester,
                    Answer<DataModels::Admin::Response::DeployServerResponse> onComplete, ErrorCallback onError,
                    TimeoutCallback onTimeout);
  void GetRequestBannedUsers(Answer<DataModels::Admin::Response::GetRequestBannedUsersResponse> onComplete,
                             ErrorCallback onError, TimeoutCallback onTimeout);
  void UpdateBannedStatusForUsers(AccountBannedStatus newBannedStatus, const platform::List<platform::Str>& userList,
                                  Answer<DataModels::Admin::Response::UpdateBannedStatusForUsersResponse> onComplete,
                                  ErrorCallback onError, TimeoutCallback onTimeout);
  void UploadGameData(const std::string& data, const std::string& fileName,
                      Answer<DataModels::Admin::Response::UploadGameDataResponse> onComplete, ErrorCallback onError,
                      TimeoutCallback onTimeout);
  // The game name of the configuration asset.
  void CreateRemoteConfig(const std::string& appVersion, const std::string& deviceOs, const std::string& remoteConfig,
                          Answer<DataModels::Admin::Response::CreateRemoteConfigResponse> onComplete,
                          ErrorCallback onError, TimeoutCallback onTimeout);
  void CreateRemoteConfig(const platform::Str& gameName, const std::string& appVersion, const std::string& deviceOs,
                          const std::string& remoteConfig,
                          Answer<DataModels::Admin::Response::CreateRemoteConfigResponse> onComplete,
                          ErrorCallback onError, TimeoutCallback onTimeout);
  void SendPushNotification(PushNotificationRequest request,
                            Answer<DataModels::Admin::Response::PushNotificationResponse> onComplete,
                            ErrorCallback onError, TimeoutCallback onTimeout);
  void GetAdminRemoteConfig(const std::string& appVersion, const std::string& deviceOs,
                            Answer<DataModels::Admin::Response::GetAdminRemoteConfigResponse> onComplete,
                            ErrorCallback onError, TimeoutCallback onTimeout);
  void GetAdminRemoteConfig(const platform::Str& gameName, const std::string& appVersion, const std::string& deviceOs,
                            Answer<DataModels::Admin::Response::GetAdminRemoteConfigResponse> onComplete,
                            ErrorCallback onError, TimeoutCallback onTimeout);
  void GetAllAdminRemoteConfig(Answer<DataModels::Admin::Response::GetAdminRemoteConfigResponse> onComplete,
                               ErrorCallback onError, TimeoutCallback onTimeout);
  void GetAllAdminRemoteConfig(const platform::Str& gameName,
                               Answer<DataModels::Admin::Response::GetAdminRemoteConfigResponse> onComplete,
                               ErrorCallback onError, TimeoutCallback onTimeout);
  void CheckUserLocation(const std::string& username,
                         Answer<DataModels::Admin::Response::CheckUserLocationResponse> onComplete,
                         ErrorCallback onError, TimeoutCallback onTimeout);

  WebApiSettings Settings() const;

 private:
  void Send(const std::string& apiName, const DataModels::Admin::Request::BaseMmoAdminRequest& request,
            AnswerReader reader, AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout,
            bool responseLogging, bool carriesCode);
  void Upload(const std::string& apiName, const std::string& fileName,
              const DataModels::Admin::Request::BaseMmoAdminRequest& request, AnswerReader reader,
              AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout);

  bool isInitialized_ = false;
};

}  // namespace KDR::Mmo::Manager::Admin
