/*
 * Exercises the device-side scene helpers: the device id and its cache file, phone numbers, names
 * and languages, preferences, downloads and zip archives. Tests work in scratch folders, and a
 * ProgramRun points the engine's data path at one, so two runs on the same folder behave like a
 * program that was restarted. Downloads go to a local HTTP server and their callbacks arrive while
 * the engine is ticked, which is why those tests wait with TickUntil. Small builders make picture
 * headers byte by byte, and a libzip reader turns an archive into a map for comparison.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/ports/IDevice.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/testing/NullDevice.h"
#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/savefile/PlayerPrefs.h"
#include "platform/testing/LocalHttpServer.h"

namespace KDR::Scene::SceneUtils {
namespace scene_utils_device_test {

namespace fs = std::filesystem;
using platform::testing::LocalHttpServer;
using platform::testing::ScratchFolder;
using platform::testing::TickUntil;

const auto& ReadFile = platform::testing::ReadFileBytes;
const auto& WriteFile = platform::testing::WriteFileBytes;

// One run of the program: an engine context with its own data folder.
struct ProgramRun {
  // The engine is declared before the scope and so exists when the scope is built from it. The
  // path has to be set before any helper looks for its cache.
  explicit ProgramRun(const fs::path& dataFolder) : scope(engine) {
    engine.environment().SetPersistentDataPath(dataFolder.string());
  }
  platform::Engine engine{platform::EngineOptions{"device-test", true, -1}};
  platform::EngineScope scope;
};

std::optional<std::string> Nothing() { return std::nullopt; }

// A device whose platform identifier comes from `id`, bound for its lifetime.
class IdDevice : public NullDevice {
 public:
  // The function is called on each query, so a test can return an id, return nothing or throw, as
  // a platform service might.
  explicit IdDevice(std::function<std::optional<std::string>()> id) : id_(std::move(id)) {}
  std::optional<std::string> DeviceUniqueIdentifier() const override { return id_(); }
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return true; }
  void SetNeverSleep() override {}
  bool GetPrimaryDown() const override { return false; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return {}; }

 private:
  std::function<std::optional<std::string>()> id_;
  // Declared after id_, so the device can be found as a service only once its id function is in
  // place.
  platform::ServiceBinding<IDevice> binding_{this};
};

TEST(SceneUtilsDeviceIdTest, PlatformIdIsCachedAndServesLaterRunsWithoutOne) {
  ScratchFolder data;
  fs::path cacheFile = data.path() / "device_id.txt";
  {
    // The inner block ends this engine and device before the next run starts, so the later runs
    // can get "abc" only from what outlived the block.
    ProgramRun run(data.path());
    IdDevice device([] { return std::optional<std::string>("abc"); });
    EXPECT_EQ(GetDeviceID(), "abc");
    EXPECT_EQ(ReadFile(cacheFile), "abc");
    EXPECT_EQ(GetDeviceIdCachePath(), cacheFile.string());
  }
  {
    ProgramRun run(data.path());  // a later run where the platform has no identifier
    IdDevice device(Nothing);
    EXPECT_EQ(GetDeviceID(), "abc");
  }
  // Surrounding blanks and the line end, as an editor might leave them, are trimmed when the cache
  // is read.
  WriteFile(cacheFile, " abc\n");
  {
    ProgramRun run(data.path());
    // An exception from the device is treated like a missing id: the cache still answers and
    // nothing reaches the caller.
    IdDevice device([]() -> std::optional<std::string> { throw std::runtime_error("no device service"); });
    EXPECT_EQ(GetDeviceID(), "abc");
  }
}

TEST(SceneUtilsDeviceIdTest, WithoutAnySourceATemporaryIdServesTheRunAndIsNeverWritten) {
  ScratchFolder data;
  ProgramRun run(data.path());
  IdDevice device(Nothing);
  std::string id = GetDeviceID();
  // Five characters of prefix plus 32 lowercase hex digits make 37.
  ASSERT_EQ(id.size(), 37u);
  EXPECT_EQ(id.substr(0, 5), "TEMP-");
  EXPECT_TRUE(std::all_of(id.begin() + 5, id.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
  // Nothing was written to disk, yet the second call gives the same id, so it is remembered for
  // the length of the run.
  EXPECT_EQ(GetDeviceID(), id);
  EXPECT_FALSE(fs::exists(data.path() / "device_id.txt"));
}

TEST(SceneUtilsDeviceIdTest, CachedIdsThatCannotTravelInAHeaderAreIgnored) {
  // The cases are an empty file, one that is blank after trimming, one whose line break would
  // start a new header line, and one that is too long.
  const std::string bad[] = {"", "  \n", "ab\r\nInjected: 1", std::string(200, 'x')};
  for (const std::string& content : bad) {
    ScratchFolder data;
    WriteFile(data.path() / "device_id.txt", content);
    ProgramRun run(data.path());
    IdDevice device(Nothing);
    platform::Str value;
    EXPECT_FALSE(TryReadCachedDeviceId(value));
    // A refused cache leaves the output null, not empty or half filled.
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(GetDeviceID().substr(0, 5), "TEMP-");
  }
}

TEST(SceneUtilsDeviceIdTest, TheMachineIdentifierIsStableAndDerived) {
  ScratchFolder data;
  ProgramRun run(data.path());
  platform::Str a, b;
  // Some machines, containers among them, have no machine id, so the test is skipped there and not
  // failed.
  if (!TryGetRealDeviceId(a)) GTEST_SKIP() << "no machine id here";
  ASSERT_TRUE(TryGetRealDeviceId(b));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), 32u);
  // The id must not be the raw system value, since that would expose the machine's own identifier.
  EXPECT_NE(a.str(), ReadFile("/etc/machine-id").substr(0, 32));
}

TEST(SceneUtilsPhoneTest, ValidNumbers) {
  // Spaces are ignored anywhere, but dots and dashes make a number invalid. Accepted are 0, 84 or
  // +84 followed by nine digits: 0900000001 passes, while one digit fewer or more fails.
  const std::pair<const char*, bool> cases[] = {
      {" 090 000 0001 ", true}, {"+84900000001", true},  {"84900000001", true},
      {"0900000001", true},     {"0900.000.001", false}, {"+84-900000001", false},
      {"090000000", false},     {"09000000011", false},  {"", false},
      {"   ", false},           {"1900000001", false},   {"09000000a1", false},
  };
  for (auto& [text, valid] : cases) EXPECT_EQ(IsValidVietNamPhoneNumber(text), valid) << "'" << text << "'";
}

TEST(SceneUtilsPhoneTest, Normalising) {
  struct Case {
    const char* raw;
    bool ok;
    const char* sanitized;
    const char* formatted;
  };
  // This function is more lenient than the validity check: it drops brackets, dashes and spaces
  // first. "(+84) 90-000-0001" becomes +84900000001, and replacing the country code with 0 gives
  // 0900000001. Nine bare digits are taken as a number without its leading 0. The 0084 prefix,
  // other countries, a lone country code and a plus sign in the middle are refused.
  const Case cases[] = {
      {"(+84) 90-000-0001", true, "0900000001", "+84900000001"},
      {"900000001", true, "0900000001", "+84900000001"},
      {"84 900 000 001", true, "0900000001", "+84900000001"},
      {"0084900000001", false, "", ""},
      {"+1 555 010 9999", false, "", ""},
      {"+84", false, "", ""},
      {"84", false, "", ""},
      {"56+78", false, "", ""},
      {"", false, "", ""},
      {"abc", false, "", ""},
  };
  for (auto& c : cases) {
    // Both outputs start with old text, so the failing cases prove that they are cleared and not
    // just left alone.
    std::string sanitized = "old", formatted = "old";
    EXPECT_EQ(TryNormalizeVietnamPhoneNumber(c.raw, sanitized, formatted), c.ok) << c.raw;
    EXPECT_EQ(sanitized, c.sanitized) << c.raw;
    EXPECT_EQ(formatted, c.formatted) << c.raw;
  }
}

TEST(SceneUtilsPlatformTest, NamesFoldersAndLanguages) {
  ScratchFolder data;
  ProgramRun run(data.path());
  EXPECT_EQ(GetApplicationName(false), "RPG Game");
  run.engine.environment().SetVariable("GAME_PRODUCT_NAME", "My Game");
  EXPECT_EQ(GetApplicationName(false), "My Game");
  // The flag removes spaces. The folder names below use this spaceless form.
  EXPECT_EQ(GetApplicationName(true), "MyGame");
  EXPECT_EQ(GetFileShareDirectory(false), "MyGame/Dev");
  EXPECT_EQ(GetFileShareDirectory(true), "MyGame/Dev");
  EXPECT_EQ(GetGameConfigFolder("3"), "MyGame/Dev/GameConfig/V_3");
  EXPECT_EQ(GetAvatarFolder("acc42"), "MyGame/Dev/Avatar/acc42");
  // The folder functions only put a path together; creating the directory is left to others.
  EXPECT_FALSE(fs::exists("MyGame"));

  // Only letters and digits survive, so the dot in 1.0 goes as well and leaves 10.
  EXPECT_EQ(RemoveInvalidCharacter("Mac OS-X_1.0!"), "MacOSX10");
  const std::string families[] = {"Windows", "MacOSX", "Linux", "Other"};
  EXPECT_NE(std::find(std::begin(families), std::end(families), GetOSFamily()), std::end(families));
  EXPECT_FALSE(GetDeviceOS().empty());

  // The part after the dot is ignored. Chinese keeps a region: plain zh counts as zh-CN, and the
  // Hant script as zh-TW. Hebrew and Norwegian map to the codes iw and no, and a locale without a
  // supported language falls back to en.
  const std::pair<const char*, const char*> locales[] = {
      {"vi_VN.UTF-8", "vi"}, {"zh_CN.UTF-8", "zh-CN"}, {"zh", "zh-CN"}, {"zh_TW", "zh-TW"}, {"zh-Hant", "zh-TW"},
      {"he_IL", "iw"},       {"nb_NO", "no"},          {"eu_ES", "en"}, {"en_US", "en"},    {"fo_FO", "en"},
      {"C", "en"},           {"POSIX", "en"},          {"th_TH", "th"}, {"pt_BR", "pt"},    {"", "en"},
  };
  for (auto& [locale, code] : locales) EXPECT_EQ(LanguageCodeForLocale(locale), code) << locale;
  // Empty variables count as unset, so the lookup moves on to LC_MESSAGES and finds de. Once
  // LANGUAGE is filled it wins over LC_MESSAGES, and the first entry of its colon-separated list
  // is used.
  run.engine.environment().SetVariable("LANGUAGE", "");
  run.engine.environment().SetVariable("LC_ALL", "");
  run.engine.environment().SetVariable("LC_MESSAGES", "de_DE.UTF-8");
  EXPECT_EQ(GetDeviveLanguageCode(), "de");
  run.engine.environment().SetVariable("LANGUAGE", "ja:en");
  EXPECT_EQ(GetDeviveLanguageCode(), "ja");
}

TEST(SceneUtilsPlatformTest, PlainPreferenceReads) {
  ScratchFolder data;
  ProgramRun run(data.path());
  platform::PlayerPrefs::SetString("s", "text");
  platform::PlayerPrefs::SetInt("i", 7);
  platform::PlayerPrefs::SetFloat("f", 0.5f);
  EXPECT_EQ(GetPlainPrefsString("s"), "text");
  EXPECT_EQ(GetPlainPrefsInt("i"), 7);
  EXPECT_FLOAT_EQ(GetPlainPrefsFloat("f"), 0.5f);
  // A missing key reads as the type's empty value, so a caller cannot tell it from a stored empty
  // string or zero.
  EXPECT_EQ(GetPlainPrefsString("missing"), "");
  EXPECT_EQ(GetPlainPrefsInt("missing"), 0);
  EXPECT_EQ(GetPlainPrefsFloat("missing"), 0);
}

TEST(SceneUtilsDownloadTest, CacheNames) {
  std::string md5 = DataModel::Utils::DataUtils::Md5Sum("https://h.example/pic/a.png");
  // The query is cut off before hashing, so ?v=2 and the bare address share one cache file.
  EXPECT_EQ(GetSaveImagePath("https://h.example/pic/a.png?v=2"), md5 + ".png");
  EXPECT_EQ(GetSaveImagePath("https://h.example/pic/a.png"), md5 + ".png");
  std::string plain = GetSaveImagePath("https://h.example/pic/avatar");
  EXPECT_EQ(plain, DataModel::Utils::DataUtils::Md5Sum("https://h.example/pic/avatar"));
  EXPECT_EQ(plain.size(), 32u);
  // A dot with nothing behind it adds no extension, so just the 32 hash digits remain.
  EXPECT_EQ(GetSaveImagePath("https://h.example/a.").size(), 32u);
  // A hostile extension never leaves the cache folder.
  for (const char* url : {"https://h/a.png\\..\\..\\evil", "https://h/x.p n g", "https://h/x.\xc3\xa9"}) {
    std::string name = GetSaveImagePath(url);
    EXPECT_EQ(name.find_first_of("/\\ "), std::string::npos) << name;
    // A name longer than the 32 hash digits has an extension and therefore exactly one dot;
    // otherwise there must be none.
    EXPECT_EQ(std::count(name.begin(), name.end(), '.'), name.size() > 32 ? 1 : 0) << name;
  }
  // The text after the last dot is "\evil"; dropping the backslash leaves a harmless-looking but
  // valid extension.
  EXPECT_EQ(GetSaveImagePath("https://h/a.png\\..\\..\\evil").substr(32), ".evil");
}

// Builds only the 33 bytes up to the end of the first chunk, with no pixel data, which is enough
// for a reader that looks at the header. The string lengths are given explicitly because the
// literals contain zero bytes, where a plain C string would stop.
std::string TinyPng(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0dIHDR", 8);
  // Each size is written as four bytes, highest first: 64 becomes 00 00 00 40.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xff));
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string(4, '\0');  // CRC, not checked
  return b;
}

// The extra segment in front forces the reader to skip by segment length before it finds the size.
// Height is stored before width, the reverse of the PNG order, so 640 by 480 would expose swapped
// fields.
std::string TinyJpeg(uint16_t w, uint16_t h) {
  std::string b("\xff\xd8", 2);
  b += std::string("\xff\xe0\x00\x04\x00\x00", 6);  // an APP0 segment first
  b += std::string("\xff\xc0\x00\x0b\x08", 5);
  b.push_back(static_cast<char>(h >> 8));
  b.push_back(static_cast<char>(h & 0xff));
  b.push_back(static_cast<char>(w >> 8));
  b.push_back(static_cast<char>(w & 0xff));
  b += std::string("\x01\x01\x11\x00", 4);
  b += std::string("\xff\xd9", 2);
  return b;
}

TEST(SceneUtilsDownloadTest, ReadsPictureHeaders) {
  auto png = ReadImage(TinyPng(64, 32));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->format, ImageFormat::Png);
  EXPECT_EQ(png->width, 64);
  EXPECT_EQ(png->height, 32);
  auto jpeg = ReadImage(TinyJpeg(640, 480));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->format, ImageFormat::Jpeg);
  EXPECT_EQ(jpeg->width, 640);
  EXPECT_EQ(jpeg->height, 480);
  // In turn: not a picture, zero width, a width beyond the limit, a PNG cut after its width so
  // that the height is missing, a JPEG whose scan starts before any size was given, and one whose
  // segment claims 255 bytes that are not there.
  for (const std::string& bad : {std::string("<html>"), TinyPng(0, 5), TinyPng(100000, 5), TinyPng(5, 5).substr(0, 20),
                                 std::string("\xff\xd8\xff\xda", 4), std::string("\xff\xd8\xff\xc0\x00\xff", 6)})
    EXPECT_FALSE(ReadImage(bad));
}

class SceneUtilsDownloadServerTest : public ::testing::Test {
 protected:
  // All routes are added before Start, so no request can arrive while the table is still changing.
  void SetUp() override {
    server.server().Get("/pic/a.png", [this](const httplib::Request&, httplib::Response& res) {
      ++pictureHits;
      res.set_content(TinyPng(8, 8), "image/png");
    });
    server.server().Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not a picture</html>", "text/html");
    });
    server.server().Get(
        "/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain text", "text/plain"); });
    server.server().Get("/empty",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server.Start();
  }

  ScratchFolder data;
  LocalHttpServer server;
  // Takes its path from the scratch folder, which must therefore be declared earlier.
  ProgramRun run{data.path()};
  // Atomic because the server's handler raises it on another thread while the test reads it.
  std::atomic<int> pictureHits{0};
};

TEST_F(SceneUtilsDownloadServerTest, PictureIsDeliveredThenCachedAndLaterServedFromTheCache) {
  std::string url = server.BaseUrl() + "pic/a.png?v=1";
  fs::path cached = fs::path(GetImageCacheFolder()) / GetSaveImagePath(url);
  std::optional<DownloadedImage> got;
  // Starts as true, so finding false later shows both that the callback ran and that the file was
  // not there yet.
  bool cacheExistedAtCallback = true;
  DownloadImage(
      url,
      [&](const DownloadedImage& image) {
        got = image;
        cacheExistedAtCallback = fs::exists(cached);
      },
      [] { ADD_FAILURE() << "error callback"; });
  EXPECT_FALSE(got);  // never inside the call
  // The wait ticks the engine, which is what lets the finished download reach its callback.
  ASSERT_TRUE(TickUntil(run.engine, [&] { return got.has_value(); }));
  EXPECT_EQ(got->width, 8);
  EXPECT_FALSE(cacheExistedAtCallback);
  // The file is in place by the time the wait returns, holding the same bytes the server sent.
  EXPECT_EQ(ReadFile(cached), TinyPng(8, 8));
  EXPECT_EQ(pictureHits, 1);

  std::optional<DownloadedImage> again;
  DownloadImage(
      url, [&](const DownloadedImage& image) { again = image; }, [] { ADD_FAILURE(); });
  ASSERT_TRUE(TickUntil(run.engine, [&] { return again.has_value(); }));
  EXPECT_EQ(again->bytes, TinyPng(8, 8));
  EXPECT_EQ(pictureHits, 1);  // no request made
}

TEST_F(SceneUtilsDownloadServerTest, PictureFailuresReportThroughTheErrorCallbackOnly) {
  platform::LogCapture log;
  struct Case {
    std::string url;
    const char* logged;
  };
  // Three different points of failure: an answer that is not a picture, a 404, and a link refused
  // for its scheme.
  std::vector<Case> cases = {
      {server.BaseUrl() + "page.png", "Downloaded data is not a picture, URL:"},
      {server.BaseUrl() + "missing.png", "404"},
      {"http://pictures.example.com/a.png", "Only https links are fetched, URL:http://pictures.example.com/a.png"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    bool failed = false;
    DownloadImage(
        c.url, [](const DownloadedImage&) { ADD_FAILURE() << "success"; }, [&] { failed = true; });
    // Like success, failure is never reported inside the call, so callers can finish their own
    // setup first.
    EXPECT_FALSE(failed);
    ASSERT_TRUE(TickUntil(run.engine, [&] { return failed; }));
    EXPECT_TRUE(log.Contains(c.logged));
    // Nothing may be cached after a failure, or the next request would be served the bad data.
    EXPECT_FALSE(fs::exists(fs::path(GetImageCacheFolder()) / GetSaveImagePath(c.url)));
  }
}

TEST_F(SceneUtilsDownloadServerTest, TextDownload) {
  std::optional<std::string> text;
  // The stray percent sign is removed from the address, so this fetches /text.
  DownloadFile(
      server.BaseUrl() + "te%xt", [&](const std::string& t) { text = t; }, [] { ADD_FAILURE(); });
  ASSERT_TRUE(TickUntil(run.engine, [&] { return text.has_value(); }));
  EXPECT_EQ(*text, "plain text");

  bool failed = false;
  // An empty body counts as a failure even though the server answered normally.
  DownloadFile(
      server.BaseUrl() + "empty", [](const std::string&) { ADD_FAILURE(); }, [&] { failed = true; });
  ASSERT_TRUE(TickUntil(run.engine, [&] { return failed; }));

  bool anything = false;
  // Once the percent signs are removed no address is left, and then neither callback is called.
  // The ticks below give a late one time to show up.
  DownloadFile(
      "%%", [&](const std::string&) { anything = true; }, [&] { anything = true; });
  for (int i = 0; i < 10; ++i) run.engine.Tick(0.016f);
  EXPECT_FALSE(anything);
}

TEST(SceneUtilsArchiveTest, ZipRoundTripAndPassThrough) {
  ScratchFolder folder;
  fs::path file = folder.path() / "Card.txt";
  WriteFile(file, "[{\"id\":0}]");
  std::string zipped = ZipFileToStream(file.string());
  ASSERT_GT(zipped.size(), 4u);
  EXPECT_EQ(zipped.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(UnzipStreamToString(zipped), "[{\"id\":0}]");
  // Text without the archive signature is returned unchanged, so callers can pass plain and zipped
  // data alike. Data that has the signature but cannot be opened gives an empty string instead.
  EXPECT_EQ(UnzipStreamToString("not an archive"), "not an archive");
  EXPECT_EQ(UnzipStreamToString(std::string("PK\x03\x04garbage", 11)), "");
  EXPECT_EQ(ZipFileToStream((folder.path() / "absent.txt").string()), "");
}

TEST(SceneUtilsArchiveTest, StatTableText) {
  EXPECT_EQ(GenerateStatPhpScript({"Health", "Damage"}),
            "<?php\nreturn [\n'StatValue' => [\n"
            "    0 => [\n        'statName' => 'Health'\n    ],\n"
            "    1 => [\n        'statName' => 'Damage'\n    ],\n"
            "] ];\n?>\n");
}

// Maps each entry's name to its content, and returns an empty map if the bytes are not a readable
// archive. The source only refers to the caller's bytes without copying or freeing them, so they
// must stay alive until the archive is closed.
std::map<std::string, std::string> ArchiveEntries(const std::string& bytes) {
  std::map<std::string, std::string> out;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!z) {
    // The source has to be freed by hand only when opening fails; after a successful open it
    // belongs to the archive.
    zip_source_free(src);
    return out;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::string content;
    if (zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0)) {
      char buf[4096];
      zip_int64_t n;
      while ((n = zip_fread(f, buf, sizeof buf)) > 0) content.append(buf, static_cast<std::size_t>(n));
      zip_fclose(f);
    }
    // Folder entries end in a slash and yield no data, so they appear with empty content. The name
    // is copied into the key here because st.name belongs to the archive.
    out[st.name] = content;
  }
  // Closes the archive without writing anything back and releases its source.
  zip_discard(z);
  return out;
}

TEST(SceneUtilsArchiveTest, GameDataArchiveIsWrittenAndReadable) {
  ScratchFolder project;
  fs::path base = project.path() / "Assets" / "Game";
  WriteFile(base / "GameAssets" / "UIIcons" / "a.png", "icon-a");
  // This file and the one in the deep folder must stay out: only pictures directly inside an icon
  // folder are collected.
  WriteFile(base / "GameAssets" / "UIIcons" / "notes.txt", "skip");
  WriteFile(base / "GameAssets" / "UIIcons" / "deep" / "z.png", "skip");
  WriteFile(base / "GameAssets" / "Artifact" / "b.png", "icon-b");
  WriteFile(base / "GameAssets" / "Skin" / "c.png", "icon-c");
  WriteFile(base / "Event" / "E1" / "UIIcon" / "d.png", "icon-d");
  // Shares its name with the first icon. All icons land in one folder, so one must win, and the
  // event's version replaces the general one.
  WriteFile(base / "Event" / "E2" / "UIIcon" / "a.png", "icon-a-event");
  WriteFile(base / "Resources" / "Data" / "Card.txt", "[cards]");
  // Leftovers of an earlier export, in both the working folder and the archive, to show that
  // neither leaks into the new result.
  WriteFile(project.path() / "game_data" / "stale.txt", "old");
  WriteFile(project.path() / "game_data.zip", "old archive");

  platform::Engine engine(platform::EngineOptions{"archive-test", true, -1});
  platform::EngineScope scope(engine);
  // The project folder is found as the parent of this Assets path.
  engine.environment().SetResourcesPath((project.path() / "Assets").string());
  EXPECT_EQ(GetProjectFolder(), project.str());

  platform::LogCapture log;
  auto bytes = CreateGameDataStream({"Health", "Damage"});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ReadFile(project.path() / "game_data.zip"), *bytes);
  auto entries = ArchiveEntries(*bytes);
  // Icons from the five source folders are flattened into UIIcon/, which has an entry of its own,
  // while the card data and the generated script sit at the top level.
  std::map<std::string, std::string> expected = {
      {"Card.txt", "[cards]"},
      {"UIIcon/", ""},
      {"UIIcon/a.png", "icon-a-event"},
      {"UIIcon/b.png", "icon-b"},
      {"UIIcon/c.png", "icon-c"},
      {"UIIcon/d.png", "icon-d"},
      {"stat_value.php", GenerateStatPhpScript({"Health", "Damage"})},
  };
  EXPECT_EQ(entries, expected);
  // The working folder stays behind after the export, but it was emptied first, so the stale file
  // is gone.
  EXPECT_TRUE(fs::is_directory(project.path() / "game_data"));
  EXPECT_FALSE(fs::exists(project.path() / "game_data" / "stale.txt"));
  EXPECT_TRUE(log.Contains("Project path: " + project.str()));
  EXPECT_TRUE(log.Contains("ZIP file created successfully!"));
  EXPECT_TRUE(log.Contains("ZIP file byte stream size: " + std::to_string(bytes->size())));
}

}  // namespace scene_utils_device_test
using namespace scene_utils_device_test;  // the code below reads the helpers above
}  // namespace KDR::Scene::SceneUtils
