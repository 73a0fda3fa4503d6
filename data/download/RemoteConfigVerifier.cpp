/*
 * Holds the configuration and the last web API answer in per-context state, filled on first use
 * from local storage and, for the configuration, from the built-in resource. A successful request
 * replaces both in memory first and then writes them out, because the save functions take what
 * they store from that state. Failures and time-outs touch only the request counter and the last
 * result.
 */
#include "data/download/RemoteConfigVerifier.h"

#include "core/storage/LocalPrefs.h"
#include "data/download/TextResource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/savefile/SaveCodecJson.h"

namespace {

using ConfigPtr = RemoteConfigVerifier::ConfigPtr;
using ResponsePtr = RemoteConfigVerifier::ResponsePtr;
using Config = RemoteConfigVerifier::Config;

// Null pointers mean "not loaded yet" and trigger a lookup on the next read. Requests are counted
// rather than flagged, so overlapping ones keep the downloading state on until the last has
// finished.
struct VerifierState {
  ConfigPtr localConfigInstance;
  ResponsePtr localConfigResponseInstance;
  bool lastRequestResult = false;
  int requestsInFlight = 0;
};

VerifierState& Verifier() {
  static const platform::ContextLocal<VerifierState> state;
  return state.Get();
}

// Storing is best effort: a full disk must not take the answer away from the caller.
template <class T>
void Store(const char* key, const T& value) {
  try {
    LocalPrefs::Save<T>(key, value);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[RemoteConfigVerifier] Could not store ") + key + ": " + e.what());
  }
}

// The count stops at zero. With overlapping requests, lastRequestResult belongs to the one that
// finished last, not the one started last.
void RequestFinished(VerifierState& s, bool succeeded) {
  if (s.requestsInFlight > 0) --s.requestsInFlight;
  s.lastRequestResult = succeeded;
}

}  // namespace

bool RemoteConfigVerifier::HasApi() { return platform::Service<IMmoApiManager>::Get() != nullptr; }

bool RemoteConfigVerifier::CanRequestRemoteConfig() {
  const IMmoApiManager* api = platform::Service<IMmoApiManager>::Get();
  return api && api->CanRequest();
}

// Does not return null: a missing resource, a failed load and a parse error each give a new
// default object.
ConfigPtr RemoteConfigVerifier::DefaultRemoteConfig() {
  std::optional<std::string> text;
  try {
    text = KDR::DataModels::LoadTextResource(DEFAULT_REMOTE_CONFIG_PATH);
  } catch (const std::exception& e) {
    platform::Debug::Log(std::string("Invalid parse data from RemoteConfig.txt - ") + e.what());
    return std::make_shared<Config>();
  }
  if (!text) {
    platform::Debug::LogError("Could not load file RemoteConfig for the default RemoteConfig");
    return std::make_shared<Config>();
  }
  auto config = std::make_shared<Config>();
  try {
    platform::Json j = platform::ParseJson(*text);
    // A JSON null leaves the defaults in place.
    if (!j.is_null()) platform::JsonRead(j, *config);
  } catch (const std::exception& e) {
    platform::Debug::Log(std::string("Invalid parse data from RemoteConfig.txt - ") + e.what());
    // A new object, because a read that threw may have left `config` partly filled.
    return std::make_shared<Config>();
  }
  return config;
}

// The shared object itself is returned, so a change made through the pointer is seen by every
// later caller in this context. The built-in fallback is cached here but not stored.
ConfigPtr RemoteConfigVerifier::LocalRemoteConfig() {
  VerifierState& s = Verifier();
  if (s.localConfigInstance) return s.localConfigInstance;
  s.localConfigInstance = LocalPrefs::Load<ConfigPtr>(LOCAL_REMOTECONFIG_SAVE_KEY);
  if (s.localConfigInstance) return s.localConfigInstance;
  s.localConfigInstance = DefaultRemoteConfig();
  return s.localConfigInstance;
}

