#pragma once
// The client of the game web API: remote configuration, news, play and market events, and the
// banned status of the player's own account. One per engine context, configured by its host
// component. Every operation returns at once and ends in exactly one of its three callbacks, any of
// which may be empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/webapi/GameApiRecords.h"
#include "backend/webapi/WebApiTransport.h"

namespace KDR::Mmo::Manager {

class MmoApiManager {
 public:
  template <class T>
  using CompleteCallback = std::function<void(std::shared_ptr<T>)>;
  using ErrorCallback = KDR::Mmo::ErrorCallback;
  using TimeoutCallback = KDR::Mmo::TimeoutCallback;
  using AccountBannedStatus = DataModels::Common::AccountBannedStatus;
  using MmoEventType = DataModels::Common::MmoEventType;

  // Copied in by the host component.
  std::string apiUrl;
  std::string apiVersion;
  int32_t timeOut = 100;
  std::string apiSecretKey;
  std::size_t maxResponseBytes = WebApiSettings{}.maxResponseBytes;

  // The client of the running engine context, made with the defaults on first use.
  static MmoApiManager& Instance();

  void CompleteInitialization() { isInitialized_ = true; }
  bool IsInitialized() const { return isInitialized_; }

  template <class T>
  void SendApi(const std::string& apiName, const DataModels::Request::BaseMmoRequest& request,
               CompleteCallback<T> successCallback, ErrorCallback errorCallback, TimeoutCallback timeoutCallback) {
    Send(apiName, request, ReadAnswerAs<T>(), HandAnswerTo<T>(std::move(successCallback)), std::move(errorCallback),
         std::move(timeoutCallback));
  }

  void SendEvent(MmoEventType eventName, const std::string& eventDetails, int32_t eventValue,
                 CompleteCallback<DataModels::Response::SendEventResponse> onComplete = {}, ErrorCallback onError = {},
                 TimeoutCallback onTimeout = {});
  void SendEvent(const std::string& eventName, const std::string& eventDetails, int32_t eventValue,
                 CompleteCallback<DataModels::Response::SendEventResponse> onComplete = {}, ErrorCallback onError = {},
                 TimeoutCallback onTimeout = {});
  void GetRemoteConfig(CompleteCallback<DataModels::Response::GetRemoteConfigResponse> onComplete,
                       ErrorCallback onError, TimeoutCallback onTimeout);
  void GetGameNews(CompleteCallback<DataModels::Response::GetGameNewsResponse> onComplete, ErrorCallback onError,
                   TimeoutCallback onTimeout);
  void GetAccountBannedStatus(CompleteCallback<DataModels::Response::GetAccountBannedStatusResponse> onComplete,
                              ErrorCallback onError, TimeoutCallback onTimeout);
  void UpdateAccountBannedStatus(AccountBannedStatus bannedStatus,
                                 CompleteCallback<DataModels::Response::UpdateAccountBannedStatusResponse> onComplete,
                                 ErrorCallback onError, TimeoutCallback onTimeout);
  void UpdateAccountData(const std::string& characterData,
                         CompleteCallback<DataModels::Response::UpdateAccountDataResponse> onComplete,
                         ErrorCallback onError, TimeoutCallback onTimeout);

  WebApiSettings Settings() const;

 private:
  void Send(const std::string& apiName, const DataModels::Request::BaseMmoRequest& request, AnswerReader reader,
            AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout);

  bool isInitialized_ = false;
};

}  // namespace KDR::Mmo::Manager
