/*
 * Gives scene code the device id, platform and language names, Vietnamese phone number checks,
 * folder names, downloads and zip handling. The device id comes from the first source that yields
 * a usable one and is then kept per engine context. Downloads go through one function that refuses
 * insecure links; pictures are checked by their headers and cached on disk, while other files pass
 * through the unzip step. Most helpers report failure by an empty or null result, but packing the
 * game data throws when the archive cannot be written.
 */
#include "core/scene/SceneUtilsDevice.h"

#include <zip.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ports/IDevice.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsDevice.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "platform/media/Texture2D.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/savefile/PlayerPrefs.h"

namespace KDR::Scene::SceneUtils {

namespace fs = std::filesystem;
using platform::Str;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

constexpr std::size_t kMaxDeviceIdLength = 128;
// Bounds both the download and the read from the cache, so a picture accepted from the network is
// not too large to be read back.
constexpr std::size_t kMaxPictureBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;
// A separate limit for unpacked data, since a small archive can expand to many times its size.
constexpr zip_uint64_t kMaxUnzippedBytes = 64u * 1024u * 1024u;
constexpr const char* kDefaultProductName = "RPG Game";

// The ids of one engine context; a null Str means not determined yet. The temporary id has its own
// field, so once made it is reused rather than generated again.
struct DeviceState {
  Str cachedDeviceId = Str::Null();
  Str fallbackDeviceId = Str::Null();
};

DeviceState& State() {
  static const platform::ContextLocal<DeviceState> state;
  return state.Get();
}

// Compares characters directly instead of calling isspace, so the result does not depend on the C
// locale and negative char values are fine.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the argument, so the text behind it must outlive the result.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An id goes into login messages and request headers: visible ASCII only, and short.
bool IsUsableDeviceId(std::string_view id) {
  if (id.empty() || id.size() > kMaxDeviceIdLength) return false;
  // Bytes from 0x80 up fail either way: as signed char they are negative, as unsigned char they
  // are above 0x7f.
  return std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::string RemovePercent(std::string url) {
  url.erase(std::remove(url.begin(), url.end(), '%'), url.end());
  return url;
}

void PostToMainThread(std::function<void()> job) { platform::Engine::Current().dispatcher().Post(std::move(job)); }

void LogDownloadFailure(const std::string& error, const std::string& url) {
  platform::Debug::Log(error + ", URL:" + url);
}

// A GET of an outside link without a time limit of its own: https only, plain http to this machine
// only. A refused link is logged and reported through onError in a later frame.
void FetchLink(const std::string& address, std::size_t maxBytes, const std::function<void()>& onError,
               platform::HttpClient::Callback onDone) {
  if (!platform::IsSecureOrLoopback(address)) {
    LogDownloadFailure("Only https links are fetched", address);
    PostToMainThread([onError] {
      if (onError) onError();
    });
    return;
  }
  platform::HttpRequest request;
  request.url = address;
  request.timeoutSeconds = 0;
  // An https link is marked httpsOnly; the flag stays off just for the plain http link to this
  // machine.
  request.httpsOnly = platform::HttpUrl::Parse(address)->scheme == "https";
  request.maxResponseBytes = maxBytes;
  platform::HttpClient::Instance().Send(std::move(request), std::move(onDone));
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out;
  char buffer[8192];
  // The last read usually fails for lack of bytes but still delivers some, hence the gcount test.
  // A file of 10000 bytes arrives as 8192 and then 1808.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Too long a file gives no result at all rather than a cut one, so callers never work on
    // partial data.
    if (out.size() > limit) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return out;
}

// The caller must have checked that n bytes exist at `at`. The unsigned cast stops bytes above
// 0x7f from being sign-extended: bytes 0x01 0x90 give 400.
uint32_t ReadBigEndian(std::string_view b, std::size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::optional<std::pair<int, int>> PngSize(std::string_view b) {
  static const std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  // The header chunk comes first in a PNG: 8 signature bytes, a 4-byte length, the name at 12, the
  // width at 16 and the height at 20, which makes 24 bytes the least that can be read.
  if (b.size() < 24 || b.substr(0, 8) != signature || b.substr(12, 4) != "IHDR") return std::nullopt;
  // Clearing the top bit keeps both values from turning negative as int; zero gets through and is
  // rejected by ReadImage.
  return std::pair<int, int>(static_cast<int>(ReadBigEndian(b, 16, 4) & 0x7fffffff),
                             static_cast<int>(ReadBigEndian(b, 20, 4) & 0x7fffffff));
}

// Walks the segments that follow the two start bytes until it meets a frame header, which holds
// the picture size. Each read is preceded by a length check, so a cut file ends in nullopt.
std::optional<std::pair<int, int>> JpegSize(std::string_view b) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
    return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    // A segment must begin with 0xFF. The loop below also skips repeated 0xFF bytes, which the
    // format allows as padding before a marker.
    if (static_cast<unsigned char>(b[i]) != 0xFF) return std::nullopt;
    while (i < b.size() && static_cast<unsigned char>(b[i]) == 0xFF) ++i;
    if (i >= b.size()) return std::nullopt;
    unsigned marker = static_cast<unsigned char>(b[i++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;             // no length
    if (marker == 0xD9 || marker == 0xDA || i + 2 > b.size()) return std::nullopt;  // no frame before the scan
    uint32_t length = ReadBigEndian(b, i, 2);
    // The length includes its own two bytes but not the marker, so less than 2 is malformed and
    // would stall the walk.
    if (length < 2 || i + length > b.size()) return std::nullopt;
    // These three markers lie inside the frame range but are not frame headers.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The length takes 2 bytes, the precision 1, the height 2 and the width 2, together 7.
      // Height is stored before width, so the offsets are swapped to return width first.
      if (length < 7) return std::nullopt;
      return std::pair<int, int>(static_cast<int>(ReadBigEndian(b, i + 5, 2)),
                                 static_cast<int>(ReadBigEndian(b, i + 3, 2)));
    }
    // Moves to the next marker: with i at 4 and a length of 16, the next segment begins at 20.
    i += length;
  }
  return std::nullopt;
}

// Lets unique_ptr close an archive that was only read; zip_discard frees it without writing
// anything.
struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

// ---- Device identity ----------------------------------------------------------------------------

std::string GetDeviceID() {
  // Once set, the cached id answers every later call in this context, so the id does not change
  // even if a better source becomes available meanwhile.
  DeviceState& s = State();
  if (!s.cachedDeviceId.IsNullOrEmpty()) return s.cachedDeviceId;
  Str id;
  if (TryGetRealDeviceId(id)) {
    s.cachedDeviceId = id;
    // Stored so that a later run in which the real source fails can still report the same id.
    CacheDeviceIdToDisk(id);
    return id;
  }
  if (TryReadCachedDeviceId(id)) {
    s.cachedDeviceId = id;
    return id;
  }
  if (s.fallbackDeviceId.IsNull()) {
    std::string guid = DataUtils::GenerateGuid();
    guid.erase(std::remove(guid.begin(), guid.end(), '-'), guid.end());
    // This id is not written to disk, so a later run tries the real sources again instead of being
    // tied to a temporary one.
    s.fallbackDeviceId = "TEMP-" + guid;
  }
  s.cachedDeviceId = s.fallbackDeviceId;
  return s.cachedDeviceId;
}

// Takes the first file whose first line is not blank. The id is the first 32 of the digest's 64
// hex digits, so it passes the length and character checks, and the same machine gives the same id
// each time.
std::optional<std::string> MachineDeviceId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line)) {
      auto id = TrimBlanks(line);
      // The raw machine id is private to the machine: hand out an id derived for this game only.
      if (!id.empty()) return DataUtils::Sha256Hex("rpg-game device id:" + std::string(id)).substr(0, 32);
    }
  }
  return std::nullopt;
}

