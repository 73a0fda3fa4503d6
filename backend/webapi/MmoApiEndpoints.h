#pragma once
// The operation names of the game web API: the last segment of each request's URL.
namespace KDR::Mmo {

struct MmoApiEndpoints {
  static constexpr const char* API_SEND_EVENT = "SendEvent";
  static constexpr const char* API_GET_REMOTE_CONFIG = "GetRemoteConfig";
  static constexpr const char* API_GET_GAME_NEWS = "GetGameNews";
  static constexpr const char* API_GET_ACCOUNT_BANNED_STATUS = "GetAccountBannedStatus";
  static constexpr const char* API_UPDATE_ACCOUNT_BANNED_STATUS = "UpdateAccountBannedStatus";
  static constexpr const char* API_UPDATE_ACCOUNT_DATA = "UpdateAccountData";
};

}  // namespace KDR::Mmo
