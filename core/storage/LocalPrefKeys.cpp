#include "core/storage/LocalPrefKeys.h"

#include "platform/savefile/SaveCodecJson.h"

namespace LocalPrefKeys {

namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

template <class Record>
void SaveOnChange(const std::shared_ptr<Record>& record, std::string key) {
  std::weak_ptr<Record> weak = record;
  record->OnDataChanged = [weak, key = std::move(key)] {
    auto r = weak.lock();
    if (!r) return;
    try {
      EncryptedStoreHelper::SaveEncrypted(key, *r);
    } catch (const platform::SaveFileError&) {
      // Already reported by the store; the record keeps its values in memory.
    }
  };
}

}  // namespace

PrefKey<int32_t> ServerRegion() { return {kServerRegion, 0}; }
PrefKey<platform::Str> CacheMoveServerRegion() { return {kCacheMoveServerRegion, ""}; }
PrefKey<platform::Str> CurrentServer(std::string_view user, std::string_view server) {
  return {Join({kCurrentServerPrefix, user, "_", server}), "", PrefVia::Encrypted, !user.empty()};
}
PrefKey<std::shared_ptr<AccountInfoLocal>> AccountInfoLocalKey() {
  return {kAccountInfoLocal, std::make_shared<AccountInfoLocal>(), PrefVia::Encrypted};
}
PrefKey<platform::Str> UserName(std::string_view server) { return {Join({kUserName, server}), ""}; }
PrefKey<bool> SettingCameraZoom(std::string_view user, std::string_view server) {
  return {Join({kSettingCameraZoom, user, server}), false, PrefVia::Encrypted};
}
std::string HistoryRewardKey(std::string_view user, std::string_view server) {
  return Join({user, server, kHistoryReward});
}
PrefKey<bool> IsFirstOnGreyZone(std::string_view user, std::string_view server) {
  return {Join({user, server, kIsFirstOnGreyZone}), true, PrefVia::Encrypted};
}
PrefKey<bool> IsFirstOnWhiteZone(std::string_view user, std::string_view server) {
  return {Join({user, server, kIsFirstOnWhiteZone}), true, PrefVia::Encrypted};
}
std::string MyClanRecruitmentKey(std::string_view user, std::string_view server) {
  return Join({user, server, kMyClanRecruitment});
}
PrefKey<bool> IsAdWatched() { return {kIsAdWatched, false, PrefVia::Encrypted}; }
PrefKey<platform::Str> PushToken() { return {kPushToken, "", PrefVia::Encrypted}; }
PrefKey<int32_t> PolicyAccepted(std::string_view user) { return {Join({kPolicy, user}), 0}; }
PrefKey<int32_t> LicenseAccepted(std::string_view user) { return {Join({kLicense, user}), 0}; }

PrefKey<float> MusicValue() { return {kMusicValue, 0}; }
PrefKey<float> SoundValue() { return {kSoundValue, 0}; }
PrefKey<int32_t> JoyStickType() { return {kJoyStickType, 0}; }
PrefKey<int32_t> LanguageID() { return {kLanguageID, 0}; }
std::string PlayerLocalSettingKey(std::string_view user, std::string_view server) {
  return Join({user, "|", server, "|", kLocalSetting});
}
std::string LegacyPlayerLocalSettingKey(std::string_view user, std::string_view server) {
  return Join({user, server, kLocalSetting});
}
PrefKey<platform::List<int32_t>> FirstOpenHelpDialogIds() { return {kFirstOpenHelpDialogIds, {}, PrefVia::Encrypted}; }
PrefKey<int32_t> RateUs() { return {kRateUs, 0}; }
PrefKey<int32_t> Banner() { return {kBanner, 0}; }

std::string HudLayoutKey(int32_t mode) {
  if (mode == 1) return kHudLayoutMinimize;
  if (mode == 2) return kHudLayoutPlacement;
  return kHudLayoutNormal;
}
PrefKey<float> LocalCooldown(std::string_view regionId, std::string_view userName) {
  return {Join({kLocalCooldown, regionId, userName}), 0, PrefVia::Encrypted};
}
std::optional<PrefKey<int32_t>> EquipmentHidden(std::string_view user, int32_t equipmentType) {
  static constexpr std::string_view kNames[] = {"Hair", "FaceHair", "Helmet"};
  if (equipmentType < 0 || equipmentType > 2) return std::nullopt;
  return PrefKey<int32_t>{Join({user, kNames[equipmentType]}), 0};
}

PrefKey<platform::Str> MarketFilters(std::string_view user, std::string_view server) {
  // The JSON text keeps [user, server] apart whatever characters they hold.
  platform::List<std::string> parts{std::string(user), std::string(server)};
  return {kMarketFiltersPrefix + platform::ToJsonText(parts), ""};
}
PrefKey<platform::Str> DataHolderBenchmark() { return {kDataHolderBenchmark, ""}; }
PrefKey<platform::Str> CountryCode() { return {kCountryCode, ""}; }
PrefKey<platform::Str> CountryName() { return {kCountryName, ""}; }
PrefKey<platform::Str> DeviceOs() { return {kDeviceOs, ""}; }
PrefKey<platform::Str> DeviceId() { return {kDeviceId, ""}; }

std::shared_ptr<DeviceLocalSetting> LoadDeviceLocalSetting(int32_t systemLanguageId) {
  auto defaults = std::make_shared<DeviceLocalSetting>();
  defaults->languageId = systemLanguageId;
  auto record = EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<DeviceLocalSetting>>(kDeviceLocalSetting, defaults);
  if (!record) record = defaults;
  SaveOnChange(record, kDeviceLocalSetting);

  if (auto k = MusicValue(); k.Exists()) {
    record->SetMusicVolume(k.Load());
    k.Delete();
  }
  if (auto k = SoundValue(); k.Exists()) {
    record->SetSoundVolume(k.Load());
    k.Delete();
  }
  if (auto k = JoyStickType(); k.Exists()) {
    record->SetJoystick(static_cast<JoystickType>(k.Load()));
    k.Delete();
  }
  if (auto k = LanguageID(); k.Exists()) {
    record->SetLanguageId(k.Load());
    k.Delete();
  }
  return record;
}

std::shared_ptr<PlayerLocalSetting> LoadPlayerLocalSetting(std::string_view user, std::string_view server) {
  std::string key = PlayerLocalSettingKey(user, server);
  const std::string legacyKey = LegacyPlayerLocalSettingKey(user, server);
  std::shared_ptr<PlayerLocalSetting> record;
  if (!EncryptedStoreHelper::KeyExists(key) && EncryptedStoreHelper::KeyExists(legacyKey)) {
    // Moved once: with the old key gone, a second account that shared it cannot take it as well.
    record = EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<PlayerLocalSetting>>(
        legacyKey, std::make_shared<PlayerLocalSetting>());
    if (record) EncryptedStoreHelper::SaveEncrypted(key, *record);
    EncryptedStoreHelper::DeleteKey(legacyKey);
  } else {
    record = EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<PlayerLocalSetting>>(
        key, std::make_shared<PlayerLocalSetting>());
  }
  if (!record) record = std::make_shared<PlayerLocalSetting>();
  SaveOnChange(record, key);
  return record;
}

}  // namespace LocalPrefKeys
