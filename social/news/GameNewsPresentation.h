#pragma once
// The display and link rules of a news item, shared by the news window, its cells and the picture
// loader. No state: every rule answers from its arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/download/GameNewsRecord.h"
#include "platform/records/DateTime.h"

namespace platform {
struct HttpUrl;
}

// The article hosts a news link may open: the wiki (also reached through its alias host, which is
// rewritten to it) and the social network's page (the bare domain and its "www." and "m." forms).
// Deployment settings "GAME_NEWS_WIKI_HOST", "GAME_NEWS_WIKI_ALIAS_HOST", "GAME_NEWS_SOCIAL_DOMAIN";
// the development defaults are in the README.
struct NewsArticleHosts {
  std::string wikiHost;
  std::string wikiAliasHost;
  std::string socialDomain;

  static NewsArticleHosts FromSettings();
};

class GameNewsPresentation {
 public:
  using GameNewsRecord = KDR::Mmo::DataModels::Common::GameNewsRecord;

  static constexpr std::size_t kMaximumUrlLength = 2048;
  static constexpr int32_t kWikiCaptionDialog = 1581;
  static constexpr int32_t kSocialCaptionDialog = 1580;
  // The cut-off lengths of the window's texts.
  static constexpr std::size_t kTypeLength = 64, kTitleLength = 512, kSummaryLength = 2048, kBodyLength = 8192;

  // The created time in local time; a text without a zone is taken as local time already.
  static bool TryGetCreated(std::string_view value, platform::DateTime& localCreated);
  // Created within the last 7 days (not in the future) of `localNow`.
  static bool IsNew(const GameNewsRecord* record, platform::DateTime localNow);
  // "dd/MM/yyyy" of the created time, or empty.
  static std::string DateLabel(const GameNewsRecord* record);
  // At most `maximumLength` UTF-16 units, never splitting a character.
  static std::string Text(std::string_view value, std::size_t maximumLength);
  // An https address on port 443 without user information or a loopback host, at most 2048
  // characters and free of control characters.
  static bool TryGetHttpsUrl(std::string_view value, platform::HttpUrl& uri);
  static bool IsHttpsUrl(std::string_view value);
  // The article address to open: an https address whose host is on the allow-list (the wiki's alias
  // rewritten to the wiki's host).
  static bool TryGetArticleUrl(std::string_view value, std::string& url, const NewsArticleHosts& hosts);
  static bool TryGetArticleUrl(std::string_view value, std::string& url);
  // The caption dialog of the article button: wiki, social page, or -1 when the link may not open.
  static int32_t ArticleCaptionDialogId(std::string_view value, const NewsArticleHosts& hosts);
  static int32_t ArticleCaptionDialogId(std::string_view value);
};
