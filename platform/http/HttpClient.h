#pragma once
// Asynchronous HTTP client. Requests run on the client's own worker thread; every completion is
// posted to the owning engine context's main-thread dispatcher, so callbacks run on the main thread
// in a later frame, never inside Send.
//
// Certificates are always checked against the system's trust store (or a given CA bundle) with the
// host name; an optional hook may refuse a connection that passed those checks.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Task.h"

namespace platform {

class MainThreadDispatcher;

enum class HttpMethod { Get, Post, Put, Patch, Delete, Head };

// One part of a multipart/form-data body. A part with a file name is sent as a file.
struct HttpFormPart {
  std::string name;
  std::string data;
  std::string fileName;
  std::string contentType;  // empty: "application/octet-stream" for files, none for fields
};

// What the certificate hook sees, on the worker thread, once the standard checks have passed.
struct HttpCertificateInfo {
  std::string url;
  // DER bytes of the peer's chain, the server's own certificate first.
  std::vector<std::string> chainDer;
};

struct HttpResponse;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Not empty: the body is this multipart form and `body` is ignored.
  std::vector<HttpFormPart> form;
  // Limit on the whole request, connection included; 0 means none.
  double timeoutSeconds = 30;
  bool followRedirects = true;
  // Refuse plain http, on redirects too.
  bool httpsOnly = false;
  // A larger body fails the request instead of filling memory.
  std::size_t maxResponseBytes = 64u * 1024u * 1024u;
  // Empty: the system's trust store.
  std::string caBundlePath;
  // Worker thread. Answering false refuses the server; the request fails with a certificate error.
  std::function<bool(const HttpCertificateInfo&)> certificateCheck;
  // Worker thread, once a response has arrived without a transport error: work that must stay off
  // the main thread (hashing, writing a file). It may mark the response failed; it must not touch
  // game state. A throw fails the response with HttpError::Processing.
  std::function<void(HttpResponse&)> onWorker;
};

enum class HttpError {
  None,
  InvalidRequest,  // malformed address, refused scheme
  Connection,      // name lookup, connect, send or receive failed
  Timeout,
  Certificate,
  HttpStatus,  // the server answered with a status of 400 or more; the body is kept
  TooLarge,
  Processing,  // the onWorker step failed
};

struct HttpResponse {
  long statusCode = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  HttpError error = HttpError::None;
  // The transport's own code for transport errors, the status for HttpError::HttpStatus.
  int errorCode = 0;
  std::string errorText;
  // The address answered, after redirects.
  std::string url;

  bool ok() const { return error == HttpError::None; }
  // The last header of that name (names compare without case); null when absent.
  const std::string* Header(std::string_view name) const;
  void Fail(HttpError kind, std::string text, int code = 0);
};

const char* HttpErrorName(HttpError e);

struct HttpJob;
struct HttpWorker;

// A request in flight. Cancel() drops it: its callback is then never called.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  explicit HttpRequestHandle(std::shared_ptr<HttpJob> job) : job_(std::move(job)) {}
  explicit operator bool() const { return job_ != nullptr; }
  void Cancel();
  // True once the callback has run (or the request was canceled).
  bool IsDone() const;

 private:
  std::shared_ptr<HttpJob> job_;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // Completions go to `dispatcher`, which must outlive the client.
  explicit HttpClient(MainThreadDispatcher& dispatcher);
  // Stops the worker; requests still running end without their callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the engine context running now, made on first use; it lives as long as the context.
  static HttpClient& Instance();

  // `onDone` runs on the main thread once the request has ended, whatever the outcome.
  HttpRequestHandle Send(HttpRequest request, Callback onDone);
  // The same as a task whose result is the response (failures are responses, not faults).
  Task<HttpResponse> SendAsync(HttpRequest request);

  // Requests handed to the worker and not yet ended.
  std::size_t ActiveRequests() const;

 private:
  std::shared_ptr<HttpWorker> worker_;
};

}  // namespace platform