// When a device service is registered, its answer is final: the machine files are read only
// without one. The output is cleared first, so it is null whenever false is returned, and an
// exception from either source counts as no id.
bool TryGetRealDeviceId(Str& id) {
  id = Str::Null();
  std::optional<std::string> found;
  try {
    const IDevice* device = platform::Service<IDevice>::Get();
    found = device ? device->DeviceUniqueIdentifier() : MachineDeviceId();
  } catch (...) {
    found.reset();
  }
  if (!found || !IsUsableDeviceId(*found)) return false;
  id = *found;
  return true;
}

// Null means there is no place for the cache file; both the writer and the reader then do nothing.
Str GetDeviceIdCachePath() {
  try {
    const std::string& folder = platform::Application::persistentDataPath();
    if (folder.empty()) return Str::Null();
    return (fs::path(folder) / kDeviceIdFileName).string();
  } catch (...) {
    return Str::Null();
  }
}

// Best effort: a failed write is ignored because the caller already has the id, and the only loss
// is the copy for later runs.
void CacheDeviceIdToDisk(const std::string& deviceId) {
  try {
    Str path = GetDeviceIdCachePath();
    if (path.IsNullOrEmpty()) return;
    platform::WriteFileAtomic(path.str(), deviceId);
  } catch (...) {}
}

