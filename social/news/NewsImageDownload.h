#pragma once
// The byte download of one news picture: https on port 443 only, no redirects, no cached copies,
// at most 8 MiB and 10 seconds, the certificate checked against the system's trust store.
#include <cstddef>
#include <string>

#include "platform/engine/Task.h"
#include "social/news/NewsImageCache.h"

namespace platform {
struct HttpRequest;
struct HttpResponse;
}  // namespace platform

class NewsImageDownload {
 public:
  static constexpr std::size_t kMaximumBytes = 8u * 1024u * 1024u;
  static constexpr double kTimeoutSeconds = 10.0;

  // The request for `url`; the caller has checked the address.
  static platform::HttpRequest BuildRequest(const std::string& url);
  // The body of a response that may be used as picture bytes, or null.
  static NewsImageBytes AcceptedBody(const platform::HttpResponse& response);
  // Null bytes for an address that fails the news address rule and for any failed download.
  static platform::Task<NewsImageBytes> DownloadBytes(const std::string& url);
};
