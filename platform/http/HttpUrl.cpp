/*
 * Takes http and https addresses apart and rebuilds them with libcurl's URL functions, the library
 * that also sends the requests. Parse is the gate: ReplaceUrlHost and IsSecureOrLoopback call it
 * first and answer nothing or false when it refuses. EscapeUrlSegment stands apart and encodes
 * text before it is put into a path.
 */
#include "platform/http/HttpUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/transport/TransportSecurity.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The text is copied so that libcurl's buffer can be freed here. No value means the part is absent
// or could not be read.
std::optional<std::string> Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text) {
  // Control characters and blanks are never part of an address we send.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  // libcurl needs a terminating zero, which a string_view does not promise.
  std::string copy(text);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;
  HttpUrl out;
  auto scheme = Part(u.get(), CURLUPART_SCHEME);
  auto host = Part(u.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  out.scheme = Lower(*scheme);
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  out.host = Lower(*host);
  // IPv6 hosts come in brackets: "[::1]" is stored as "::1".
  if (out.host.size() >= 2 && out.host.front() == '[' && out.host.back() == ']')
    out.host = out.host.substr(1, out.host.size() - 2);
  out.path = Part(u.get(), CURLUPART_PATH).value_or("/");
  out.query = Part(u.get(), CURLUPART_QUERY).value_or("");
  const std::string port = Part(u.get(), CURLUPART_PORT).value_or("");
  if (!port.empty()) {
    // Five digits at most keep std::stoi from overflowing.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    out.port = std::stoi(port);
  } else {
    out.port = out.scheme == "https" ? 443 : 80;
  }
  // Credentials are only noted here, not refused; that decision is left to the caller.
  out.hasUserInfo = Part(u.get(), CURLUPART_USER).has_value() || Part(u.get(), CURLUPART_PASSWORD).has_value() ||
                    Part(u.get(), CURLUPART_OPTIONS).has_value();
  out.absolute = Part(u.get(), CURLUPART_URL).value_or("");
  if (out.absolute.empty()) return std::nullopt;
  return out;
}

bool HttpUrl::IsLoopback() const { return IsLoopbackHost(host); }

std::optional<std::string> ReplaceUrlHost(std::string_view url, std::string_view host) {
  // Limits the input to what Parse accepts; the edit itself is made on a fresh handle, which keeps
  // the other parts.
  if (!HttpUrl::Parse(url)) return std::nullopt;
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  const std::string copy(url), newHost(host);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_HOST, newHost.c_str(), 0) != CURLUE_OK) return std::nullopt;
  return Part(u.get(), CURLUPART_URL);
}

bool IsSecureOrLoopback(std::string_view url) {
  auto u = HttpUrl::Parse(url);
  if (!u) return false;
  return u->scheme == "https" || IsLoopbackHost(u->host);
}

// Works byte by byte: "a/b" becomes "a%2Fb", since '/' is 0x2F and its two halves pick '2' and
// 'F'. A UTF-8 letter of two bytes becomes two such groups.
std::string EscapeUrlSegment(std::string_view segment) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  for (unsigned char c : segment) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace platform
