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
  int port = 0;        // the explicit port, else the scheme's (443, 80)
  bool hasUserInfo = false;
  std::string absolute;  // the address as the parser writes it back

  // localhost, 127.0.0.0/8 or ::1.
  bool IsLoopback() const;

  // An absolute http or https address, or nothing.
  static std::optional<HttpUrl> Parse(std::string_view text);
};

// `url` with its host replaced (scheme, port, path, query and fragment kept); nothing when either
// does not parse.
std::optional<std::string> ReplaceUrlHost(std::string_view url, std::string_view host);
// https, or plain http to this machine only (local servers in development and tests).
bool IsSecureOrLoopback(std::string_view url);
// Percent-encodes everything but the unreserved characters, for one path segment.
std::string EscapeUrlSegment(std::string_view segment);

}  // namespace platform