bool TryReadCachedDeviceId(Str& value) {
  value = Str::Null();
  try {
    Str path = GetDeviceIdCachePath();
    if (path.IsNullOrEmpty()) return false;
    // The limit is far above the longest id, which leaves room for surrounding blanks while an
    // unrelated large file is turned down.
    auto text = ReadSmallFile(path.str(), 4096);
    if (!text) return false;
    std::string_view id = TrimBlanks(*text);
    // Text from disk must pass the same check as a fresh id, so a damaged or edited file falls
    // through to the temporary id.
    if (!IsUsableDeviceId(id)) return false;
    value = std::string(id);
    return true;
  } catch (...) {
    return false;
  }
}

// ---- Platform texts ------------------------------------------------------------------------------

std::string GetDeviceOS() {
#if defined(__ANDROID__)
  // Android is tested first because its compilers define __linux__ as well.
  return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return "IOS";
#else
  return "MacOS";
#endif
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Other";
#endif
}

std::string GetOSFamily() {
#if defined(_WIN32)
  return RemoveInvalidCharacter("Windows");
#elif defined(__APPLE__)
  return RemoveInvalidCharacter("MacOSX");
#elif defined(__linux__) && !defined(__ANDROID__)
  return RemoveInvalidCharacter("Linux");
#else
  // Android lands here, as the Linux branch excludes it, so this function and GetDeviceOS answer
  // differently on that platform.
  return RemoveInvalidCharacter("Other");
#endif
}

// Keeps ASCII letters and digits and drops the rest: "Mac OS-X 1" becomes "MacOSX1". Text with
// none of them gives an empty string.
std::string RemoveInvalidCharacter(std::string_view value) {
  std::string out;
  for (char c : value)
    if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(c);
  return out;
}

// The language is the part before the first separator, in lower case: "pt_BR.UTF-8" gives "pt".
// Chinese is decided by the whole locale, because the region or script selects the variant.
std::string LanguageCodeForLocale(std::string_view locale) {
  std::string lang;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  std::string rest;
  for (char c : locale) rest.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lang == "zh") {
    // "zh_HK.UTF-8" and "zh-Hant" give zh-TW; a plain "zh" gives zh-CN.
    bool traditional = rest.find("tw") != std::string::npos || rest.find("hk") != std::string::npos ||
                       rest.find("mo") != std::string::npos || rest.find("hant") != std::string::npos;
    return traditional ? "zh-TW" : "zh-CN";
  }
  // Several codes share one result: he and iw give iw, nb and nn give no, and hr, bs and sh give
  // sr. A language not listed here falls back to English.
  static const std::pair<const char*, const char*> table[] = {
      {"af", "af"}, {"ar", "ar"}, {"be", "be"}, {"bg", "bg"}, {"ca", "ca"}, {"cs", "cs"}, {"da", "da"}, {"nl", "nl"},
      {"et", "et"}, {"fi", "fi"}, {"fr", "fr"}, {"de", "de"}, {"el", "el"}, {"he", "iw"}, {"iw", "iw"}, {"hu", "hu"},
      {"is", "is"}, {"id", "id"}, {"in", "id"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"lv", "lv"}, {"lt", "lt"},
      {"no", "no"}, {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"}, {"sh", "sr"},
      {"sr", "sr"}, {"hr", "sr"}, {"bs", "sr"}, {"sk", "sk"}, {"sl", "sl"}, {"es", "es"}, {"sv", "sv"}, {"th", "th"},
      {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"},
  };
  for (auto& [from, to] : table)
    if (lang == from) return to;
  return "en";
}

std::string GetDeviveLanguageCode() {
  auto& env = platform::Engine::Current().environment();
  // Follows the usual precedence of the locale variables. LANGUAGE may hold a list, of which the
  // first entry counts: "de:fr" gives "de". An entry that is empty before the colon moves on to
  // the next variable.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto v = env.GetVariable(name);
    if (!v || v->empty()) continue;
    std::string first = v->substr(0, v->find(':'));
    if (!first.empty()) return LanguageCodeForLocale(first);
  }
  return "en";
}

