#pragma once
// The operation names of the admin web API: the last segment of each request's URL.
namespace KDR::Mmo {

struct MmoAdminApiEndpoints {
  static constexpr const char* API_REGISTER_ADMIN_DEVICE = "RegisterAdminDevice";
  static constexpr const char* API_GET_PLAYER_DATA = "GetPlayerData";
  static constexpr const char* API_SEARCH_PLAYER = "SearchPlayer";
  static constexpr const char* API_CREATE_ADMIN_TASK = "CreateAdminTask";
  static constexpr const char* API_GET_ADMIN_TASKS = "GetAdminTasks";
  static constexpr const char* API_COMPLETE_ADMIN_TASK = "CompleteAdminTask";
  static constexpr const char* API_SEND_OTP = "SendOtp";
  static constexpr const char* API_SEND_SMS = "SendSms";
  static constexpr const char* API_SEND_ZNS = "SendZns";
  static constexpr const char* API_RESTART_SERVER = "RestartServer";
  static constexpr const char* API_DEPLOY_SERVER = "DeployServer";
  static constexpr const char* API_GET_REQUEST_BANNED_USERS = "GetRequestBannedUsers";
  static constexpr const char* API_UPDATE_BANNED_STATUS_FOR_USERS = "UpdateBannedStatusForUsers";
  static constexpr const char* API_UPLOAD_GAME_DATA = "UploadGameData";
  static constexpr const char* API_CREATE_REMOTE_CONFIG = "CreateRemoteConfig";
  static constexpr const char* API_PUSH_NOTIFICATION = "PushNotification";
  static constexpr const char* API_GET_ADMIN_REMOTE_CONFIG = "GetAdminRemoteConfig";
  static constexpr const char* API_CHECK_USER_LOCATION = "CheckUserLocation";
};

}  // namespace KDR::Mmo
