/*
 * Fetches the bytes of one picture: DownloadBytes checks the address, sends the request made by
 * BuildRequest and completes its task with what AcceptedBody lets through. A refused address or
 * answer ends as null bytes, not as a failed task.
 */
#include "social/news/NewsImageDownload.h"

#include <memory>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "social/news/GameNewsPresentation.h"

platform::HttpRequest NewsImageDownload::BuildRequest(const std::string& url) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = url;
  request.headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
  request.timeoutSeconds = kTimeoutSeconds;
  // A redirect could lead anywhere the first address check never saw: refused.
  request.followRedirects = false;
  request.httpsOnly = true;
  request.maxResponseBytes = kMaximumBytes;
  return request;
}

NewsImageBytes NewsImageDownload::AcceptedBody(const platform::HttpResponse& response) {
  // A redirect (3xx) or any other answer than a success is no picture.
  if (!response.ok() || response.statusCode < 200 || response.statusCode > 299) return nullptr;
  // The size is checked here as well as by the request's own limit, so an accepted body holds
  // between 1 byte and 8 MiB.
  if (response.body.empty() || response.body.size() > kMaximumBytes) return nullptr;
  return std::make_shared<const std::vector<uint8_t>>(response.body.begin(), response.body.end());
}

platform::Task<NewsImageBytes> NewsImageDownload::DownloadBytes(const std::string& url) {
  platform::HttpUrl checked;
  if (!GameNewsPresentation::TryGetHttpsUrl(url, checked)) return platform::Task<NewsImageBytes>::FromResult(nullptr);
  platform::TaskCompletionSource<NewsImageBytes> source;
  // The request carries the parsed address, not the raw text, so what was checked is what is sent.
  platform::HttpClient::Instance().Send(
      BuildRequest(checked.absolute),
      [source](const platform::HttpResponse& response) mutable { source.SetResult(AcceptedBody(response)); });
  return source.task();
}