std::string GetApplicationName(bool removeSpace) {
  std::string name = platform::DeploymentSetting("GAME_PRODUCT_NAME").value_or(kDefaultProductName);
  // The folder functions ask for the name without blanks, so changing the product name setting
  // also changes the folders they return.
  if (removeSpace) name.erase(std::remove_if(name.begin(), name.end(), IsBlank), name.end());
  return name;
}

// ---- Phone numbers -------------------------------------------------------------------------------

bool IsValidVietNamPhoneNumber(std::string_view phoneNum) {
  std::string_view trimmed = TrimBlanks(phoneNum);
  if (trimmed.empty()) return false;
  std::string s;
  for (char c : trimmed)
    if (c != ' ') s.push_back(c);
  // Both international prefixes become the leading 0: "+84 900 000 000" gives "0900000000". Only
  // spaces were removed before, so a number with dots or hyphens fails the digit check.
  if (s.rfind("+84", 0) == 0)
    s = "0" + s.substr(3);
  else if (s.rfind("84", 0) == 0)
    s = "0" + s.substr(2);
  // The size is tested first, which makes the access to s[0] and begin() + 1 valid.
  return s.size() == 10 && s[0] == '0' && std::all_of(s.begin() + 1, s.end(), IsDigit);
}

// More tolerant than the validity check: it drops punctuation and letters, then brings the number
// to the local form and has that form validated. Both outputs are cleared first and filled only on
// success, as "0900000000" and "+84900000000" for example.
bool TryNormalizeVietnamPhoneNumber(std::string_view rawPhone, std::string& sanitizedPhone,
                                    std::string& formattedPhone) {
  sanitizedPhone.clear();
  formattedPhone.clear();
  if (TrimBlanks(rawPhone).empty()) return false;
  std::string s;
  for (char c : rawPhone) {
    if (IsDigit(c))
      s.push_back(c);
    else if (c == '+' && s.empty())
      s.push_back(c);
  }
  if (s.empty()) return false;
  if (s[0] == '+') {
    // Any other country code is refused, and so is the prefix with nothing after it.
    if (s.rfind("+84", 0) != 0 || s.size() < 4) return false;
    s = "0" + s.substr(3);
  } else if (s.rfind("84", 0) == 0 && s.size() > 2) {
    s = "0" + s.substr(2);
  }
  // Accepts a number typed without its leading zero: "900000000" becomes "0900000000".
  if (s[0] != '0') s = "0" + s;
  if (!IsValidVietNamPhoneNumber(s)) return false;
  sanitizedPhone = s;
  formattedPhone = "+84" + s.substr(1);
  return true;
}

// ---- Folders -------------------------------------------------------------------------------------

std::string GetFileShareDirectory(bool) { return GetApplicationName(true) + "/Dev"; }

std::string GetAvatarFolder(std::string_view accountId) {
  return GetApplicationName(true) + "/Dev" + "/Avatar" + "/" + std::string(accountId);
}

// With the default product name, version "12" gives "RPGGame/Dev/GameConfig/V_12".
std::string GetGameConfigFolder(std::string_view version) {
  return GetFileShareDirectory(false) + "/GameConfig" + "/V_" + std::string(version);
}

// ---- Plain preference reads ----------------------------------------------------------------------

std::string GetPlainPrefsString(const std::string& key) { return platform::PlayerPrefs::GetString(key, ""); }
int32_t GetPlainPrefsInt(const std::string& key) { return platform::PlayerPrefs::GetInt(key, 0); }
float GetPlainPrefsFloat(const std::string& key) { return platform::PlayerPrefs::GetFloat(key, 0); }