// There is no built-in fallback, so the result can be null; a null is not remembered and storage
// is asked again on the next call.
ResponsePtr RemoteConfigVerifier::LocalRemoteConfigResponse() {
  VerifierState& s = Verifier();
  if (!s.localConfigResponseInstance)
    s.localConfigResponseInstance = LocalPrefs::Load<ResponsePtr>(LOCAL_REMOTECONFIG_RESPOND_SAVE_KEY);
  return s.localConfigResponseInstance;
}

bool RemoteConfigVerifier::LastRequestResult() { return Verifier().lastRequestResult; }

bool RemoteConfigVerifier::IsDownloadingRemoteCofig() { return Verifier().requestsInFlight > 0; }

void RemoteConfigVerifier::RequestRemoteConfig_Raw(CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback,
                                                   TimeoutCallback onTimeoutCallback) {
  IMmoApiManager* api = platform::Service<IMmoApiManager>::Get();
  if (!api) {
    // Like a web API client that has not been configured yet.
    platform::Engine::Current().dispatcher().Post([onErrorCallback] {
      if (onErrorCallback) onErrorCallback(-2, "API Manager has not been initialized");
    });
    return;
  }
  api->GetRemoteConfig(std::move(onCompleteCallback), std::move(onErrorCallback), std::move(onTimeoutCallback));
}

void RemoteConfigVerifier::RequestRemoteConfig(CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback,
                                               TimeoutCallback onTimeoutCallback) {
  // Counted before the call, so a callback that runs during it already finds its request in the
  // count.
  ++Verifier().requestsInFlight;
  RequestRemoteConfig_Raw(
      [onCompleteCallback, onErrorCallback](const ResponsePtr& answer) {
        VerifierState& s = Verifier();
        // A completion without an answer is reported as error -1 and leaves the configuration in
        // use as it was.
        if (!answer) {
          RequestFinished(s, false);
          if (onErrorCallback) onErrorCallback(-1, "Unknown API error");
          return;
        }
        s.localConfigResponseInstance = answer;
        // If the answer carries no config, this empties the cache, and the save below reloads the
        // stored or built-in configuration through LocalRemoteConfig.
        s.localConfigInstance = answer->config;
        // State is settled and stored before the caller's callback, which therefore sees the new
        // configuration and may start another request.
        RequestFinished(s, true);
        SaveCurrentRemoteConfigToLocal();
        SaveCurrentConfigResponseToLocal();
        if (onCompleteCallback) onCompleteCallback(answer);
      },
      [onErrorCallback](int code, const std::string& message) {
        RequestFinished(Verifier(), false);
        if (onErrorCallback) onErrorCallback(code, message);
      },
      [onTimeoutCallback] {
        RequestFinished(Verifier(), false);
        if (onTimeoutCallback) onTimeoutCallback();
      });
}

// Passing null drops the cached object, and the save then falls back to the stored or built-in
// configuration instead of erasing anything.
void RemoteConfigVerifier::SaveLocalRemoteConfig(ConfigPtr config) {
  Verifier().localConfigInstance = std::move(config);
  SaveCurrentRemoteConfigToLocal();
}

void RemoteConfigVerifier::SaveCurrentRemoteConfigToLocal() {
  ConfigPtr config = LocalRemoteConfig();
  if (config) Store<ConfigPtr>(LOCAL_REMOTECONFIG_SAVE_KEY, config);
}

// The country values are also stored under keys of their own. A null one is skipped, so the value
// from an earlier answer remains.
void RemoteConfigVerifier::SaveCurrentConfigResponseToLocal() {
  ResponsePtr answer = LocalRemoteConfigResponse();
  if (!answer) return;
  Store<ResponsePtr>(LOCAL_REMOTECONFIG_RESPOND_SAVE_KEY, answer);
  if (!answer->countryCode.IsNull()) Store<platform::Str>(COUNTRY_CODE_KEY, answer->countryCode);
  if (!answer->countryName.IsNull()) Store<platform::Str>(COUNTRY_NAME_KEY, answer->countryName);
}
