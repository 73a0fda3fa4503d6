/*
 * Tests the download of the version manifest and of the data files it lists, against an HTTP
 * server started by the test itself. The usual path is to put bodies on the ContentHost, fetch the
 * manifest, let ValidateConfigFiles compare it with the local and built-in manifests, download the
 * resulting list, and check the files and the saved manifest. Downloads move on only while the
 * engine ticks, so the fixture's helpers pump it until a callback has run. NewRun drops the state
 * held in the engine context, so later reads show what was really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "core/scene/CoroutineRunner.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/DataUtilsDevice.h"
#include "data/download/VersionManifestDownloader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/LocalHttpServer.h"

namespace download_version_manifest_test {

namespace fs = std::filesystem;
using KDR::DataModel::Utils::DataUtils::Sha256Hex;
using KDR::DataModels::BaseModels::VersionManifest;
using platform::testing::TickUntil;
using D = VersionManifestDownloader;
using ManifestPtr = D::ManifestPtr;

const auto& ReadFile = platform::testing::ReadFileBytes;
const auto& WriteFile = platform::testing::WriteFileBytes;

std::string Upper(std::string s) {
  // std::toupper is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct Entry {
  std::string name;
  int version;
  std::string hash;
};

std::string ManifestJson(const std::vector<Entry>& entries) {
  platform::Json files = platform::Json::array();
  for (auto& e : entries) files.push_back({{"fileName", e.name}, {"version", e.version}, {"hash", e.hash}});
  return platform::Json{{"files", files}}.dump();
}

// The content host: files by name, a hit count, and failures on demand.
class ContentHost {
 public:
  ContentHost() {
    // One route takes every path and uses the part after the slash as the name, so the manifest
    // and the data files are served alike. The handler runs on a server thread while the test
    // calls Put, FailNext and Hits, which is why each of them takes the lock.
    server_.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string name = req.matches[1];
      // Counted before the outcome is chosen, so failed and missing answers are hits too: two
      // failures and one success make 3.
      ++hits_[name];
      // operator[] adds a zero for a name not seen before, so a file fails only after FailNext
      // asked for it.
      if (failures_[name] > 0) {
        --failures_[name];
        res.status = 500;
        res.set_content("broken", "text/plain");
      } else if (auto it = files_.find(name); it != files_.end()) {
        res.set_content(it->second, "application/octet-stream");
      } else {
        res.status = 404;
      }
    });
    server_.Start();
  }
  void Put(const std::string& name, const std::string& body) {
    std::lock_guard lock(mutex_);
    files_[name] = body;
  }
  // Sets the number and does not add to it. With 2, the next two requests get status 500 and the
  // third is answered from files_.
  void FailNext(const std::string& name, int times) {
    std::lock_guard lock(mutex_);
    failures_[name] = times;
  }
  int Hits(const std::string& name) {
    std::lock_guard lock(mutex_);
    return hits_[name];
  }
  std::string BaseUrl() const { return server_.BaseUrl(); }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> failures_;
  std::map<std::string, int> hits_;
  // Declared last and so destroyed first, before the mutex and the maps that its handler uses.
  platform::testing::LocalHttpServer server_;
};

// One run of the client: an engine context with its data folder, resources and content host.
struct Client {
  // Both folders lie under `root`, so a new Client over the same root finds the files an earlier
  // one saved.
  Client(const fs::path& root, const std::string& cdn) : scope(engine) {
    auto& env = engine.environment();
    env.SetPersistentDataPath((root / "persistent").string());
    env.SetResourcesPath((root / "resources").string());
    env.SetVariable("CDN_BASE_URL", cdn);
    env.SetVariable("ENCRYPTION_PASSWORD", "test-password");
  }
  // Ticks the engine until done() holds. The result is false if that does not happen in time, so
  // callers must check it.
  bool Pump(const std::function<bool()>& done) { return TickUntil(engine, done, 20); }

  platform::Engine engine{platform::EngineOptions{"download-test", true, -1}};
  platform::EngineScope scope;
};

class VersionManifestDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override { NewRun(); }
  void NewRun() {
    // The old run must be gone first. Without this line make_unique would build the new engine and
    // scope while the old ones were still alive.
    client.reset();
    client = std::make_unique<Client>(root.path(), host.BaseUrl());
  }
  fs::path DataFile(const std::string& name) { return fs::path(D::GetLocalDataPath()) / name; }
  // The built-in manifest is cached once a run has read it, so a change made after that needs
  // NewRun to be seen.
  void SetDefaults(const std::vector<Entry>& entries) {
    WriteFile(root.path() / "resources" / "Data" / "version-manifest.txt", ManifestJson(entries));
  }
  void SetLocal(const std::vector<Entry>& entries) {
    WriteFile(DataFile("version-manifest.txt"), ManifestJson(entries));
  }

  // Downloads the manifest; answers the manifest, or null with the error.
  ManifestPtr FetchManifest(std::string* error = nullptr) {
    bool done = false;
    ManifestPtr got;
    // The callbacks write to locals of this function, which is why it pumps until one of them has
    // run before it returns.
    D::DownloadVersionManifest(
        [&](const ManifestPtr& m) {
          got = m;
          done = true;
        },
        [&](const std::string& e) {
          if (error) *error = e;
          done = true;
        });
    EXPECT_TRUE(client->Pump([&] { return done; }));
    return got;
  }

  std::vector<std::string> Batch(const std::vector<ConfigFileDownloadInfo>& files,
                                 std::vector<std::pair<int, int>>* progress = nullptr) {
    bool done = false;
    std::vector<std::string> failed;
    // Each file that ends adds one (completed, total) pair to `progress`. The final callback gets
    // the names that failed, an empty list if there were none.
    D::DownloadConfigFiles(
        platform::List<ConfigFileDownloadInfo>(files),
        [&](int c, int t) {
          if (progress) progress->emplace_back(c, t);
        },
        [&](const std::vector<std::string>& f) {
          failed = f;
          done = true;
        });
    EXPECT_TRUE(client->Pump([&] { return done; }));
    return failed;
  }

  platform::testing::ScratchFolder root;
  ContentHost host;
  // Declared last so that the run ends before the host and the folder it works with.
  std::unique_ptr<Client> client;
};

TEST(VersionManifestRecordTest, OperationsAndJson) {
  VersionManifest m;
  // An unknown name is no error: it reads as version 0 with a null hash.
  EXPECT_EQ(m.GetVersion("a.txt"), 0);
  EXPECT_FALSE(m.ContainsFile("a.txt"));
  EXPECT_TRUE(m.GetHash("a.txt").IsNull());
  m.SetVersion("a.txt", 3);
  // Adds to the recorded version, 3 + 2 = 5. The next call starts from 0 for the unknown b.txt and
  // gives 4, and SetHash adds c.txt with version 0, so the five calls leave three entries.
  m.IncrementVersion("a.txt", 2);
  m.IncrementVersion("b.txt", 4);
  m.SetHash("c.txt", "ff");
  m.SetHash("a.txt", "aa");
  ASSERT_EQ(m.files.size(), 3u);
  EXPECT_EQ(m.GetVersion("a.txt"), 5);
  EXPECT_EQ(m.GetVersion("b.txt"), 4);
  EXPECT_TRUE(m.GetHash("b.txt").IsNull());
  EXPECT_EQ(m.GetVersion("c.txt"), 0);
  EXPECT_EQ(m.GetHash("a.txt"), "aa");
  EXPECT_FALSE(m.ContainsFile("A.TXT"));  // names compare exactly
  EXPECT_EQ(platform::ToJsonText(m),
            R"({"files":[{"fileName":"a.txt","version":5,"hash":"aa"},{"fileName":"b.txt","version":4,"hash":null},)"
            R"({"fileName":"c.txt","version":0,"hash":"ff"}]})");

  // Members the record does not know ("extra", "more") are skipped, a missing version reads as 0,
  // and both entries of the repeated name stay in the list.
  auto parsed =
      D::ParseManifest(R"({"files":[{"fileName":"x.txt","extra":1},{"fileName":"x.txt","version":9}],"more":[]})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->files.size(), 2u);
  EXPECT_EQ(parsed->GetVersion("x.txt"), 0);  // the first entry of a name counts
  EXPECT_TRUE(parsed->GetHash("x.txt").IsNull());
  // Bad input ends in two ways. Blank text and a JSON null give a null manifest, while broken
  // syntax or a wrong shape throws, so a caller has to deal with both.
  EXPECT_FALSE(D::ParseManifest(""));
  EXPECT_FALSE(D::ParseManifest(" \n"));
  EXPECT_FALSE(D::ParseManifest("null"));
  for (const char* bad : {"{oops", "[1,2]", R"({"files":[null]})", R"({"files":[{"version":"high"}]})"})
    EXPECT_ANY_THROW(D::ParseManifest(bad)) << bad;
}

TEST(VersionManifestRecordTest, SafeFileNames) {
  for (const char* ok : {"Card.txt", "Item_2.txt", "Dialog-Vi.txt", "a b.txt"})
    EXPECT_TRUE(D::IsSafeFileName(ok)) << ok;
  // Both kinds of slash are refused on every platform, and so is ".." inside a name: "x..txt"
  // would stay in its folder but is refused as well.
  for (const char* bad : {"", ".", "..", "../x.txt", "a/b.txt", "a\\b.txt", "/etc/passwd", "x..txt", "a\nb"})
    EXPECT_FALSE(D::IsSafeFileName(bad)) << bad;
  // The length is passed because a plain C string would end at the zero byte, and the check would
  // then see only "a".
  EXPECT_FALSE(D::IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST_F(VersionManifestDownloaderTest, ValidationTable) {
  const std::string content = "[{\"id\":0}]";
  // The hash of the content that is put on disk. Hashes compare as exact text, so the same digest
  // in upper case counts as a mismatch in the table below.
  const std::string good = Sha256Hex(content);
  const std::string other = Sha256Hex("other");
  struct Case {
    const char* what;
    std::vector<Entry> defaults, local, remote;
    bool fileOnDisk;
    std::vector<std::tuple<std::string, int, int, std::string>> expected;  // name, localVersion, remoteVersion, reason
  };
  // The remote version must be higher than the local one for a version mismatch. A downloaded
  // version counts only while its file is on disk: in "recorded but deleted" the record says 6,
  // but the built-in 5 is compared with the remote 6. A differing hash matters only if the
  // downloaded copy is newer than the built-in one: with 7 over a built-in 5 it causes a download,
  // with 7 over 7 it does not.
  std::vector<Case> cases = {
      {"new file, remote 1", {}, {}, {{"A.txt", 1, ""}}, false, {{"A.txt", 0, 1, "version mismatch"}}},
      {"new file, remote 0", {}, {}, {{"A.txt", 0, ""}}, false, {}},
      {"built-in as new as remote", {{"A.txt", 5, ""}}, {}, {{"A.txt", 5, ""}}, false, {}},
      {"downloaded and intact", {{"A.txt", 5, ""}}, {{"A.txt", 6, good}}, {{"A.txt", 6, good}}, true, {}},
      {"recorded but deleted",
       {{"A.txt", 5, ""}},
       {{"A.txt", 6, good}},
       {{"A.txt", 6, good}},
       false,
       {{"A.txt", 5, 6, "version mismatch"}}},
      {"newer local with another hash",
       {{"A.txt", 5, ""}},
       {{"A.txt", 7, good}},
       {{"A.txt", 6, other}},
       true,
       {{"A.txt", 7, 6, "hash mismatch"}}},
      {"built-in at least as new as local", {{"A.txt", 7, ""}}, {{"A.txt", 7, good}}, {{"A.txt", 6, other}}, true, {}},
      {"upper-case remote hash",
       {},
       {{"A.txt", 3, good}},
       {{"A.txt", 3, Upper(good)}},
       true,
       {{"A.txt", 3, 3, "hash mismatch"}}},
      {"file the remote does not list", {}, {{"B.txt", 9, ""}}, {}, false, {}},
      {"hostile names are refused",
       {},
       {},
       {{"../evil.txt", 1, ""}, {"sub/x.txt", 1, ""}, {"..\\x.txt", 1, ""}, {"", 1, ""}, {"C.txt", 2, ""}},
       false,
       {{"C.txt", 0, 2, "version mismatch"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from empty folders, and NewRun comes after the manifests are written, so no
    // file and no cached manifest of the row before can affect it.
    fs::remove_all(root.path() / "persistent");
    fs::remove_all(root.path() / "resources");
    SetDefaults(c.defaults);
    if (!c.local.empty()) SetLocal(c.local);
    NewRun();
    if (c.fileOnDisk) WriteFile(DataFile("A.txt"), content);
    auto remote = D::ParseManifest(ManifestJson(c.remote));
    platform::LogCapture log;
    auto list = D::ValidateConfigFiles(remote);
    ASSERT_EQ(list.size(), c.expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto& [name, localVersion, remoteVersion, reason] = c.expected[i];
      EXPECT_EQ(list[i].fileName, name);
      EXPECT_EQ(list[i].localVersion, localVersion);
      EXPECT_EQ(list[i].remoteVersion, remoteVersion);
      EXPECT_TRUE(list[i].needsDownload);
      EXPECT_EQ(list[i].reason, reason);
    }
    if (std::string(c.what) == "hostile names are refused") {
      // Of the five names in this row four are refused, each with its own log line, and C.txt
      // still goes through: one bad name does not spoil the rest of the manifest.
      EXPECT_EQ(log.Count("Refused file name in version-manifest"), 4u);
      EXPECT_TRUE(log.Contains("[VersionManifestDownloader] 1 file(s) need download:\n  - C.txt (version mismatch)"));
    }
  }
  EXPECT_TRUE(D::ValidateConfigFiles(nullptr).empty());
}

TEST_F(VersionManifestDownloaderTest, ManifestDownloadSucceedsAndOpensTheTenMinuteGate) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 4, "ab"}}));
  EXPECT_TRUE(D::ShouldDownloadVersionManifest());
  EXPECT_FALSE(D::LastDownloadTime());
  platform::LogCapture log;
  bool flagDuringCallback = false;
  bool done = false;
  D::DownloadVersionManifest(
      [&](const ManifestPtr& m) {
        flagDuringCallback = D::IsDownloadingVersionManifest();
        EXPECT_EQ(m->GetVersion("Card.txt"), 4);
        done = true;
      },
      [](const std::string& e) { ADD_FAILURE() << e; });
  // The flag is up as soon as the call returns, before the engine has ticked once.
  EXPECT_TRUE(D::IsDownloadingVersionManifest());
  ASSERT_TRUE(client->Pump([&] { return done; }));
  EXPECT_TRUE(flagDuringCallback);  // cleared after the callback returns
  EXPECT_FALSE(D::IsDownloadingVersionManifest());
  ASSERT_TRUE(D::RemoteVersionManifest());
  EXPECT_EQ(D::RemoteVersionManifest()->GetHash("Card.txt"), "ab");
  EXPECT_TRUE(log.Contains("- GameInit - [VersionManifestDownloader] Successfully downloaded version-manifest"));

  ASSERT_TRUE(D::LastDownloadTime());
  platform::DateTime last = *D::LastDownloadTime();
  EXPECT_FALSE(D::ShouldDownloadVersionManifest());
  EXPECT_FALSE(D::ShouldDownloadVersionManifestAt(last.AddMinutes(9)));
  EXPECT_FALSE(D::ShouldDownloadVersionManifestAt(last.AddMinutes(9.99)));
  // The limit itself is included: 9.99 minutes after the last download the gate is still closed,
  // at exactly 10 it is open.
  EXPECT_TRUE(D::ShouldDownloadVersionManifestAt(last.AddMinutes(10)));
}

TEST_F(VersionManifestDownloaderTest, ManifestDownloadTriesThreeTimes) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  {
    // Two failures leave one of the three attempts, so the download still succeeds, with three
    // hits and two warnings.
    host.FailNext("version-manifest.txt", 2);
    platform::LogCapture log;
    EXPECT_TRUE(FetchManifest());
    EXPECT_EQ(host.Hits("version-manifest.txt"), 3);
    EXPECT_EQ(log.Count("Download failed (attempt"), 2u);
    EXPECT_TRUE(log.Contains("[VersionManifestDownloader] Download failed (attempt 2/3): HTTP/1.1 500"));
  }
  // The success above left a manifest and a download time in the old run; both would spoil the
  // last two checks of the next block.
  NewRun();
  {
    host.FailNext("version-manifest.txt", 3);
    platform::LogCapture log;
    std::string error;
    EXPECT_FALSE(FetchManifest(&error));
    // The host is not reset between runs, so the three hits of the first block and the three of
    // this one make 6.
    EXPECT_EQ(host.Hits("version-manifest.txt"), 6);
    EXPECT_EQ(log.Count("- Warning - [VersionManifestDownloader] Download failed (attempt"), 3u);
    EXPECT_TRUE(log.Contains("(attempt 3/3)"));
    EXPECT_NE(error.find("500"), std::string::npos) << error;
    EXPECT_FALSE(D::IsDownloadingVersionManifest());
    EXPECT_FALSE(D::RemoteVersionManifest());
    EXPECT_TRUE(D::ShouldDownloadVersionManifest());  // a failure does not move the gate
  }
}

TEST_F(VersionManifestDownloaderTest, BadManifestBodies) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  ASSERT_TRUE(FetchManifest());
  ManifestPtr held = D::RemoteVersionManifest();

  // The three bad bodies end differently. Text that is not JSON keeps the manifest already held,
  // "null" parses to no manifest and drops the held one, and an empty body counts as a failed
  // attempt, so it is tried three times.
  host.Put("version-manifest.txt", "{not json");
  std::string error;
  EXPECT_FALSE(FetchManifest(&error));
  EXPECT_EQ(D::RemoteVersionManifest(), held);  // not JSON: the one held stays

  host.Put("version-manifest.txt", "null");
  EXPECT_FALSE(FetchManifest(&error));
  EXPECT_EQ(error, "Failed to parse version-manifest JSON");
  EXPECT_FALSE(D::RemoteVersionManifest());  // parses to nothing: none held

  host.Put("version-manifest.txt", "");
  platform::LogCapture log;
  EXPECT_FALSE(FetchManifest(&error));
  EXPECT_EQ(log.Count("Download failed (attempt"), 3u);
}

TEST_F(VersionManifestDownloaderTest, SecondManifestCallWhileOneRunsIsIgnored) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  int first = 0, second = 0;
  D::DownloadVersionManifest([&](const ManifestPtr&) { ++first; }, [&](const std::string&) { ++first; });
  // Both callbacks raise the same counter, so a zero at the end means that neither success nor
  // error was reported to this caller.
  D::DownloadVersionManifest([&](const ManifestPtr&) { ++second; }, [&](const std::string&) { ++second; });
  ASSERT_TRUE(client->Pump([&] { return first == 1; }));
  // Further ticks after the first call has ended give a second download, had one been started, the
  // time to show itself.
  for (int i = 0; i < 20; ++i) client->engine.Tick(0.016f);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(host.Hits("version-manifest.txt"), 1);
}

TEST_F(VersionManifestDownloaderTest, AThrowingSuccessCallbackDoesNotLeaveTheFlagSet) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  bool called = false;
  D::DownloadVersionManifest(
      [&](const ManifestPtr&) {
        called = true;
        // The flag is normally cleared once this callback has returned, and the exception skips
        // that return. If the flag stayed up, the next manifest call would be ignored, which the
        // fetch at the end would show.
        throw std::runtime_error("caller bug");
      },
      nullptr);
  ASSERT_TRUE(client->Pump([&] { return called; }));
  EXPECT_FALSE(D::IsDownloadingVersionManifest());
  EXPECT_TRUE(FetchManifest());
}

TEST_F(VersionManifestDownloaderTest, CoroutineEndsAfterTheCallback) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  ManifestPtr got;
  auto handle =
      CoroutineRunner::Run(D::DownloadVersionManifestCoroutine([&](const ManifestPtr& m) { got = m; }, nullptr));
  // Waits for the coroutine's end and not for `got`, so a coroutine that ended before its callback
  // ran would fail the check below.
  ASSERT_TRUE(client->Pump([&] { return handle.IsDone(); }));
  EXPECT_TRUE(got);
}

TEST_F(VersionManifestDownloaderTest, WithoutAUsableContentHostEveryAttemptFails) {
  // Refused are an empty setting, two whose scheme is not https, and one without a closing slash.
  // The https address with its slash passes at the end of the test.
  for (const char* setting :
       {"", "ftp://cdn.example.com/", "http://cdn.example.com/data/", "https://cdn.example.com/data"}) {
    SCOPED_TRACE(setting);
    // Changed on the running client without a new run, so the setting has to be read afresh each
    // time it is used.
    client->engine.environment().SetVariable("CDN_BASE_URL", setting);
    EXPECT_FALSE(D::CDN_BASE_URL());
    std::string error;
    EXPECT_FALSE(FetchManifest(&error));
    EXPECT_NE(error.find("CDN_BASE_URL"), std::string::npos);
  }
  client->engine.environment().SetVariable("CDN_BASE_URL", "https://cdn.example.com/data/");
  EXPECT_EQ(D::CDN_BASE_URL(), "https://cdn.example.com/data/");
}

TEST_F(VersionManifestDownloaderTest, BatchOfThreeWithTheSecondFailing) {
  const std::string a = "[\"a\"]", b = "[\"b\"]", c = "[\"c\"]";
  host.Put("version-manifest.txt",
           ManifestJson({{"A.txt", 2, Sha256Hex(a)}, {"B.txt", 3, Sha256Hex(b)}, {"C.txt", 4, Sha256Hex(c)}}));
  host.Put("A.txt", a);
  host.Put("C.txt", c);  // B.txt: 404 every time
  // Neither entry may be lost when the batch saves the manifest: B.txt fails and must keep version
  // 1 with its old hash, and Z.txt is not in the remote manifest at all.
  SetLocal({{"B.txt", 1, "old"}, {"Z.txt", 8, "zz"}});
  ASSERT_TRUE(FetchManifest());
  auto list = D::ValidateConfigFiles(D::RemoteVersionManifest());
  // B.txt is recorded as version 1 but has no file on disk, so it counts as 0 against the remote 3
  // and is listed with the two new files.
  ASSERT_EQ(list.size(), 3u);

  platform::LogCapture log;
  std::vector<std::pair<int, int>> progress;
  auto failed = Batch(list, &progress);
  EXPECT_EQ(failed, std::vector<std::string>{"B.txt"});
  // Progress counts files that have ended, failed ones included. B.txt moves it to 2 of 3, and the
  // batch still goes on to C.txt.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(host.Hits("B.txt"), 3);
  EXPECT_EQ(log.Count("Failed to download B.txt (attempt"), 3u);
  EXPECT_TRUE(
      log.Contains("[VersionManifestDownloader] Download completed (3 file(s)):\n  - A.txt: \u2713 Success\n"
                   "  - B.txt: \u2717 Failed\n  - C.txt: \u2713 Success"));
  EXPECT_FALSE(D::IsDownloadingConfigFiles());
  EXPECT_EQ(ReadFile(DataFile("A.txt")), a);
  EXPECT_EQ(ReadFile(DataFile("C.txt")), c);
  EXPECT_FALSE(fs::exists(DataFile("B.txt")));

  // The saved manifest, on disk (indented) and in the settings store, and as a later run reads it.
  std::string onDisk = ReadFile(DataFile("version-manifest.txt"));
  EXPECT_NE(onDisk.find("\n  \"files\": ["), std::string::npos) << onDisk;
  NewRun();
  // The manifest is saved in two places, so the same checks run on the one loaded from the file
  // and on the copy in the settings store.
  for (ManifestPtr m : {D::LocalVersionManifest(), LocalPrefs::Load<ManifestPtr>(D::LOCAL_VERSION_MANIFEST_KEY)}) {
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetVersion("A.txt"), 2);
    EXPECT_EQ(m->GetHash("A.txt"), Sha256Hex(a));
    EXPECT_EQ(m->GetVersion("B.txt"), 1);
    EXPECT_EQ(m->GetHash("B.txt"), "old");
    EXPECT_EQ(m->GetVersion("C.txt"), 4);
    EXPECT_EQ(m->GetVersion("Z.txt"), 8);  // entries of other files survive
  }
}

TEST_F(VersionManifestDownloaderTest, ABodyThatFailsItsHashIsNeverWritten) {
  const std::string published = "[\"good\"]";
  host.Put("version-manifest.txt", ManifestJson({{"A.txt", 2, Sha256Hex(published)}}));
  host.Put("A.txt", "[\"tampered\"]");
  WriteFile(DataFile("A.txt"), "[\"old\"]");
  ASSERT_TRUE(FetchManifest());
  platform::LogCapture log;
  // The entry is made by hand and carries no hash. The expected one comes from the remote
  // manifest, so that has to be fetched before the batch.
  auto failed = Batch({ConfigFileDownloadInfo{"A.txt", 1, 2, true, "version mismatch"}});
  EXPECT_EQ(failed, std::vector<std::string>{"A.txt"});
  EXPECT_EQ(log.Count("SHA-256 mismatch for A.txt"), 3u);
  EXPECT_EQ(ReadFile(DataFile("A.txt")), "[\"old\"]");
  // Version 2 must not be recorded for a file that was refused, or the next validation would take
  // the old content for the new one.
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("A.txt"), 0);
  // The three refused bodies must not leave a temporary file behind in the data folder either.
  for (const auto& entry : fs::directory_iterator(D::GetLocalDataPath()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  host.Put("A.txt", published);  // the real file: accepted and replaces the old one
  EXPECT_TRUE(Batch({ConfigFileDownloadInfo{"A.txt", 1, 2, true, "version mismatch"}}).empty());
  EXPECT_EQ(ReadFile(DataFile("A.txt")), published);
}

TEST_F(VersionManifestDownloaderTest, SingleFileOutcomes) {
  host.Put("Empty.txt", "");
  host.Put("Card.txt", "[1]");
  // Runs one download to its end. The optional tells "not answered yet" apart from an answer of
  // false.
  auto download = [&](const std::string& name) {
    std::optional<bool> result;
    D::DownloadConfigFile(name, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());  // never inside the call
    EXPECT_TRUE(client->Pump([&] { return result.has_value(); }));
    return result.value_or(true);
  };
  platform::LogCapture log;
  // The host answers this with success and no bytes, which still counts as a failed attempt, so
  // all three are used up.
  EXPECT_FALSE(download("Empty.txt"));
  EXPECT_TRUE(
      log.Contains("Failed to download Empty.txt (attempt 3/3): Downloaded bytes is null or empty for Empty.txt"));
  EXPECT_FALSE(D::IsDownloadingFile("Empty.txt"));

  // No remote manifest held: nothing to check against, the file is written.
  EXPECT_TRUE(download("Card.txt"));
  EXPECT_EQ(ReadFile(DataFile("Card.txt")), "[1]");

  // Refused before a request goes out, so the host counts no hit. The result still arrives on a
  // later tick, as for a real download.
  EXPECT_FALSE(download("../outside.txt"));
  EXPECT_TRUE(log.Contains("Refused file name \"../outside.txt\""));
  EXPECT_FALSE(fs::exists(root.path() / "persistent" / "outside.txt"));
  EXPECT_EQ(host.Hits("outside.txt"), 0);
}

TEST_F(VersionManifestDownloaderTest, SecondRequestForARunningFileGetsItsOutcome) {
  host.Put("Card.txt", "[1]");
  std::optional<bool> first, second;
  D::DownloadConfigFile("Card.txt", [&](bool ok) { first = ok; });
  EXPECT_TRUE(D::IsDownloadingFile("Card.txt"));
  // Joins the download already running: one request reaches the host and both callbacks get its
  // result. A second manifest call, by contrast, is dropped without an answer.
  D::DownloadConfigFile("Card.txt", [&](bool ok) { second = ok; });
  ASSERT_TRUE(client->Pump([&] { return first && second; }));
  EXPECT_TRUE(*first);
  EXPECT_TRUE(*second);
  EXPECT_EQ(host.Hits("Card.txt"), 1);
  EXPECT_FALSE(D::IsDownloadingFile("Card.txt"));
}

TEST_F(VersionManifestDownloaderTest, EmptyBatchAndSkippedEntries) {
  bool called = false;
  // With nothing to do the final callback runs inside this call and needs no tick, so a caller
  // must have its state ready before it starts a batch. A null list behaves like an empty one.
  D::DownloadConfigFiles(platform::List<ConfigFileDownloadInfo>(), nullptr, [&](const std::vector<std::string>& f) {
    called = true;
    EXPECT_TRUE(f.empty());
  });
  EXPECT_TRUE(called);
  EXPECT_FALSE(D::IsDownloadingConfigFiles());
  called = false;
  D::DownloadConfigFiles(platform::List<ConfigFileDownloadInfo>::Null(), nullptr,
                         [&](const std::vector<std::string>&) { called = true; });
  EXPECT_TRUE(called);

  host.Put("B.txt", "[2]");
  std::vector<std::pair<int, int>> progress;
  // A.txt is marked as not needing a download. No request is sent for it, yet it counts as done,
  // so progress still ends at 2 of 2.
  auto failed = Batch(
      {ConfigFileDownloadInfo{"A.txt", 0, 1, false, ""}, ConfigFileDownloadInfo{"B.txt", 0, 1, true, ""}}, &progress);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(host.Hits("A.txt"), 0);
}

TEST_F(VersionManifestDownloaderTest, ABatchStartedBeforeAnyLoadKeepsWhatTheLocalManifestHeld) {
  SetLocal({{"Z.txt", 8, "zz"}});
  NewRun();
  host.Put("version-manifest.txt", ManifestJson({{"B.txt", 2, ""}}));
  host.Put("B.txt", "[2]");
  ASSERT_TRUE(FetchManifest());
  // The batch is the first step in this run to touch the local manifest. It has to load the saved
  // one before adding B.txt, because starting from an empty manifest would lose Z.txt on saving.
  EXPECT_TRUE(Batch({ConfigFileDownloadInfo{"B.txt", 0, 2, true, "version mismatch"}}).empty());
  NewRun();
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("B.txt"), 2);
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("Z.txt"), 8);
}

TEST_F(VersionManifestDownloaderTest, LocalManifestSources) {
  SetLocal({{"A.txt", 1, ""}});
  // The file says version 1 and the settings store says 2, so the number read back tells which
  // source was used.
  LocalPrefs::Save<ManifestPtr>(D::LOCAL_VERSION_MANIFEST_KEY, D::ParseManifest(ManifestJson({{"A.txt", 2, ""}})));
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("A.txt"), 1);  // the file wins
  fs::remove(DataFile("version-manifest.txt"));
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("A.txt"), 1);  // cached
  D::ReloadLocalVersionManifest();
  EXPECT_EQ(D::LocalVersionManifest()->GetVersion("A.txt"), 2);  // the stored copy

  WriteFile(DataFile("version-manifest.txt"), "{broken");
  platform::LogCapture log;
  // A broken file gives an empty manifest and a warning. The stored copy with version 2 is used
  // only when the file is absent, not when it cannot be parsed.
  D::ReloadLocalVersionManifest();
  EXPECT_TRUE(D::LocalVersionManifest()->files.empty());
  EXPECT_TRUE(log.Contains("- Warning - [VersionManifestDownloader] Failed to load local version manifest: "));

  // Nothing anywhere: an empty manifest each time, not kept.
  NewRun();
  fs::remove_all(root.path() / "persistent");
  EXPECT_NE(D::LocalVersionManifest(), D::LocalVersionManifest());
}

TEST_F(VersionManifestDownloaderTest, DefaultManifestSources) {
  {
    platform::LogCapture log;
    EXPECT_TRUE(D::DefaultVersionManifest()->files.empty());
    EXPECT_TRUE(log.Contains(
        "Default version-manifest not found in Resources, using empty manifest (files will have version -1)"));
  }
  SetDefaults({{"A.txt", 3, ""}});
  // The run before has already settled on the empty manifest, so the new resource is read only by
  // a new run.
  NewRun();
  EXPECT_EQ(D::DefaultVersionManifest()->GetVersion("A.txt"), 3);
  EXPECT_EQ(D::DefaultVersionManifest(), D::DefaultVersionManifest());

  WriteFile(root.path() / "resources" / "Data" / "version-manifest.txt", "{broken");
  NewRun();
  platform::LogCapture log;
  EXPECT_TRUE(D::DefaultVersionManifest()->files.empty());
  EXPECT_TRUE(log.Contains("Failed to load default version manifest: "));
}

TEST_F(VersionManifestDownloaderTest, ResetVersionKeepsTheOtherEntries) {
  SetLocal({{"A.txt", 5, "aa"}, {"B.txt", 6, "bb"}});
  platform::LogCapture log;
  // Only the version goes back to 0; the hash stays "aa" and the entry itself is kept.
  D::ResetFileVersionInLocalManifest("A.txt");
  EXPECT_TRUE(log.Contains("- GameInit - [VersionManifestDownloader] Reset version for A.txt to 0 in local manifest"));
  // Forces a fresh load, so the checks show that the reset was saved and not just made in memory.
  NewRun();
  auto m = D::LocalVersionManifest();
  EXPECT_EQ(m->GetVersion("A.txt"), 0);
  EXPECT_EQ(m->GetHash("A.txt"), "aa");
  EXPECT_EQ(m->GetVersion("B.txt"), 6);
}

TEST_F(VersionManifestDownloaderTest, FileHashes) {
  WriteFile(DataFile("abc.txt"), "abc");
  // Compared with a fixed digest for the three bytes "abc", so a fault in the hashing itself would
  // show. The other tests compare computed hashes with each other and could not tell.
  EXPECT_EQ(D::CalculateFileHash(DataFile("abc.txt").string()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(D::CalculateFileHash(DataFile("absent.txt").string()).IsNull());
  // Starts after the call for the absent file, so the error line checked below can only come from
  // the folder.
  platform::LogCapture log;
  EXPECT_TRUE(D::CalculateFileHash(D::GetLocalDataPath()).IsNull());  // a folder cannot be hashed
  EXPECT_TRUE(log.Contains("- Error - [VersionManifestDownloader] Failed to calculate hash: "));
}

TEST_F(VersionManifestDownloaderTest, RetryOnLogoutOnlyWithoutAManifest) {
  host.Put("version-manifest.txt", ManifestJson({{"Card.txt", 1, ""}}));
  platform::LogCapture log;
  bool done = false;
  // No remote manifest is held yet, so this call starts a download. Once one is held, the same
  // call must neither log a retry nor send anything.
  D::RetryDownloadVersionManifestOnLogout([&](const ManifestPtr&) { done = true; });
  EXPECT_TRUE(log.Contains("Retrying version-manifest download on logout"));
  ASSERT_TRUE(client->Pump([&] { return done; }));
  // Without this the "Retrying" line of the first call would still be there, and the check after
  // the second call would find it.
  log.Clear();
  D::RetryDownloadVersionManifestOnLogout([&](const ManifestPtr&) { ADD_FAILURE(); });
  EXPECT_FALSE(log.Contains("Retrying"));
  EXPECT_FALSE(D::IsDownloadingVersionManifest());
}

}  // namespace download_version_manifest_test
