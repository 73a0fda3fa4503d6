#pragma once
// Every key the client keeps in its local settings, with its value type and its value when absent.
// All of them land in the one encrypted settings file under EncryptedStoreHelper's key rules
// (stored as key + "_v2", legacy plain keys moved on first read); PrefVia says whether the game
// goes through LocalPrefs or EncryptedStoreHelper, which read and write the same.
//
// Keys composed of parts join them with nothing between ("user" is the player's user name,
// "server" the id of the server region the player chose). Passwords are not here: they live only
// in the credential store (LocalCredentials.h). Keys whose record belongs to a later layer are given
// as names: load them with LocalPrefs::Load<std::shared_ptr<Record>>(key) in a .cpp that includes
// "platform/savefile/SaveCodecJson.h".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/AccountInfoLocal.h"
#include "core/storage/DeviceLocalSetting.h"
#include "core/storage/EncryptedStoreHelper.h"
#include "core/storage/LocalPrefs.h"
#include "core/storage/PlayerLocalSetting.h"

enum class PrefVia { Prefs, Encrypted };

template <class T>
struct PrefKey {
  std::string key;
  T whenAbsent{};
  PrefVia via = PrefVia::Prefs;
  // False for a key that must not be written (its user part is empty).
  bool storable = true;

  T Load() const {
    return via == PrefVia::Prefs ? LocalPrefs::Load<T>(key, whenAbsent)
                                 : EncryptedStoreHelper::LoadEncrypted<T>(key, whenAbsent);
  }
  void Save(const T& value) const {
    if (!storable) return;
    if (via == PrefVia::Prefs)
      LocalPrefs::Save<T>(key, value);
    else
      EncryptedStoreHelper::SaveEncrypted<T>(key, value);
  }
  bool Exists() const {
    return via == PrefVia::Prefs ? LocalPrefs::KeyExists(key) : EncryptedStoreHelper::KeyExists(key);
  }
  void Delete() const {
    if (via == PrefVia::Prefs)
      LocalPrefs::DeleteKey(key);
    else
      EncryptedStoreHelper::DeleteKey(key);
  }
};