// ---- Downloads -------------------------------------------------------------------------------------

std::optional<DownloadedImage> ReadImage(std::string bytes) {
  DownloadedImage image;
  std::optional<std::pair<int, int>> size;
  // The format is decided by the bytes themselves, whatever the link's extension says.
  if ((size = PngSize(bytes)))
    image.format = ImageFormat::Png;
  else if ((size = JpegSize(bytes)))
    image.format = ImageFormat::Jpeg;
  else
    return std::nullopt;
  auto [w, h] = *size;
  // Refuses empty pictures and ones larger than a texture may be. Only the header has been read
  // here, so the picture data itself may still fail to decode.
  if (w <= 0 || h <= 0 || w > platform::Texture2D::kMaxSize || h > platform::Texture2D::kMaxSize) return std::nullopt;
  image.width = w;
  image.height = h;
  image.bytes = std::move(bytes);
  return image;
}

std::string GetImageCacheFolder() {
  return (fs::path(platform::Application::persistentDataPath()) / "ImageCache").string();
}

std::string GetSaveImagePath(std::string_view url) {
  // The query is left out of the name, so links that differ only after the question mark share one
  // cache file.
  std::string_view cut = url.substr(0, url.find('?'));
  std::string_view last = cut;
  if (auto slash = cut.rfind('/'); slash != std::string_view::npos) last = cut.substr(slash + 1);
  std::string extension;
  if (auto dot = last.rfind('.'); dot != std::string_view::npos && dot + 1 < last.size()) {
    // Only letters and digits: the name never reaches outside the cache folder.
    std::string letters = RemoveInvalidCharacter(last.substr(dot + 1));
    if (!letters.empty()) extension = "." + letters.substr(0, 16);
  }
  // For "a/b.png?x=1" this is the MD5 text of "a/b.png" followed by ".png"; without a usable
  // extension it is the hash alone.
  return DataUtils::Md5Sum(cut) + extension;
}

void DownloadImage(std::string url, std::function<void(const DownloadedImage&)> onSuccessCallback,
                   std::function<void()> onErrorCallback) {
  // The cleaned address both names the cache file and goes into the request, so the two stay in
  // step.
  std::string address = RemovePercent(std::move(url));
  std::string cachePath = (fs::path(GetImageCacheFolder()) / GetSaveImagePath(address)).string();

  std::error_code ec;
  // The error_code form does not throw; a missing folder or an unreadable path simply counts as
  // not cached.
  if (fs::is_regular_file(cachePath, ec)) {
    if (auto bytes = ReadSmallFile(cachePath, kMaxPictureBytes)) {
      if (auto image = ReadImage(std::move(*bytes))) {
        // Posted instead of called directly, so the callback does not run inside DownloadImage,
        // before the caller has finished its own setup.
        PostToMainThread([onSuccessCallback, image = std::move(*image)] {
          if (onSuccessCallback) onSuccessCallback(image);
        });
        return;
      }
    }
    fs::remove(cachePath, ec);  // damaged: fetch it again
  }

  FetchLink(address, kMaxPictureBytes, onErrorCallback,
            [address, cachePath, onSuccessCallback, onErrorCallback](const platform::HttpResponse& r) {
              std::optional<DownloadedImage> image;
              if (r.ok()) image = ReadImage(r.body);
              // A successful response that holds no picture is an error too, and it is never
              // written to the cache.
              if (!image) {
                LogDownloadFailure(r.ok() ? "Downloaded data is not a picture" : r.errorText, address);
                if (onErrorCallback) onErrorCallback();
                return;
              }
              // Reported before the file is written: a failed write then costs only the cached
              // copy, and a callback cannot count on the file being there yet.
              if (onSuccessCallback) onSuccessCallback(*image);
              try {
                platform::WriteFileAtomic(cachePath, image->bytes);
              } catch (const std::exception& e) {
                platform::Debug::LogWarning(std::string("Picture not cached: ") + e.what());
              }
            });
}

