#pragma once
// The way both web API clients send a request and turn its answer into exactly one of three
// callbacks: completion with the answer record, error with a code and a text, or time-out. The
// client's own error codes are -2 (no settings), -1 (no or unreadable answer) and -999 (HTTP status
// 400 or more); any other code is the server's `status`. Callbacks run on the main thread, never
// inside Send.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "backend/webapi/BaseMmoRequest.h"
#include "platform/http/HttpClient.h"

namespace KDR::Mmo {

// The settings one client holds; the host components copy them in.
struct WebApiSettings {
  // Scheme, host and any path prefix, without a trailing "/".
  std::string apiUrl;
  std::string apiVersion;
  // Seconds; a value below 1 counts as the default, so no request waits for ever.
  int32_t timeOut = 100;
  std::string apiSecretKey;
  // Seconds an upload may take before it counts as timed out.
  int32_t uploadTimeOut = 600;
  // A larger answer is refused as unreadable.
  std::size_t maxResponseBytes = 8u * 1024u * 1024u;
};

enum class WebApiKind { Game, Admin };

using ErrorCallback = std::function<void(int32_t code, const std::string& text)>;
using TimeoutCallback = std::function<void()>;

// One request as the transport sends it.
struct WebApiCall {
  WebApiKind kind = WebApiKind::Game;
  std::string apiName;
  std::string method = "POST";
  DataModels::Common::MmoRequestHeaders headers;
  // The record's device identifier: part of the signature.
  std::string deviceId;
  // The record's JSON text.
  std::string body;
  // The "Request: " line (left out for requests that carry a one-time code).
  bool logRequestBody = true;
  // The admin client's response logging; the game client always logs.
  bool logging = true;
  // A multipart upload of `uploadBytes` as the file field "UploadedFile" instead of the JSON body.
  bool isUpload = false;
  std::string uploadBytes;
  std::string fileName;
};

// Reads the envelope's `data` into the operation's answer record; throws when it does not read.
using AnswerReader =
    std::function<std::shared_ptr<KDR::DataModels::BaseModels::BaseModel>(const nlohmann::ordered_json& data)>;
using AnswerCallback = std::function<void(std::shared_ptr<KDR::DataModels::BaseModels::BaseModel>)>;

class WebApiTransport {
 public:
  static constexpr const char* kNotInitializedText = "API Manager has not been initialized";
  static constexpr const char* kUnknownErrorText = "Unknown API error";

  static void Send(const WebApiSettings& settings, WebApiCall call, AnswerReader reader, AnswerCallback onSuccess,
                   ErrorCallback onError, TimeoutCallback onTimeout);

  // apiUrl + "/" + apiVersion + "/" + apiName.
  static std::string BuildUrl(const WebApiSettings& settings, const std::string& apiName);
  // The "Api-Key" signature: the MD5 text of apiVersion, apiName, deviceId and the secret, joined.
  static std::string ApiKey(const WebApiSettings& settings, const std::string& apiName, const std::string& deviceId);
  // The last 8 characters of the MD5 text of `text` followed by the secret.
  static std::string Checksum(const std::string& text, const std::string& secret);
  // The HTTP request of a call: the record's headers in their order, then "Api-Key"; none when the
  // address may not be used (not https, and not this machine).
  static std::optional<platform::HttpRequest> BuildHttpRequest(const WebApiSettings& settings, const WebApiCall& call);
};

}  // namespace KDR::Mmo

namespace KDR::Mmo {

// The reader of answer record T. The operations' own answer records have theirs in the library; a
// caller of SendApi with a record of its own includes WebApiJson.h, which defines it.
template <class T>
AnswerReader ReadAnswerAs();

// Hands the answer on as the operation's own record type.
template <class T>
AnswerCallback HandAnswerTo(std::function<void(std::shared_ptr<T>)> onSuccess) {
  if (!onSuccess) return {};
  return [onSuccess = std::move(onSuccess)](std::shared_ptr<KDR::DataModels::BaseModels::BaseModel> answer) {
    onSuccess(std::static_pointer_cast<T>(std::move(answer)));
  };
}

}  // namespace KDR::Mmo
