/*
 * Decides how a news item's date and text are shown and which links may open. The date rules share
 * one parser, TryGetCreated. The link rules build on each other: TryGetHttpsUrl checks the form of
 * an address, TryGetArticleUrl adds the host allow-list, and ArticleCaptionDialogId picks a
 * caption only for a link that passed both. Output arguments are written only on success, and the
 * overloads without hosts read the deployment settings on every call.
 */
#include "social/news/GameNewsPresentation.h"

#include <algorithm>
#include <cctype>

#include "core/time/DateTimeFormat.h"
#include "core/utils/Utf8.h"
#include "platform/http/HttpUrl.h"
#include "platform/savefile/DeploymentSettings.h"

namespace {

std::string NewsHostLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool NewsHostIsAscii(std::string_view host) {
  return std::all_of(host.begin(), host.end(), [](unsigned char c) { return c < 0x80; });
}

// A setting that is present but empty counts as unset, so hosts from FromSettings are never empty.
// The empty tests in TryGetArticleUrl matter for hosts filled in by hand.
std::string NewsHostSetting(const char* name, const char* developmentDefault) {
  std::optional<std::string> value = platform::DeploymentSetting(name);
  return NewsHostLower(value && !value->empty() ? *value : developmentDefault);
}

}  // namespace

NewsArticleHosts NewsArticleHosts::FromSettings() {
  NewsArticleHosts hosts;
  hosts.wikiHost = NewsHostSetting("GAME_NEWS_WIKI_HOST", "wiki.game.example");
  hosts.wikiAliasHost = NewsHostSetting("GAME_NEWS_WIKI_ALIAS_HOST", "wiki-alias.game.example");
  hosts.socialDomain = NewsHostSetting("GAME_NEWS_SOCIAL_DOMAIN", "social.example");
  return hosts;
}

bool GameNewsPresentation::TryGetCreated(std::string_view value, platform::DateTime& localCreated) {
  platform::DateTime parsed;
  if (value.empty() || !KDR::Time::TryParseLenient(value, parsed)) return false;
  // A reading with a zone is already local; one without is taken as local as it stands.
  parsed.kind = platform::DateTimeKind::Local;
  localCreated = parsed;
  return true;
}

bool GameNewsPresentation::IsNew(const GameNewsRecord* record, platform::DateTime localNow) {
  platform::DateTime created;
  if (!record || !TryGetCreated(record->created, created)) return false;
  const platform::TimeSpan age = localNow - created;
  // The range includes zero and excludes the seventh day: 6 days 23 hours is new, exactly 7 days
  // is not, and a future date gives a negative age.
  return age >= platform::TimeSpan::Zero() && age < platform::TimeSpan::FromDays(7);
}

std::string GameNewsPresentation::DateLabel(const GameNewsRecord* record) {
  platform::DateTime created;
  if (!record || !TryGetCreated(record->created, created)) return {};
  return KDR::Time::FormatDateTime(created, "dd/MM/yyyy");
}

std::string GameNewsPresentation::Text(std::string_view value, std::size_t maximumLength) {
  if (value.empty()) return {};
  std::size_t units = 0, pos = 0;
  while (pos < value.size()) {
    std::size_t next = pos;
    const char32_t cp = KDR::Utf8::Next(value, next);
    // A character above U+FFFF takes two UTF-16 units. With a limit of 3, two letters and an emoji
    // need 4, so the text is cut after the letters.
    const std::size_t width = cp > 0xFFFF ? 2 : 1;
    if (units + width > maximumLength) return std::string(value.substr(0, pos));
    units += width;
    pos = next;
  }
  return std::string(value);
}

bool GameNewsPresentation::TryGetHttpsUrl(std::string_view value, platform::HttpUrl& uri) {
  const bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); });
  if (value.empty() || blank) return false;
  // The limit counts UTF-16 units, not bytes, and is applied before the parser sees the text.
  if (KDR::Utf8::Utf16Length(value) > kMaximumUrlLength) return false;
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7f) return false;
  std::optional<platform::HttpUrl> parsed = platform::HttpUrl::Parse(value);
  // The port must be 443, so an address that names 8443 is refused even with the right scheme and
  // host.
  if (!parsed || parsed->scheme != "https" || parsed->port != 443 || parsed->hasUserInfo || parsed->IsLoopback())
    return false;
  uri = std::move(*parsed);
  return true;
}

bool GameNewsPresentation::IsHttpsUrl(std::string_view value) {
  platform::HttpUrl ignored;
  return TryGetHttpsUrl(value, ignored);
}

bool GameNewsPresentation::TryGetArticleUrl(std::string_view value, std::string& url, const NewsArticleHosts& hosts) {
  platform::HttpUrl uri;
  if (!TryGetHttpsUrl(value, uri)) return false;
  // International names only match as they are written: the allow-list holds plain host names, so
  // a host that needs conversion is never on it.
  if (!NewsHostIsAscii(uri.host)) return false;
  // Only the address's host is lowered here; the hosts passed in must already be in lower case, as
  // FromSettings makes them, or they never match.
  const std::string host = NewsHostLower(uri.host);
  std::string opened;
  const std::string& social = hosts.socialDomain;
  // Hosts must match in full: with the default settings wiki-alias.game.example opens as
  // wiki.game.example and m.social.example as itself, but news.social.example is refused.
  if (!hosts.wikiAliasHost.empty() && host == hosts.wikiAliasHost)
    opened = hosts.wikiHost;
  else if ((!hosts.wikiHost.empty() && host == hosts.wikiHost) ||
           (!social.empty() && (host == social || host == "www." + social || host == "m." + social)))
    opened = host;
  if (opened.empty()) return false;
  // Written back with the host in lower case, as the address's absolute form has it.
  std::optional<std::string> rewritten = platform::ReplaceUrlHost(uri.absolute, opened);
  if (!rewritten) return false;
  url = std::move(*rewritten);
  return true;
}

bool GameNewsPresentation::TryGetArticleUrl(std::string_view value, std::string& url) {
  return TryGetArticleUrl(value, url, NewsArticleHosts::FromSettings());
}

int32_t GameNewsPresentation::ArticleCaptionDialogId(std::string_view value, const NewsArticleHosts& hosts) {
  std::string url;
  if (!TryGetArticleUrl(value, url, hosts)) return -1;
  // The checked address is parsed, not the original one, so a link through the alias already
  // carries the wiki's host and gets the wiki caption.
  std::optional<platform::HttpUrl> parsed = platform::HttpUrl::Parse(url);
  return parsed && NewsHostLower(parsed->host) == hosts.wikiHost ? kWikiCaptionDialog : kSocialCaptionDialog;
}

int32_t GameNewsPresentation::ArticleCaptionDialogId(std::string_view value) {
  return ArticleCaptionDialogId(value, NewsArticleHosts::FromSettings());
}