void DownloadFile(std::string url, std::function<void(const std::string&)> onSuccessCallback,
                  std::function<void()> onErrorCallback) {
  std::string address = RemovePercent(std::move(url));
  if (address.empty()) return;
  FetchLink(address, kMaxTextBytes, onErrorCallback,
            [address, onSuccessCallback, onErrorCallback](const platform::HttpResponse& r) {
              if (!r.ok()) {
                LogDownloadFailure(r.errorText, address);
                if (onErrorCallback) onErrorCallback();
              } else if (r.body.empty()) {
                // An empty body counts as a failure even when the request itself succeeded.
                if (onErrorCallback) onErrorCallback();
              } else if (onSuccessCallback) {
                // The body may be plain text or a zip; the callback receives text in both cases. A
                // zip that cannot be read arrives as an empty string.
                onSuccessCallback(UnzipStreamToString(r.body));
              }
            });
}

// ---- Archives --------------------------------------------------------------------------------------

std::string UnzipStreamToString(std::string_view inputStream) {
  // Data without the zip signature is returned unchanged, which lets the same call serve packed
  // and plain content.
  if (inputStream.substr(0, 4) != std::string_view("PK\x03\x04", 4)) return std::string(inputStream);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads straight from the caller's bytes, which
  // must stay valid until the archive is closed.
  zip_source_t* source = zip_source_buffer_create(inputStream.data(), inputStream.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return {};
  }
  std::unique_ptr<zip_t, ZipDiscard> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    // A successful open hands the source to the archive; after a failed one it still belongs to
    // this function.
    zip_source_free(source);
    return {};
  }
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) continue;
    std::string_view name(st.name);
    // Folder entries end in a slash and are skipped. The first real file is the result, and later
    // entries are not looked at.
    if (!name.empty() && name.back() == '/') continue;
    zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (!file) return {};
    std::string out;
    char buffer[16384];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      if (out.size() > kMaxUnzippedBytes) {
        // Reuses the value of a read error, so an oversized file gives an empty string like a
        // damaged one, not a truncated text.
        n = -1;
        break;
      }
    }
    zip_fclose(file);
    return n < 0 ? std::string() : out;
  }
  return {};
}

// Packs one file into a zip held in memory and returns its bytes, or an empty string on failure.
// The entry carries the file name without its folder.
std::string ZipFileToStream(const std::string& filename) {
  std::ifstream in(filename, std::ios::binary);
  if (!in) return {};
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};

  zip_error_t error;
  zip_error_init(&error);
  // Starts as an empty memory buffer; libzip writes the finished archive into it on close.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!buffer) return {};
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (!archive) {
    zip_source_free(buffer);
    return {};
  }
  zip_source_keep(buffer);  // the bytes must outlive the archive's close
  std::string out;
  // Only refers to `data`, which is read during zip_close, so `data` must not change or go away
  // before that.
  zip_source_t* entry = zip_source_buffer(archive, data.data(), data.size(), 0);
  std::string name = fs::path(filename).filename().string();
  bool added = entry && zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8) >= 0;
  // Adding the entry passes the source to the archive, so it is freed here only if the adding
  // failed.
  if (!added && entry) zip_source_free(entry);
  if (added && zip_close(archive) == 0) {
    if (zip_source_open(buffer) == 0) {
      char chunk[16384];
      zip_int64_t n;
      while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
      zip_source_close(buffer);
    }
  } else {
    // Reached when the adding or the close failed; in both cases the archive is still open and has
    // to be released.
    zip_discard(archive);
  }
  // Gives back the reference taken by zip_source_keep.
  zip_source_free(buffer);
  return out;
}

std::string GetProjectFolder() {
  fs::path resources = fs::absolute(platform::Application::resourcesPath()).lexically_normal();
  // A trailing slash leaves an empty last part. For "/game/res/" this step gives "/game/res", so
  // that the parent below is "/game" and not the resources folder itself.
  if (resources.filename().empty()) resources = resources.parent_path();
  return resources.parent_path().string();
}

// Each name is keyed by its position in the list, so the order of the names is part of the output.
std::string GenerateStatPhpScript(const std::vector<std::string>& statTypeNames) {
  std::ostringstream out;
  out << "<?php\n"
      << "return [\n"
      << "'StatValue' => [\n";
  for (std::size_t i = 0; i < statTypeNames.size(); ++i) {
    out << "    " << i << " => [\n";
    out << "        'statName' => '" << statTypeNames[i] << "'\n";
    out << "    ],\n";
  }
  out << "] ];\n"
      << "?>\n";
  std::string text = out.str();
  platform::Debug::Log(text);
  return text;
}

