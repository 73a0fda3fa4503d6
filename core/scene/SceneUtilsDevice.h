#pragma once
// SceneUtils: the device identity, platform texts, phone numbers, folders, plain preference reads,
// picture and text downloads, and the game-data archive. Main thread; the state (device id, the
// identifier source) is per engine context.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/Nullable.h"

namespace KDR::Scene::SceneUtils {

// ---- Device identity ----------------------------------------------------------------------------

inline constexpr const char* kDeviceIdFileName = "device_id.txt";

// The one device identity: the same text for the whole run, and across runs whenever the platform's
// identifier or the cached copy is there. Never empty.
std::string GetDeviceID();
// The platform's identifier; false with a null id when it has none.
// The platform's identifier comes from the running context's device (core/ports/IDevice.h); without
// one the machine's own is read. A device that answers nothing or throws counts as "not available".
bool TryGetRealDeviceId(platform::Str& id);
// The machine's own identifier, derived for this game (the raw one stays private to the machine);
// none where the machine keeps none.
std::optional<std::string> MachineDeviceId();
// Writes the id to "device_id.txt" in the persistent data folder; every failure is silent.
void CacheDeviceIdToDisk(const std::string& deviceId);
// The cached id, trimmed; false (and null) when there is none.
bool TryReadCachedDeviceId(platform::Str& value);
// The cache file's full path; null when the data folder is unknown.
platform::Str GetDeviceIdCachePath();

// ---- Platform texts ------------------------------------------------------------------------------

// "Android" on Android phones; "Linux", "Windows", "MacOS" or "IOS" elsewhere.
std::string GetDeviceOS();
// "Windows", "MacOSX", "Linux" or "Other".
std::string GetOSFamily();
// Only "0"-"9", "a"-"z" and "A"-"Z" kept.
std::string RemoveInvalidCharacter(std::string_view value);
// The system language's code ("vi", "zh-CN", ...); "en" for every language without one.
std::string GetDeviveLanguageCode();
// The language code for a locale text such as "vi_VN.UTF-8" or "zh-Hant".
std::string LanguageCodeForLocale(std::string_view locale);
// The product name (the setting "GAME_PRODUCT_NAME", else "RPG Game"); without any white space when
// `removeSpace`.
std::string GetApplicationName(bool removeSpace);

// ---- Phone numbers (Vietnam) ---------------------------------------------------------------------

// "0" and nine digits once blanks, "+84" or "84" are taken care of.
bool IsValidVietNamPhoneNumber(std::string_view phoneNum);
// The two forms of a typed number: "0" + nine digits and "+84" + nine digits. False leaves both empty.
bool TryNormalizeVietnamPhoneNumber(std::string_view rawPhone, std::string& sanitizedPhone,
                                    std::string& formattedPhone);

// ---- Folders (texts only; nothing is created) ------------------------------------------------------

std::string GetFileShareDirectory(bool removeSpace);
std::string GetAvatarFolder(std::string_view accountId);
std::string GetGameConfigFolder(std::string_view version);

// ---- Plain preference reads ----------------------------------------------------------------------

std::string GetPlainPrefsString(const std::string& key);
int32_t GetPlainPrefsInt(const std::string& key);
float GetPlainPrefsFloat(const std::string& key);

// ---- Downloads -------------------------------------------------------------------------------------

enum class ImageFormat { Png, Jpeg };

// A downloaded picture: its encoded bytes as received and what its header says.
struct DownloadedImage {
  ImageFormat format = ImageFormat::Png;
  int width = 0;
  int height = 0;
  std::string bytes;
};

// The picture of `bytes` when they are a PNG or JPEG of a sane size; none otherwise.
std::optional<DownloadedImage> ReadImage(std::string bytes);

// Links are fetched over https only (plain http only to this machine). Both return at once; the
// callbacks run on the main thread in a later frame. A cached picture is delivered without a request;
// a downloaded one is delivered first and cached after.
void DownloadImage(std::string url, std::function<void(const DownloadedImage&)> onSuccessCallback,
                   std::function<void()> onErrorCallback);
void DownloadFile(std::string url, std::function<void(const std::string&)> onSuccessCallback,
                  std::function<void()> onErrorCallback);
// The cache file name of a picture address: the MD5 text of the address without its query, then
// the last piece's extension reduced to letters and digits.
std::string GetSaveImagePath(std::string_view url);
// The folder of the picture cache, in the persistent data folder.
std::string GetImageCacheFolder();

// ---- Archives --------------------------------------------------------------------------------------

// The text of the first file in a zip archive; bytes that are not an archive come back as they are.
// Empty when the archive cannot be read.
std::string UnzipStreamToString(std::string_view inputStream);
// A zip archive holding the one file (under its own name); empty when the file cannot be read.
std::string ZipFileToStream(const std::string& filename);
// Builds "game_data/" and "game_data.zip" beside the project's asset folder and answers the
// archive's bytes; none when the output folder is missing at the end. File-system failures throw.
// `statTypeNames`: the stat type names in ascending order of value, for "stat_value.php".
std::optional<std::string> CreateGameDataStream(const std::vector<std::string>& statTypeNames);
// The project folder the archive works on: the parent of the resources folder.
std::string GetProjectFolder();
std::string GenerateStatPhpScript(const std::vector<std::string>& statTypeNames);

}  // namespace KDR::Scene::SceneUtils
