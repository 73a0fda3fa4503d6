/*
 * Runs HTTP transfers on one worker thread per client through a libcurl multi handle and returns
 * the results through the main-thread dispatcher. Send wraps the request in a shared job and
 * queues it; the worker configures an easy handle for it in Begin, drives it in Run, and passes it
 * through End and Complete, which posts the callback. Cancel only sets a flag and wakes the
 * worker, which then drops the job. A job's transfer fields need no lock, because the worker has
 * finished with them before the completion is posted.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <thread>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpUrl.h"

namespace platform {

// One request; the worker owns the transfer fields, the main thread the callback.
struct HttpJob {
  HttpRequest request;
  HttpClient::Callback callback;
  // Atomic because the handle sets it while the worker and the posted completion read it.
  std::atomic<bool> canceled{false};
  // Set just before the callback runs, so a Cancel from inside the callback does nothing.
  std::atomic<bool> done{false};
  // Weak, so a handle kept after the client is gone does not keep the worker object alive.
  std::weak_ptr<HttpWorker> owner;

  // Worker thread only.
  CURL* easy = nullptr;
  // libcurl keeps a pointer to this list instead of copying it, so it must live until the easy
  // handle is cleaned up.
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  HttpResponse response;
  std::string statusLine;
  bool tooLarge = false;
  bool certificateRefused = false;
  // libcurl writes here during the transfer. It starts out empty, which lets End tell whether
  // there is a detailed message.
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::once_flag curlInitOnce;

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// libcurl treats a return value other than the number of bytes offered as a write error. With a
// limit of 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 aborts the transfer;
// tooLarge then tells ErrorKind why.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpJob*>(user);
  std::size_t n = size * count;
  if (job->response.body.size() + n > job->request.maxResponseBytes) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  job->response.body.append(data, n);
  return n;
}

// Gets one header line per call. "Content-Type: text/html\r\n" is stored as "Content-Type" and
// "text/html"; the blank line that ends the headers has no colon and is skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpJob*>(user);
  std::size_t n = size * count;
  std::string_view line = Trim(std::string_view(data, n));
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (a redirect or an interim answer) starts a fresh header set.
    job->statusLine = std::string(line);
    job->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    job->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                       std::string(Trim(line.substr(colon + 1))));
  }
  return n;
}

// The index is reserved once per process; the static initialiser makes that hold even when several
// workers get here together.
int JobIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

// Called for every certificate of the chain; the standard verdict comes in `preverified`.
int OnVerify(int preverified, X509_STORE_CTX* store) {
  if (!preverified) return 0;
  // Depth 0 is the server's own certificate, which OpenSSL checks last. Waiting for it means the
  // hook sees the whole chain.
  if (X509_STORE_CTX_get_error_depth(store) != 0) return 1;
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  if (!ssl) return 0;
  auto* job = static_cast<HttpJob*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), JobIndex()));
  if (!job || !job->request.certificateCheck) return 1;
  HttpCertificateInfo info;
  info.url = job->request.url;
  if (STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(store)) {
    for (int i = 0; i < sk_X509_num(chain); ++i) {
      X509* cert = sk_X509_value(chain, i);
      // The first call only measures. The second one writes and moves the pointer forward, hence
      // the separate p.
      int len = i2d_X509(cert, nullptr);
      if (len <= 0) continue;
      std::string der(static_cast<std::size_t>(len), '\0');
      auto* p = reinterpret_cast<unsigned char*>(der.data());
      i2d_X509(cert, &p);
      info.chainDer.push_back(std::move(der));
    }
  }
  bool accepted = false;
  // An exception must not travel through OpenSSL's C frames, so a throwing hook counts as a
  // refusal.
  try {
    accepted = job->request.certificateCheck(info);
  } catch (...) {
    accepted = false;
  }
  if (!accepted) job->certificateRefused = true;
  return accepted ? 1 : 0;
}

// libcurl calls this before the handshake. It attaches the job to the SSL context, where OnVerify
// finds it again.
CURLcode OnSslContext(CURL*, void* sslContext, void* user) {
  auto* ctx = static_cast<SSL_CTX*>(sslContext);
  SSL_CTX_set_ex_data(ctx, JobIndex(), user);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, OnVerify);
  return CURLE_OK;
}

HttpError ErrorKind(CURLcode rc, const HttpJob& job) {
  // Tested first, because a handshake refused by the hook can come back as a general SSL error
  // that would otherwise be reported as Connection.
  if (job.certificateRefused) return HttpError::Certificate;
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return HttpError::Certificate;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    // Aborting from OnBody ends up here, so the flag separates the size limit from other write
    // failures.
    case CURLE_WRITE_ERROR: return job.tooLarge ? HttpError::TooLarge : HttpError::Connection;
    default: return HttpError::Connection;
  }
}

}  // namespace

// Searches from the back so that the last of several equal names wins. The pointer is valid only
// while the header list stays unchanged.
const std::string* HttpResponse::Header(std::string_view name) const {
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (EqualsNoCase(it->first, name)) return &it->second;
  return nullptr;
}

void HttpResponse::Fail(HttpError kind, std::string text, int code) {
  error = kind;
  errorText = std::move(text);
  errorCode = code;
}

const char* HttpErrorName(HttpError e) {
  switch (e) {
    case HttpError::None: return "None";
    case HttpError::InvalidRequest: return "InvalidRequest";
    case HttpError::Connection: return "Connection";
    case HttpError::Timeout: return "Timeout";
    case HttpError::Certificate: return "Certificate";
    case HttpError::HttpStatus: return "HttpStatus";
    case HttpError::TooLarge: return "TooLarge";
    case HttpError::Processing: return "Processing";
  }
  return "Unknown";
}

struct HttpWorker {
  explicit HttpWorker(MainThreadDispatcher& d) : dispatcher(d) {
    std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
  }
  ~HttpWorker() {
    if (multi) curl_multi_cleanup(multi);
  }

  // The thread uses this object directly, so Stop must join it before the object is destroyed.
  void Start() {
    worker = std::thread([this] { Run(); });
  }

  // The order matters: set the flag, wake the loop, join, and only then release the jobs, since
  // active belongs to the worker until it has ended. Jobs dropped here get no callback.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    Wake();
    if (worker.joinable()) worker.join();
    for (auto& [easy, job] : active) Release(*job);
    active.clear();
    pending.clear();
    activeCount = 0;
  }

  void Wake() {
    // Run sets stopped under the same mutex, so no wakeup is sent once the loop has ended, even by
    // a Cancel that arrives late.
    std::lock_guard lock(mutex);
    if (multi && !stopped) curl_multi_wakeup(multi);
  }

  void Enqueue(std::shared_ptr<HttpJob> job) {
    // Counted before the job becomes visible to the worker; otherwise a quick finish could take
    // the unsigned count below zero.
    ++activeCount;
    {
      std::lock_guard lock(mutex);
      pending.push_back(std::move(job));
    }
    Wake();
  }

  void Run() {
    for (;;) {
      std::vector<std::shared_ptr<HttpJob>> incoming;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Swapping the list out keeps the lock short: jobs are set up without blocking callers of
        // Send.
        incoming.swap(pending);
      }
      for (auto& job : incoming) Begin(std::move(job));
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        auto job = it->second;
        active.erase(it);
        // The result is passed by value because End releases the easy handle, and the message is
        // no longer valid after that.
        End(job, msg->data.result);
      }
      // Cancelled transfers are swept once per pass, after finished ones have been taken out, so a
      // job takes just one of the two ways out.
      for (auto it = active.begin(); it != active.end();) {
        if (it->second->canceled) {
          auto job = it->second;
          it = active.erase(it);
          Release(*job);
          --activeCount;
          HandToMainThread(std::move(job));
        } else {
          ++it;
        }
      }
      // Sleeps until there is socket activity or a wakeup, at most 1000 ms. A wakeup sent before
      // the poll begins makes it return at once, so a job queued in between is not left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    std::lock_guard lock(mutex);
    stopped = true;
  }

  // The worker never drops the last reference: the callback's captures are released on the main thread.
  void HandToMainThread(std::shared_ptr<HttpJob> job) {
    dispatcher.Post([job = std::move(job)] {});
  }

  void Begin(std::shared_ptr<HttpJob> job) {
    if (job->canceled) {
      --activeCount;
      HandToMainThread(std::move(job));
      return;
    }
    std::string problem = Configure(*job);
    if (!problem.empty()) {
      job->response.Fail(HttpError::InvalidRequest, problem);
      // Configure may have failed halfway, with a handle or header list already made.
      Release(*job);
      Complete(std::move(job));
      return;
    }
    if (curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
      job->response.Fail(HttpError::Connection, "Could not start the request");
      Release(*job);
      Complete(std::move(job));
      return;
    }
    // Keyed by the easy handle, since that is how libcurl's messages name a finished transfer.
    active.emplace(job->easy, std::move(job));
  }

  // Sets the transfer up; answers what is wrong with the request, empty when it can go.
  std::string Configure(HttpJob& job) {
    const HttpRequest& r = job.request;
    auto url = HttpUrl::Parse(r.url);
    if (!url) return "Invalid address: " + r.url;
    if (r.httpsOnly && url->scheme != "https") return "Plain http refused: " + r.url;
    job.easy = curl_easy_init();
    if (!job.easy) return "Could not create the request";
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Keeps libcurl from using signals for timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.httpsOnly ? "https" : "http,https");
    // Redirects have their own protocol list; without it an https-only request could be led on to
    // plain http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, r.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Stops a response early when the server announces its size; OnBody enforces the limit when
    // the size is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    // libcurl reads 0 ms as no limit, so short values are raised to 1: 0.0004 s becomes 1 ms,
    // while 2.5 s becomes 2500 ms.
    if (r.timeoutSeconds > 0)
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, r.timeoutSeconds * 1000.0)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caBundlePath.c_str());
    if (r.certificateCheck) {
      // The hook must see every handshake: no reused connection, no resumed session.
      curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
      curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &job);
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
      curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }

    for (auto& [name, value] : r.headers) {
      // A line break would split the header into two lines, and a colon in the name would move the
      // point where name and value part.
      if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
          value.find_first_of("\r\n") != std::string::npos)
        return "Invalid header: " + name;
      // libcurl sends "X-Empty;" as a header without a value, whereas "X-Empty:" would mean
      // leaving that header out.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      job.headerList = curl_slist_append(job.headerList, line.c_str());
    }
    if (job.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);

    bool hasBody = r.method != HttpMethod::Get && r.method != HttpMethod::Head;
    if (hasBody && !r.form.empty()) {
      job.mime = curl_mime_init(e);
      for (auto& part : r.form) {
        curl_mimepart* p = curl_mime_addpart(job.mime);
        curl_mime_name(p, part.name.c_str());
        // The length is given explicitly, so data with zero bytes is sent whole.
        curl_mime_data(p, part.data.data(), part.data.size());
        if (!part.fileName.empty()) {
          curl_mime_filename(p, part.fileName.c_str());
          curl_mime_type(p, part.contentType.empty() ? "application/octet-stream" : part.contentType.c_str());
        } else if (!part.contentType.empty()) {
          curl_mime_type(p, part.contentType.c_str());
        }
      }
      curl_easy_setopt(e, CURLOPT_MIMEPOST, job.mime);
    }

    // POSTFIELDS is not copied: libcurl reads straight from the job's request, which must stay
    // unchanged until the transfer ends. With a form, the multipart body is already set and this
    // does nothing.
    auto sendBody = [&] {
      if (job.mime) return;
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    };
    switch (r.method) {
      case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
      case HttpMethod::Post:
        if (!job.mime) curl_easy_setopt(e, CURLOPT_POST, 1L);
        sendBody();
        break;
      case HttpMethod::Put:
      case HttpMethod::Patch:
      case HttpMethod::Delete:
        // This changes only the method word; whether a body goes along is decided by the fields or
        // form set on the handle.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST,
                         r.method == HttpMethod::Put     ? "PUT"
                         : r.method == HttpMethod::Patch ? "PATCH"
                                                         : "DELETE");
        if (!r.body.empty() || job.mime) sendBody();
        break;
      case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
    }
    return {};
  }

  void End(std::shared_ptr<HttpJob> job, CURLcode rc) {
    long status = 0;
    // Both values are read before Release, because the effective address is memory owned by the
    // easy handle.
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(job->easy, CURLINFO_EFFECTIVE_URL, &effective);
    HttpResponse& resp = job->response;
    resp.statusCode = status;
    resp.url = effective ? effective : job->request.url;
    if (rc != CURLE_OK) {
      HttpError kind = ErrorKind(rc, *job);
      std::string text = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(rc);
      if (kind == HttpError::TooLarge)
        text = "Response larger than " + std::to_string(job->request.maxResponseBytes) + " bytes";
      else if (kind == HttpError::Certificate && job->certificateRefused)
        text = "Server certificate refused";
      resp.Fail(kind, std::move(text), static_cast<int>(rc));
    } else if (status >= 400) {
      resp.Fail(HttpError::HttpStatus, job->statusLine.empty() ? "HTTP " + std::to_string(status) : job->statusLine,
                static_cast<int>(status));
    }
    Release(*job);
    // Runs on the thread that drives the transfers, so this client's other requests wait until the
    // hook returns. Failed and cancelled requests skip it.
    if (resp.ok() && job->request.onWorker && !job->canceled) {
      try {
        job->request.onWorker(resp);
      } catch (const std::exception& ex) {
        resp.Fail(HttpError::Processing, ex.what());
      } catch (...) {
        resp.Fail(HttpError::Processing, "Processing failed");
      }
    }
    Complete(std::move(job));
  }

  void Complete(std::shared_ptr<HttpJob> job) {
    // The count falls before the callback runs, so a callback may already see ActiveRequests
    // without its own request.
    --activeCount;
    dispatcher.Post([job = std::move(job)] {
      // A Cancel made after posting but before this frame still suppresses the callback.
      if (job->canceled) return;
      job->done = true;
      // Moved out of the job so that its captures are freed after the call, even if a handle,
      // perhaps one held by the callback itself, keeps the job alive.
      auto callback = std::move(job->callback);
      HttpResponse response = std::move(job->response);
      if (callback) callback(response);
    });
  }

  // The easy handle goes first because it refers to the form and the header list. Clearing the
  // pointers makes a second call harmless.
  void Release(HttpJob& job) {
    if (job.easy) {
      curl_multi_remove_handle(multi, job.easy);
      curl_easy_cleanup(job.easy);
      job.easy = nullptr;
    }
    if (job.mime) {
      curl_mime_free(job.mime);
      job.mime = nullptr;
    }
    if (job.headerList) {
      curl_slist_free_all(job.headerList);
      job.headerList = nullptr;
    }
  }

  MainThreadDispatcher& dispatcher;
  CURLM* multi = nullptr;
  std::thread worker;
  // Guards pending, stopping and stopped while the worker runs.
  std::mutex mutex;
  bool stopping = false;
  bool stopped = false;
  std::vector<std::shared_ptr<HttpJob>> pending;
  std::map<CURL*, std::shared_ptr<HttpJob>> active;  // worker thread only
  std::atomic<std::size_t> activeCount{0};
};

void HttpRequestHandle::Cancel() {
  if (!job_ || job_->done) return;
  job_->canceled = true;
  // Without the wakeup an idle transfer could linger until the poll times out. If the client is
  // gone, the flag alone is enough.
  if (auto owner = job_->owner.lock()) owner->Wake();
}

bool HttpRequestHandle::IsDone() const { return job_ && (job_->done || job_->canceled); }

HttpClient::HttpClient(MainThreadDispatcher& dispatcher) : worker_(std::make_shared<HttpWorker>(dispatcher)) {
  worker_->Start();
}

HttpClient::~HttpClient() { worker_->Stop(); }

HttpClient& HttpClient::Instance() {
  // One static slot holds a separate client for each engine context, so completions go to the
  // dispatcher of the right one.
  static const ContextLocal<std::unique_ptr<HttpClient>> slot;
  Engine& engine = Engine::Current();
  auto& client = slot.Get(engine);
  if (!client) client = std::make_unique<HttpClient>(engine.dispatcher());
  return *client;
}

HttpRequestHandle HttpClient::Send(HttpRequest request, Callback onDone) {
  auto job = std::make_shared<HttpJob>();
  job->request = std::move(request);
  job->callback = std::move(onDone);
  job->owner = worker_;
  // The job must be complete by now: the worker may start on it before Enqueue returns.
  worker_->Enqueue(job);
  return HttpRequestHandle(job);
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
  TaskCompletionSource<HttpResponse> source;
  // The handle is dropped, so the caller cannot cancel through the task; the worker's own
  // reference keeps the request going.
  Send(std::move(request), [source](const HttpResponse& r) mutable { source.SetResult(r); });
  return source.task();
}

std::size_t HttpClient::ActiveRequests() const { return worker_->activeCount.load(); }

}  // namespace platform
