/*
 * Reads the five community page addresses from deployment settings and hands a checked address to
 * the session's opener. FromSettings fills a plain value that its caller keeps, while Open is
 * static and holds no state between calls.
 */
#include "social/community/CommunityLinks.h"

#include <optional>

#include "core/utils/WebAddress.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/DeploymentSettings.h"
#include "session/ClientManager.h"

namespace {

std::string CommunitySetting(const char* name, const char* developmentDefault) {
  // A setting that is missing and one that is present but empty both give the default, so an empty
  // value cannot blank a link.
  std::optional<std::string> value = platform::DeploymentSetting(name);
  return value && !value->empty() ? *value : std::string(developmentDefault);
}

}  // namespace

CommunityLinks CommunityLinks::FromSettings() {
  CommunityLinks links;
  links.fanpage = CommunitySetting("GAME_COMMUNITY_FANPAGE_URL", "https://social.example/game");
  links.discord = CommunitySetting("GAME_COMMUNITY_DISCORD_URL", "https://chat.example/invite/game");
  links.tiktok = CommunitySetting("GAME_COMMUNITY_TIKTOK_URL", "https://video.example/@game");
  links.youtube = CommunitySetting("GAME_COMMUNITY_YOUTUBE_URL", "https://tube.example/@studio");
  links.wiki = CommunitySetting("GAME_COMMUNITY_WIKI_URL", "https://wiki.game.example/");
  return links;
}

bool CommunityLinks::Open(const std::string& address) {
  if (!KDR::DataModel::Utils::IsSafeWebAddress(address)) {
    platform::Debug::LogWarning("[CommunityLinks] not a safe web address, not opened");
    return false;
  }
  ClientManager* session = ClientManager::Instance();
  if (!session || !session->openUrl) {
    platform::Debug::LogWarning("[CommunityLinks] no browser to open the address");
    return false;
  }
  // True means the address was handed over, not that a page appeared.
  session->openUrl(address);
  return true;
}
