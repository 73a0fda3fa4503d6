#pragma once
// The game's community pages that the community window and the news window open, and the one way
// either opens an outside address: only an address that passes IsSafeWebAddress reaches the session's
// URL opener (which starts the browser with the address as its one argument, never through a shell).
// Each address is a deployment setting; the development defaults are in the README.
#include <string>

struct CommunityLinks {
  std::string fanpage;  // "GAME_COMMUNITY_FANPAGE_URL"
  std::string discord;  // "GAME_COMMUNITY_DISCORD_URL"
  std::string tiktok;   // "GAME_COMMUNITY_TIKTOK_URL"
  std::string youtube;  // "GAME_COMMUNITY_YOUTUBE_URL"
  std::string wiki;     // "GAME_COMMUNITY_WIKI_URL"

  static CommunityLinks FromSettings();
  // False (and a warning) when the address is unsafe or no opener is set.
  static bool Open(const std::string& address);
};
