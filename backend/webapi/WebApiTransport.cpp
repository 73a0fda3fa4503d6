#include "backend/webapi/WebApiTransport.h"

#include <exception>
#include <utility>

#include "backend/webapi/MmoApiSettings.h"
#include "backend/webapi/WebApiJson.h"
#include "core/ports/IDevice.h"
#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/http/HttpUrl.h"
#include "platform/records/Json.h"

namespace KDR::Mmo {

namespace {

using KDR::DataModel::Utils::DataUtils::Md5Sum;
using KDR::DataModels::BaseModels::BaseModel;

constexpr int32_t kNotInitialized = -2;
constexpr int32_t kUnreadable = -1;
constexpr int32_t kHttpStatus = -999;
constexpr int32_t kDefaultTimeOut = 100;

void Post(std::function<void()> work) { platform::Engine::Current().dispatcher().Post(std::move(work)); }

void CallError(const ErrorCallback& onError, int32_t code, const std::string& text) {
  if (onError) onError(code, text);
}
void CallTimeout(const TimeoutCallback& onTimeout) {
  if (onTimeout) onTimeout();
}

platform::HttpMethod MethodOf(const std::string& method) {
  if (method == "GET") return platform::HttpMethod::Get;
  if (method == "PUT") return platform::HttpMethod::Put;
  return platform::HttpMethod::Post;
}

struct Envelope {
  int32_t status = 0;
  std::string error;
  std::shared_ptr<BaseModel> data;
  std::string checksum;
};

// Throws when the body is not an envelope or its data does not read as the answer record.
Envelope ReadEnvelope(const std::string& body, const AnswerReader& reader) {
  platform::Json j = platform::ParseJson(body);
  if (!j.is_object()) throw platform::JsonReadError("the answer is not an object");
  Envelope e;
  if (const auto* status = FindMember(j, "status")) platform::JsonRead(*status, e.status);
  if (const auto* error = FindMember(j, "error")) platform::JsonRead(*error, e.error);
  if (const auto* checksum = FindMember(j, "checksum")) platform::JsonRead(*checksum, e.checksum);
  if (const auto* data = FindMember(j, "data"); data && !data->is_null()) {
    e.data = reader(*data);
    if (!e.data) throw platform::JsonReadError("no answer record");
  }
  return e;
}

struct Pending {
  WebApiKind kind;
  std::string apiName;
  bool logging;
  std::string secret;
  AnswerReader reader;
  AnswerCallback onSuccess;
  ErrorCallback onError;
  TimeoutCallback onTimeout;
};

void ProcessAnswer(const Pending& p, const std::string& body) {
  if (body.empty()) {
    platform::Debug::LogError(p.apiName + ": Error message: Response is null");
    CallError(p.onError, kUnreadable, WebApiTransport::kUnknownErrorText);
    return;
  }
  if (p.logging) platform::Debug::Log("Response: " + RedactSecretsForLog(body));
  Envelope e;
  try {
    e = ReadEnvelope(body, p.reader);
  } catch (const std::exception& ex) {
    platform::Debug::LogWarning(p.apiName + ": unreadable answer: " + ex.what());
    CallError(p.onError, kUnreadable, WebApiTransport::kUnknownErrorText);
    return;
  }
  if (e.status != 0) {
    if (e.data)
      CallError(p.onError, e.status, e.error);
    else
      CallError(p.onError, kUnreadable, WebApiTransport::kUnknownErrorText);
    return;
  }
  if (p.kind == WebApiKind::Game && e.data) {
    // An answer that fails its checksum did not come whole from the server that holds our secret.
    std::string expected;
    try {
      expected = WebApiTransport::Checksum(e.data->ToJson(), p.secret);
    } catch (const std::exception&) {
      expected.clear();
    }
    if (expected.empty() || expected != e.checksum) {
      platform::Debug::LogError(p.apiName + ": Error message: Response checksum mismatch");
      CallError(p.onError, kUnreadable, WebApiTransport::kUnknownErrorText);
      return;
    }
  }
  if (p.onSuccess) p.onSuccess(std::move(e.data));
}

void Process(const Pending& p, const platform::HttpResponse& r) {
  if (p.logging) platform::Debug::Log("Start processing api response");
  switch (r.error) {
    case platform::HttpError::None: ProcessAnswer(p, r.body); return;
    case platform::HttpError::HttpStatus: {
      std::string body = RedactSecretsForLog(r.body);
      platform::Debug::Log("Response: " + body);
      std::string text = "Cannot parse response to json";
      if (p.kind == WebApiKind::Admin) text += " - " + body;
      CallError(p.onError, kHttpStatus, text);
      return;
    }
    case platform::HttpError::Connection:
    case platform::HttpError::Timeout:
    case platform::HttpError::Certificate:
      platform::Debug::Log("API timeout");
      CallTimeout(p.onTimeout);
      return;
    case platform::HttpError::TooLarge:
    case platform::HttpError::Processing:
      platform::Debug::Log("API data processing error");
      CallTimeout(p.onTimeout);
      return;
    case platform::HttpError::InvalidRequest: break;
  }
  platform::Debug::Log("API Unknown error");
  CallTimeout(p.onTimeout);
}

}  // namespace

std::string WebApiTransport::BuildUrl(const WebApiSettings& settings, const std::string& apiName) {
  return settings.apiUrl + "/" + settings.apiVersion + "/" + apiName;
}

std::string WebApiTransport::ApiKey(const WebApiSettings& settings, const std::string& apiName,
                                    const std::string& deviceId) {
  return Md5Sum(settings.apiVersion + apiName + deviceId + settings.apiSecretKey);
}

std::string WebApiTransport::Checksum(const std::string& text, const std::string& secret) {
  std::string md5 = Md5Sum(text + secret);
  return md5.substr(md5.size() - 8);
}

std::optional<platform::HttpRequest> WebApiTransport::BuildHttpRequest(const WebApiSettings& settings,
                                                                       const WebApiCall& call) {
  platform::HttpRequest request;
  request.url = BuildUrl(settings, call.apiName);
  // The signature and the bodies must not travel in the clear to another machine.
  auto parsed = platform::HttpUrl::Parse(request.url);
  if (!parsed || !platform::IsSecureOrLoopback(request.url)) return std::nullopt;
  request.httpsOnly = parsed->scheme == "https";
  request.maxResponseBytes = settings.maxResponseBytes;
  for (const auto& h : call.headers) request.headers.emplace_back(h.name, h.value);
  request.headers.emplace_back(MmoApiSettings::HEADER_API_KEY, ApiKey(settings, call.apiName, call.deviceId));
  if (call.isUpload) {
    request.method = platform::HttpMethod::Post;
    request.form.push_back({"UploadedFile", call.uploadBytes, call.fileName, ""});
    request.timeoutSeconds = settings.uploadTimeOut > 0 ? settings.uploadTimeOut : WebApiSettings{}.uploadTimeOut;
  } else {
    request.method = MethodOf(call.method);
    if (request.method != platform::HttpMethod::Get) request.body = call.body;
    request.timeoutSeconds = settings.timeOut > 0 ? settings.timeOut : kDefaultTimeOut;
  }
  return request;
}

void WebApiTransport::Send(const WebApiSettings& settings, WebApiCall call, AnswerReader reader,
                           AnswerCallback onSuccess, ErrorCallback onError, TimeoutCallback onTimeout) {
  if (settings.apiUrl.empty() && settings.apiVersion.empty() && settings.apiSecretKey.empty()) {
    Post([onError] { CallError(onError, kNotInitialized, kNotInitializedText); });
    return;
  }
  if (auto* device = platform::Service<IDevice>::Get(); device && !device->IsNetworkReachable()) {
    Post([onTimeout] { CallTimeout(onTimeout); });
    return;
  }
  const bool logLines = call.isUpload || call.logging;
  const std::string url = BuildUrl(settings, call.apiName);
  if (logLines) {
    if (call.isUpload || call.logRequestBody) platform::Debug::Log("Request: " + RedactSecretsForLog(call.body));
    platform::Debug::Log("API URL: " + url);
  }
  Pending pending{call.kind,         call.apiName,         logLines,           settings.apiSecretKey,
                  std::move(reader), std::move(onSuccess), std::move(onError), std::move(onTimeout)};
  auto request = BuildHttpRequest(settings, call);
  if (!request) {
    platform::Debug::LogError("[WebApiTransport] Refused address (https only, or this machine): " + url);
    Post([pending = std::move(pending)] {
      platform::Debug::Log("API Unknown error");
      CallTimeout(pending.onTimeout);
    });
    return;
  }
  platform::HttpClient::Instance().Send(
      std::move(*request), [pending = std::move(pending)](const platform::HttpResponse& r) { Process(pending, r); });
}

}  // namespace KDR::Mmo
