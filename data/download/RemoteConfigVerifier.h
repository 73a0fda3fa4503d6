#pragma once
// The remote configuration in use: this run's answer of the web API, else the answer stored by an
// earlier run, else the built-in "Data/RemoteConfig". DataVerifier is the front the rest of the
// system calls. Static services whose state belongs to the running engine context; main thread only.
#include <functional>
#include <memory>
#include <string>

#include "data/download/RemoteConfig.h"
#include "data/ports/IMmoApiManager.h"

class RemoteConfigVerifier {
 public:
  using Config = KDR::DataModels::BaseModels::KdrRemoteConfig;
  using ConfigPtr = std::shared_ptr<Config>;
  using Response = KDR::Mmo::DataModels::Response::GetRemoteConfigResponse;
  using ResponsePtr = std::shared_ptr<Response>;
  using CompleteCallback = std::function<void(const ResponsePtr&)>;
  using ErrorCallback = std::function<void(int, const std::string&)>;
  using TimeoutCallback = std::function<void()>;

  static constexpr const char* LOCAL_REMOTECONFIG_SAVE_KEY = "KdrRemoteConfig_Key";
  static constexpr const char* LOCAL_REMOTECONFIG_RESPOND_SAVE_KEY = "KdrRemoteConfigResponse_Key";
  static constexpr const char* DEFAULT_REMOTE_CONFIG_PATH = "Data/RemoteConfig";
  static constexpr const char* COUNTRY_CODE_KEY = "Country-Code";
  static constexpr const char* COUNTRY_NAME_KEY = "Country-Name";

  // Requests go to the running context's game web API (data/ports/IMmoApiManager.h); without one
  // every request answers with the error of a client that has not been initialised (-2).
  // A web API is bound in this context (its host component is in the scene), initialised or not.
  static bool HasApi();
  static bool CanRequestRemoteConfig();

  // Read afresh every time; all defaults when the resource is missing or does not parse.
  static ConfigPtr DefaultRemoteConfig();
  static ConfigPtr LocalRemoteConfig();
  static ResponsePtr LocalRemoteConfigResponse();
  static bool LastRequestResult();
  // A request made through RequestRemoteConfig is in flight.
  static bool IsDownloadingRemoteCofig();

  // Exactly one of the callbacks is called per request; an answer becomes the configuration in use
  // and is stored, an error or time-out changes nothing.
  static void RequestRemoteConfig(CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback,
                                  TimeoutCallback onTimeoutCallback);
  // The web API's call as it is: no state changes, nothing stored.
  static void RequestRemoteConfig_Raw(CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback,
                                      TimeoutCallback onTimeoutCallback);

  static void SaveLocalRemoteConfig(ConfigPtr config);
  static void SaveCurrentRemoteConfigToLocal();
  static void SaveCurrentConfigResponseToLocal();
};

class DataVerifier {
 public:
  using ConfigPtr = RemoteConfigVerifier::ConfigPtr;
  using ResponsePtr = RemoteConfigVerifier::ResponsePtr;

  static bool IsDownloadingRemoteConfig() { return RemoteConfigVerifier::IsDownloadingRemoteCofig(); }
  static ConfigPtr DefaultRemoteConfig() { return RemoteConfigVerifier::DefaultRemoteConfig(); }
  static ConfigPtr LocalRemoteConfig() { return RemoteConfigVerifier::LocalRemoteConfig(); }
  static ResponsePtr LocalRemoteConfigResponse() { return RemoteConfigVerifier::LocalRemoteConfigResponse(); }
  static bool LastLocalRemoteConfigRequestResult() { return RemoteConfigVerifier::LastRequestResult(); }
  static void RequestRemoteConfig(RemoteConfigVerifier::CompleteCallback onComplete,
                                  RemoteConfigVerifier::ErrorCallback onError,
                                  RemoteConfigVerifier::TimeoutCallback onTimeout) {
    RemoteConfigVerifier::RequestRemoteConfig(std::move(onComplete), std::move(onError), std::move(onTimeout));
  }
  static void RequestRemoteConfig_Raw(RemoteConfigVerifier::CompleteCallback onComplete,
                                      RemoteConfigVerifier::ErrorCallback onError,
                                      RemoteConfigVerifier::TimeoutCallback onTimeout) {
    RemoteConfigVerifier::RequestRemoteConfig_Raw(std::move(onComplete), std::move(onError), std::move(onTimeout));
  }
  static void SaveLocalRemoteConfig(ConfigPtr config) {
    RemoteConfigVerifier::SaveLocalRemoteConfig(std::move(config));
  }
};
