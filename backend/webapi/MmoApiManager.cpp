/*
 * Sends the game web API's operations as asynchronous calls. Each operation builds its typed
 * request, selects POST, wraps the caller's callbacks and passes them to SendApi, which pairs them
 * with a reader for the answer type. Send then flattens the request into a WebApiCall and hands it
 * to the transport together with a snapshot of the connection settings. The operations do not
 * consult IsInitialized themselves, so that check belongs to the caller.
 */
#include "backend/webapi/MmoApiManager.h"

#include "backend/webapi/MmoApiEndpoints.h"
#include "backend/webapi/WebApiJson.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"

namespace KDR::Mmo::Manager {

namespace {

using namespace KDR::Mmo::DataModels;

// The operation's own callbacks around the caller's: an error is logged first (unless `quiet`).
template <class T>
struct Wrapped {
  MmoApiManager::CompleteCallback<T> complete;
  ErrorCallback error;
  TimeoutCallback timeout;
};

// The three returned callbacks are never empty, even when the caller's are, so code that receives
// them needs no test of its own. The caller's callbacks are moved into the lambdas and live as
// long as the wrapper or a copy of it.
template <class T>
Wrapped<T> Wrap(MmoApiManager::CompleteCallback<T> onComplete, ErrorCallback onError, TimeoutCallback onTimeout,
                bool quiet = false) {
  Wrapped<T> w;
  w.complete = [onComplete = std::move(onComplete)](std::shared_ptr<T> answer) {
    if (onComplete) onComplete(std::move(answer));
  };
  w.error = [onError = std::move(onError), quiet](int32_t code, const std::string& text) {
    // Only the code is logged; the text goes to the caller alone. Code 500 logs "Error: 500" and
    // then calls onError(500, text). With quiet set the line is dropped but the callback still
    // runs.
    if (!quiet) platform::Debug::LogError("Error: " + std::to_string(code));
    if (onError) onError(code, text);
  };
  w.timeout = [onTimeout = std::move(onTimeout)] {
    if (onTimeout) onTimeout();
  };
  return w;
}

}  // namespace

MmoApiManager& MmoApiManager::Instance() {
  static const platform::ContextLocal<MmoApiManager> instance;
  return instance.Get();
}

// Returns a copy, so changing the client's public fields affects later calls and not one already
// handed to the transport.
WebApiSettings MmoApiManager::Settings() const {
  WebApiSettings s;
  s.apiUrl = apiUrl;
  s.apiVersion = apiVersion;
  s.timeOut = timeOut;
  s.apiSecretKey = apiSecretKey;
  s.maxResponseBytes = maxResponseBytes;
  return s;
}

// The part of SendApi that does not depend on the answer type: reader and onSuccess already carry
// it, so this can stay out of the header.
void MmoApiManager::Send(const std::string& apiName, const Request::BaseMmoRequest& request, AnswerReader reader,
                         AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout) {
  WebApiCall call;
  call.kind = WebApiKind::Game;
  call.apiName = apiName;
  // Read at this point, so an operation has to call SetPOSTMethod before SendApi.
  call.method = request.GetHttpMethod();
  call.headers = request.GetRequestHeaders();
  call.deviceId = request.deviceId;
  // The body is built now because the operations' requests are local objects, gone by the time an
  // answer arrives.
  call.body = request.ToJson();
  WebApiTransport::Send(Settings(), std::move(call), std::move(reader), std::move(onSuccess), std::move(onError),
                        std::move(onTimeout));
}

// Turns the enum into its event name and continues in the text overload, so both forms send the
// same kind of request.
void MmoApiManager::SendEvent(MmoEventType eventName, const std::string& eventDetails, int32_t eventValue,
                              CompleteCallback<Response::SendEventResponse> onComplete, ErrorCallback onError,
                              TimeoutCallback onTimeout) {
  SendEvent(Common::MmoEventTypeName(eventName), eventDetails, eventValue, std::move(onComplete), std::move(onError),
            std::move(onTimeout));
}

void MmoApiManager::SendEvent(const std::string& eventName, const std::string& eventDetails, int32_t eventValue,
                              CompleteCallback<Response::SendEventResponse> onComplete, ErrorCallback onError,
                              TimeoutCallback onTimeout) {
  Request::SendEventRequest request(eventName, eventDetails, eventValue);
  request.SetPOSTMethod();
  // The caller's callbacks are moved from here on; only those in w may be used afterwards.
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout));
  // SendApi takes the callbacks by value, so w may go out of scope while the call is still under
  // way.
  SendApi<Response::SendEventResponse>(MmoApiEndpoints::API_SEND_EVENT, request, w.complete, w.error, w.timeout);
}

void MmoApiManager::GetRemoteConfig(CompleteCallback<Response::GetRemoteConfigResponse> onComplete,
                                    ErrorCallback onError, TimeoutCallback onTimeout) {
  Request::GetRemoteConfigRequest request;
  request.SetPOSTMethod();
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout));
  SendApi<Response::GetRemoteConfigResponse>(MmoApiEndpoints::API_GET_REMOTE_CONFIG, request, w.complete, w.error,
                                             w.timeout);
}

void MmoApiManager::GetGameNews(CompleteCallback<Response::GetGameNewsResponse> onComplete, ErrorCallback onError,
                                TimeoutCallback onTimeout) {
  Request::GetGameNewsRequest request;
  request.SetPOSTMethod();
  // Quiet: a failed news request writes no error line here and is reported through onError alone.
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout), /*quiet=*/true);
  SendApi<Response::GetGameNewsResponse>(MmoApiEndpoints::API_GET_GAME_NEWS, request, w.complete, w.error, w.timeout);
}

void MmoApiManager::GetAccountBannedStatus(CompleteCallback<Response::GetAccountBannedStatusResponse> onComplete,
                                           ErrorCallback onError, TimeoutCallback onTimeout) {
  Request::GetAccountBannedStatusRequest request;
  request.SetPOSTMethod();
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout));
  SendApi<Response::GetAccountBannedStatusResponse>(MmoApiEndpoints::API_GET_ACCOUNT_BANNED_STATUS, request, w.complete,
                                                    w.error, w.timeout);
}

void MmoApiManager::UpdateAccountBannedStatus(AccountBannedStatus bannedStatus,
                                              CompleteCallback<Response::UpdateAccountBannedStatusResponse> onComplete,
                                              ErrorCallback onError, TimeoutCallback onTimeout) {
  Request::UpdateAccountBannedStatusRequest request(bannedStatus);
  request.SetPOSTMethod();
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout));
  SendApi<Response::UpdateAccountBannedStatusResponse>(MmoApiEndpoints::API_UPDATE_ACCOUNT_BANNED_STATUS, request,
                                                       w.complete, w.error, w.timeout);
}

void MmoApiManager::UpdateAccountData(const std::string& characterData,
                                      CompleteCallback<Response::UpdateAccountDataResponse> onComplete,
                                      ErrorCallback onError, TimeoutCallback onTimeout) {
  // The text is copied into the request, so the caller's stays untouched. The key is only an input
  // to the checksum and not a field of this request; Send takes its settings from the same member
  // within this call, so both use the same key.
  Request::UpdateAccountDataRequest request(characterData, apiSecretKey);
  request.SetPOSTMethod();
  auto w = Wrap(std::move(onComplete), std::move(onError), std::move(onTimeout));
  SendApi<Response::UpdateAccountDataResponse>(MmoApiEndpoints::API_UPDATE_ACCOUNT_DATA, request, w.complete, w.error,
                                               w.timeout);
}

}  // namespace KDR::Mmo::Manager