namespace {

// A missing source folder is skipped. A picture with the same name as an earlier one replaces it,
// so the order of the calls decides which stays.
void CopyPngs(const fs::path& from, const fs::path& to) {
  if (!fs::is_directory(from)) return;
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// Every folder and file below `root`, sorted, as paths relative to it.
std::vector<fs::path> Tree(const fs::path& root) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(entry.path(), root));
  // Directory iteration has no fixed order; sorting makes the entry order repeatable and puts a
  // folder before its contents.
  std::sort(out.begin(), out.end());
  return out;
}

void WriteZip(const fs::path& folder, const fs::path& archivePath) {
  int code = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive)
    throw std::runtime_error("Cannot create '" + archivePath.string() + "' (zip error " + std::to_string(code) + ")");
  // The message is built before the discard because its text belongs to the archive. It always
  // throws, so the code after each call can rely on the step having succeeded.
  auto fail = [&](const std::string& what) {
    std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  };
  for (const fs::path& rel : Tree(folder)) {
    std::string name = rel.generic_string();
    fs::path full = folder / rel;
    if (fs::is_directory(full)) {
      if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) fail("Cannot add folder " + name);
    } else {
      // The -1 length means up to the end of the file. The contents are read during zip_close, so
      // the files must stay in place until then.
      zip_source_t* source = zip_source_file(archive, full.c_str(), 0, -1);
      if (!source) fail("Cannot read " + full.string());
      if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        fail("Cannot add " + name);
      }
    }
  }
  // A failed close leaves the archive open, which is why its error can still be read and the
  // archive discarded.
  if (zip_close(archive) != 0) fail("Cannot write " + archivePath.string());
}

}  // namespace

// Collects icons, the card table and the stat script in a fresh folder, zips that folder and
// returns the bytes. The folder and the archive remain in the project folder afterwards.
std::optional<std::string> CreateGameDataStream(const std::vector<std::string>& statTypeNames) {
  fs::path project = GetProjectFolder();
  platform::Debug::Log("Project path: " + project.string());
  fs::path base = project / "Assets" / "Game";
  platform::Debug::Log("Base path: " + base.string());
  fs::path output = project / "game_data";
  fs::path archive = project / "game_data.zip";
  const fs::path sources[] = {base / "GameAssets" / "UIIcons", base / "GameAssets" / "Artifact",
                              base / "GameAssets" / "Skin"};
  fs::path cardTable = base / "Resources" / "Data" / "Card.txt";

  if (fs::exists(output)) {
    // Removes what an earlier run left, so deleted icons do not end up in the new archive.
    fs::remove_all(output);
    fs::create_directories(output);
  }
  if (fs::exists(archive)) fs::remove(archive);
  fs::path icons = output / "UIIcon";
  // Also creates the output folder above it when there was none before.
  fs::create_directories(icons);
  for (const auto& source : sources) CopyPngs(source, icons);
  if (fs::is_directory(base / "Event")) {
    std::vector<fs::path> events;
    for (const auto& entry : fs::directory_iterator(base / "Event"))
      if (entry.is_directory()) events.push_back(entry.path());
    // Fixes which icon wins when events share a file name: with folders A and B, the copy from B
    // stays.
    std::sort(events.begin(), events.end());
    for (const auto& e : events) CopyPngs(e / "UIIcon", icons);
  }
  if (fs::is_regular_file(cardTable))
    fs::copy_file(cardTable, output / "Card.txt", fs::copy_options::overwrite_existing);
  platform::WriteFileAtomic((output / "stat_value.php").string(), GenerateStatPhpScript(statTypeNames), 0644);

  if (!fs::is_directory(output)) {
    platform::Debug::LogError("game_data folder not found!");
    return std::nullopt;
  }
  if (fs::exists(archive)) fs::remove(archive);
  WriteZip(output, archive);
  std::ifstream in(archive, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + archive.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::Debug::Log("ZIP file created successfully!");
  platform::Debug::Log("ZIP file byte stream size: " + std::to_string(bytes.size()));
  return bytes;
}

}  // namespace KDR::Scene::SceneUtils
