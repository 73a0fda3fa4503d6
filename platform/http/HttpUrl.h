#pragma once
// Address checks shared by every caller that fetches outside links.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpUrl {
  std::string scheme;  // lower case
  std::string host;    // lower case, without brackets for IPv6
  std::string path;    // "/" when the address has none
  std::string query;   // without the "?"

  // An absolute http or https address, or nothing.
  static std::optional<HttpUrl> Parse(std::string_view text);
};

// https, or plain http to this machine only (local servers in development and tests).
bool IsSecureOrLoopback(std::string_view url);
// Percent-encodes everything but the unreserved characters, for one path segment.
std::string EscapeUrlSegment(std::string_view segment);

}  // namespace platform