namespace LocalPrefKeys {

inline constexpr const char* kServerRegion = "ServerRegion";
inline constexpr const char* kCacheMoveServerRegion = "CACHE_MOVE_SERVER_REGION";
inline constexpr const char* kCurrentServerPrefix = "CURRENT_SERVER_";
inline constexpr const char* kLocalLoginAccounts = "LocalLoginAccounts";
inline constexpr const char* kAccountInfoLocal = "AccountInfoLocal";
inline constexpr const char* kUserName = "UserName";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kSettingCameraZoom = "SettingCameraZoome";
inline constexpr const char* kHistoryReward = "HistoryReward";
inline constexpr const char* kIsFirstOnGreyZone = "IsFirstOnGreyZone";
inline constexpr const char* kIsFirstOnWhiteZone = "IsFirstOnWhiteZone";
inline constexpr const char* kMyClanRecruitment = "MyClanRecruitment";
inline constexpr const char* kIsAdWatched = "isAdWatched";
inline constexpr const char* kPushToken = "PushToken";
inline constexpr const char* kDeviceLocalSetting = "DeviceLocalSetting";
inline constexpr const char* kMusicValue = "MusicValue";
inline constexpr const char* kSoundValue = "SoundValue";
inline constexpr const char* kJoyStickType = "JoyStickType";
inline constexpr const char* kLanguageID = "LanguageID";
inline constexpr const char* kLocalSetting = "LocalSetting";
inline constexpr const char* kFirstOpenHelpDialogIds = "FirstOpenHelpDialogIds";
inline constexpr const char* kRateUs = "RateUs";
inline constexpr const char* kBanner = "Banner";
inline constexpr const char* kHudLayoutNormal = "hud_layout_config";
inline constexpr const char* kHudLayoutMinimize = "hud_layout_config_minimize";
inline constexpr const char* kHudLayoutPlacement = "hud_layout_config_placement";
inline constexpr const char* kLocalCooldown = "LocalCooldown";
inline constexpr const char* kPolicy = "POLICY";
inline constexpr const char* kLicense = "LICENSE";
inline constexpr const char* kMarketFiltersPrefix = "MarketFilters:v2:";
inline constexpr const char* kDataHolderBenchmark = "DATA_HOLDER_BENCHMARK";
inline constexpr const char* kKdrRemoteConfig = "KdrRemoteConfig_Key";
inline constexpr const char* kKdrRemoteConfigResponse = "KdrRemoteConfigResponse_Key";
inline constexpr const char* kCountryCode = "Country-Code";
inline constexpr const char* kCountryName = "Country-Name";
inline constexpr const char* kLocalVersionManifest = "LOCAL_VERSION_MANIFEST_KEY";
inline constexpr const char* kDeviceOs = "DEVICE_OS";
inline constexpr const char* kDeviceId = "DEVICE_ID";

// Session and login.
PrefKey<int32_t> ServerRegion();  // index of the active region in the region list
// "from_to" region ids of a pending move.
PrefKey<platform::Str> CacheMoveServerRegion();
// The region the account was last routed to; never written for an empty user.
PrefKey<platform::Str> CurrentServer(std::string_view user, std::string_view server);
PrefKey<std::shared_ptr<AccountInfoLocal>> AccountInfoLocalKey();  // absent: a new record, state None
// The last user name typed for a server; an empty server gives the older key "UserName".
PrefKey<platform::Str> UserName(std::string_view server);
PrefKey<bool> SettingCameraZoom(std::string_view user, std::string_view server);
std::string HistoryRewardKey(std::string_view user, std::string_view server);
template <class Reward>
PrefKey<platform::List<std::shared_ptr<Reward>>> HistoryRewards(std::string_view user, std::string_view server) {
  return {HistoryRewardKey(user, server), {}, PrefVia::Encrypted};
}
PrefKey<bool> IsFirstOnGreyZone(std::string_view user, std::string_view server);   // absent: true
PrefKey<bool> IsFirstOnWhiteZone(std::string_view user, std::string_view server);  // absent: true
// The clan recruitment filter (absent: the default filter of the server layer).
std::string MyClanRecruitmentKey(std::string_view user, std::string_view server);
PrefKey<bool> IsAdWatched();
PrefKey<platform::Str> PushToken();
PrefKey<int32_t> PolicyAccepted(std::string_view user);   // 1 accepted, 0 not
PrefKey<int32_t> LicenseAccepted(std::string_view user);  // 1 accepted, 0 not

// UI.
PrefKey<float> MusicValue();  // older forms, moved into the device record on read
PrefKey<float> SoundValue();
PrefKey<int32_t> JoyStickType();
PrefKey<int32_t> LanguageID();
// The account's display flags: user name, original server and "LocalSetting" held apart by '|', so
// user "ab" of server "cS1" and user "abc" of "S1" never share a record. The first releases ran
// the three together (the legacy key); a record still there moves to the new key on its first read.
std::string PlayerLocalSettingKey(std::string_view user, std::string_view server);
std::string LegacyPlayerLocalSettingKey(std::string_view user, std::string_view server);
PrefKey<platform::List<int32_t>> FirstOpenHelpDialogIds();
PrefKey<int32_t> RateUs();  // presence only: absent while the player has not rated the game
PrefKey<int32_t> Banner();  // season event type of the last banner shown

// HUD: the layout of a setting mode (0 Normal and any other value, 1 Minimize, 2 Placement).
std::string HudLayoutKey(int32_t mode);
PrefKey<float> LocalCooldown(std::string_view regionId, std::string_view userName);
// The hide flag of hair (0), face hair (1) or helmet (2): 1 hidden; none for another kind.
std::optional<PrefKey<int32_t>> EquipmentHidden(std::string_view user, int32_t equipmentType);

// Market, data and web API.
PrefKey<platform::Str> MarketFilters(std::string_view user, std::string_view server);
PrefKey<platform::Str> DataHolderBenchmark();
PrefKey<platform::Str> CountryCode();
PrefKey<platform::Str> CountryName();
PrefKey<platform::Str> DeviceOs();
PrefKey<platform::Str> DeviceId();

// The device record with its defaults (music and sound 1, Fps60, `systemLanguageId`, Floating),
// the older keys moved into it, and OnDataChanged saving it under "DeviceLocalSetting".
std::shared_ptr<DeviceLocalSetting> LoadDeviceLocalSetting(int32_t systemLanguageId);
// The account's record (all flags false when absent; moved from its legacy key when only that one
// holds it) with OnDataChanged saving it under its key.
std::shared_ptr<PlayerLocalSetting> LoadPlayerLocalSetting(std::string_view user, std::string_view server);

}  // namespace LocalPrefKeys
