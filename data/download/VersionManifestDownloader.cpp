/*
 * Compares a local, a built-in and a remote version manifest and brings outdated data files into
 * the data folder. DownloadVersionManifest fetches the remote one, ValidateConfigFiles turns a
 * manifest into a list of files, and DownloadConfigFiles walks such a list, recording new versions
 * in the local manifest, which is saved once at the end. Manifest and file requests each have an
 * attempt and a failure function that call one another until one attempt succeeds or the third
 * fails. They share the per-context DownloadState, whose flags keep the same download from running
 * twice.
 */
#include "data/download/VersionManifestDownloader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/log/BattleManagerLog.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/DataUtilsDevice.h"
#include "data/download/TextResource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/savefile/SaveCodecJson.h"

namespace {

namespace fs = std::filesystem;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using GameLogType = KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::VersionManifest;
using ManifestPtr = VersionManifestDownloader::ManifestPtr;

// 64 MiB, or 67108864 bytes, for one data file.
constexpr std::size_t kMaxDataFileBytes = 64u * 1024u * 1024u;
// 4 MiB; it bounds both the downloaded manifest and the local copy read from disk.
constexpr std::size_t kMaxManifestBytes = 4u * 1024u * 1024u;

// Has no lock: main-thread code alone touches it, and the check that FileAttempt hands to the
// worker uses its own copies instead.
struct DownloadState {
  // The three manifests stay null until loaded or downloaded.
  ManifestPtr local;
  ManifestPtr remote;
  ManifestPtr defaults;
  // Set by a successful manifest download only, so failures do not hold back the next one.
  std::optional<platform::DateTime> lastDownloadTime;
  bool isDownloadingVersionManifest = false;
  bool isDownloadingConfigFiles = false;
  // A finished file keeps its entry with the value false, so presence alone does not mean that it
  // is downloading.
  std::map<std::string, bool> downloadingFiles;
  // Callers that asked for a file already downloading: they get that download's outcome.
  std::map<std::string, std::vector<std::function<void(bool)>>> fileWaiters;
};

DownloadState& Downloads() {
  static const platform::ContextLocal<DownloadState> state;
  return state.Get();
}

void Log(GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[VersionManifestDownloader] " + text);
}

// A caller's callback: its failure is logged and never stops the download's own bookkeeping.
template <class F, class... Args>
void Invoke(const F& f, Args&&... args) {
  if (!f) return;
  try {
    f(std::forward<Args>(args)...);
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
  }
}

// The cast to unsigned char matters: std::isspace is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string TrimEnd(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Only joins the two parts. A name that comes from a manifest or a caller has to pass
// IsSafeFileName first, because a separator or ".." in it would lead out of the data folder.
std::string FilePath(std::string_view fileName) {
  return (fs::path(VersionManifestDownloader::GetLocalDataPath()) / std::string(fileName)).string();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The limit is tested after each block, so memory grows by at most one block of 16384 bytes beyond
// it before the read is given up.
std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open " + path);
  std::string text;
  char buffer[16384];
  // The last, shorter block makes read() fail although it delivered bytes; the gcount() test keeps
  // them.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) throw std::runtime_error(path + " is too large");
  }
  if (in.bad()) throw std::runtime_error("Cannot read " + path);
  return text;
}

// The address of a file on the content host, or the reason there is none.
bool ContentUrl(std::string_view fileName, std::string& url, std::string& error) {
  auto base = VersionManifestDownloader::CDN_BASE_URL();
  if (!base) {
    error = "CDN_BASE_URL is not set to an https address ending with \"/\"";
    return false;
  }
  // Plain joining is enough because CDN_BASE_URL() accepts only a base that ends with "/".
  url = *base + platform::EscapeUrlSegment(fileName);
  return true;
}

// GET with the whole-request limit; `onWorker` runs off the main thread on a complete answer.
void DownloadBytesAsync(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                        std::function<void(platform::HttpResponse&)> onWorker,
                        std::function<void(const platform::HttpResponse&)> onDone) {
  platform::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  request.maxResponseBytes = maxBytes;
  auto parsed = platform::HttpUrl::Parse(url);
  // Asks for https only when the address itself is https; a plain http address, as used with a
  // local server, has to leave it off.
  request.httpsOnly = parsed && parsed->scheme == "https";
  request.onWorker = std::move(onWorker);
  platform::HttpClient::Instance().Send(std::move(request), std::move(onDone));
}

// ---- manifest download ----

struct ManifestDownload {
  VersionManifestDownloader::SuccessCallback onSuccess;
  VersionManifestDownloader::ErrorCallback onError;
};

void ManifestAttempt(std::shared_ptr<ManifestDownload> job, int attempt);

// Attempts count from 1. With a maximum of 3, failures 1 and 2 start the next attempt at once,
// without a pause, and failure 3 ends the job.
void ManifestAttemptFailed(const std::shared_ptr<ManifestDownload>& job, int attempt, const std::string& error) {
  Log(GameLogType::Warning, "Download failed (attempt " + std::to_string(attempt) + "/" +
                                std::to_string(VersionManifestDownloader::MAX_RETRY_COUNT) + "): " + error);
  if (attempt < VersionManifestDownloader::MAX_RETRY_COUNT) {
    ManifestAttempt(job, attempt + 1);
    return;
  }
  // Cleared before the callback, so that onError may start a new manifest download; with the flag
  // still set that call would be ignored.
  Downloads().isDownloadingVersionManifest = false;
  Invoke(job->onError, error);
}

// The address is built anew for each attempt. A missing host setting counts as a failed attempt
// like any other, so it is logged three times before onError hears of it.
void ManifestAttempt(std::shared_ptr<ManifestDownload> job, int attempt) {
  std::string url, error;
  if (!ContentUrl(VersionManifestDownloader::VERSION_MANIFEST_FILENAME, url, error)) {
    // Settled on the main thread in a later frame, like every other outcome.
    platform::Engine::Current().dispatcher().Post(
        [job, attempt, error] { ManifestAttemptFailed(job, attempt, error); });
    return;
  }
  DownloadBytesAsync(url, VersionManifestDownloader::DOWNLOAD_TIMEOUT_SECONDS, kMaxManifestBytes, nullptr,
                     [job, attempt](const platform::HttpResponse& r) {
                       if (!r.ok()) {
                         ManifestAttemptFailed(job, attempt, r.errorText);
                         return;
                       }
                       ManifestPtr parsed;
                       try {
                         parsed = VersionManifestDownloader::ParseManifest(r.body);
                       } catch (const std::exception& e) {
                         // Not a manifest: the one held before stays.
                         ManifestAttemptFailed(job, attempt, e.what());
                         return;
                       }
                       DownloadState& s = Downloads();
                       s.remote = parsed;
                       if (!parsed) {
                         ManifestAttemptFailed(job, attempt, "Failed to parse version-manifest JSON");
                         return;
                       }
                       s.lastDownloadTime = platform::DateTime::UtcNow();
                       Log(GameLogType::GameInit, "Successfully downloaded version-manifest");
                       // The flag is still set while onSuccess runs, so a DownloadVersionManifest
                       // call made from inside it is ignored.
                       Invoke(job->onSuccess, parsed);
                       Downloads().isDownloadingVersionManifest = false;
                     });
}

// ---- file download ----

struct FileDownload {
  std::string fileName;
  // Full path of the file in the data folder.
  std::string target;
  // Null or empty when the remote manifest gives no hash; the comparison is then left out.
  platform::Str expectedHash;
  std::function<void(bool)> onComplete;
};

// Settles a file for its first caller and then for the waiters, in the order they asked. The flag
// is cleared and the waiter list moved out before any callback runs, so a callback that asks for
// the same file again starts a fresh download instead of joining a list that is being emptied.
void FileDone(const std::shared_ptr<FileDownload>& job, bool ok) {
  DownloadState& s = Downloads();
  s.downloadingFiles[job->fileName] = false;
  auto waiters = std::move(s.fileWaiters[job->fileName]);
  s.fileWaiters.erase(job->fileName);
  Invoke(job->onComplete, ok);
  for (auto& w : waiters) Invoke(w, ok);
}

void FileAttempt(std::shared_ptr<FileDownload> job, int attempt);

// Retries as ManifestAttemptFailed does. The job object is passed on unchanged, so the callers
// hear nothing until the last attempt is settled.
void FileAttemptFailed(const std::shared_ptr<FileDownload>& job, int attempt, const std::string& error) {
  Log(GameLogType::Warning, "Failed to download " + job->fileName + " (attempt " + std::to_string(attempt) + "/" +
                                std::to_string(VersionManifestDownloader::MAX_RETRY_COUNT) + "): " + error);
  if (attempt < VersionManifestDownloader::MAX_RETRY_COUNT)
    FileAttempt(job, attempt + 1);
  else
    FileDone(job, false);
}

// Runs one request. The check works on the worker with copied strings, and its verdict travels in
// the response: Fail() there makes the main-thread callback see a failed answer and go on to the
// next attempt.
void FileAttempt(std::shared_ptr<FileDownload> job, int attempt) {
  std::string url, error;
  if (!ContentUrl(job->fileName, url, error)) {
    platform::Engine::Current().dispatcher().Post([job, attempt, error] { FileAttemptFailed(job, attempt, error); });
    return;
  }
  // Checked and written off the main thread; a body that fails the check never reaches the disk, and
  // the rename means a crash leaves the old file or the new one.
  auto check = [fileName = job->fileName, target = job->target,
                expected = job->expectedHash](platform::HttpResponse& r) {
    // An empty answer counts as a failure even when no hash is expected, so it cannot replace an
    // existing file with an empty one.
    if (r.body.empty()) {
      r.Fail(platform::HttpError::Processing, "Downloaded bytes is null or empty for " + fileName);
      return;
    }
    if (!expected.IsNullOrEmpty()) {
      std::string actual = DataUtils::Sha256Hex(r.body);
      // Ignores letter case, so a manifest that writes its hashes in capitals still matches.
      if (!EqualsNoCase(actual, expected)) {
        r.Fail(platform::HttpError::Processing,
               "SHA-256 mismatch for " + fileName + ": expected " + expected.str() + ", got " + actual);
        return;
      }
    }
    platform::WriteFileAtomic(target, r.body, 0644);
    // Nothing needs the body after the write; the callback below looks only at ok() and errorText.
    r.body.clear();
  };
  DownloadBytesAsync(url, VersionManifestDownloader::DOWNLOAD_TIMEOUT_SECONDS, kMaxDataFileBytes, std::move(check),
                     [job, attempt](const platform::HttpResponse& r) {
                       if (r.ok())
                         FileDone(job, true);
                       else
                         FileAttemptFailed(job, attempt, r.errorText);
                     });
}

// ---- batch ----

struct Batch {
  platform::List<ConfigFileDownloadInfo> files;
  std::size_t index = 0;
  // Counts skipped and failed entries too, so progress reaches the total whatever the outcomes
  // are.
  int completed = 0;
  int total = 0;
  std::vector<std::string> failed;
  std::function<void(int, int)> onProgress;
  std::function<void(const std::vector<std::string>&)> onComplete;
};

// Gives the manifest object held in the shared state, creating it if need be, so that edits last.
// LocalVersionManifest may instead return a temporary empty one, and changes made to that would be
// lost.
ManifestPtr CachedLocal() {
  DownloadState& s = Downloads();
  if (!s.local) {
    // Load what is on disk first: starting from an empty manifest would forget every other file.
    VersionManifestDownloader::LocalVersionManifest();
    if (!s.local) s.local = std::make_shared<VersionManifest>();
  }
  return s.local;
}

void BatchFinish(const std::shared_ptr<Batch>& batch);

// Handles one entry per call and calls itself from the download's callback, so no two files of a
// batch are fetched at the same time. Those callbacks arrive in a later frame, which keeps a long
// list from deepening the stack.
void BatchNext(std::shared_ptr<Batch> batch) {
  // Entries that need no download are passed over in one go but still report progress.
  while (batch->index < batch->files.size() && !batch->files[batch->index].needsDownload) {
    ++batch->index;
    ++batch->completed;
    Invoke(batch->onProgress, batch->completed, batch->total);
  }
  if (batch->index >= batch->files.size()) {
    BatchFinish(batch);
    return;
  }
  std::string name = batch->files[batch->index].fileName;
  VersionManifestDownloader::DownloadConfigFile(name, [batch, name](bool ok) {
    if (ok) {
      // The new version is recorded only after success, so a failed file keeps its old version and
      // the next ValidateConfigFiles can list it again. These edits stay in memory until
      // BatchFinish saves them.
      if (ManifestPtr remote = Downloads().remote) {
        ManifestPtr local = CachedLocal();
        local->SetVersion(name, remote->GetVersion(name));
        platform::Str hash = remote->GetHash(name);
        if (!hash.IsNullOrEmpty()) local->SetHash(name, hash);
      }
    } else {
      batch->failed.push_back(name);
    }
    // A failed file does not stop the batch; the index moves on either way.
    ++batch->index;
    ++batch->completed;
    Invoke(batch->onProgress, batch->completed, batch->total);
    BatchNext(batch);
  });
}

}  // namespace

// Gives the batch code access to the private SaveLocalVersionManifest. It stands outside the
// unnamed namespace because the class names this global type as its friend, and BatchFinish is
// defined after it for that reason.
struct VersionManifestDownloaderBatch {
  static void SaveLocal(const ManifestPtr& m) { VersionManifestDownloader::SaveLocalVersionManifest(m); }
};

namespace {

// Saves the local manifest once for the whole batch, also when some files failed, and then reloads
// it, so that the copy in memory is the one read back from storage.
void BatchFinish(const std::shared_ptr<Batch>& batch) {
  VersionManifestDownloaderBatch::SaveLocal(CachedLocal());
  VersionManifestDownloader::ReloadLocalVersionManifest();
  std::string text = "Download completed (" + std::to_string(batch->total) + " file(s)):\n";
  for (auto& f : batch->files) {
    if (!f.needsDownload) continue;
    bool failed = std::find(batch->failed.begin(), batch->failed.end(), f.fileName.str()) != batch->failed.end();
    text += "  - " + f.fileName.str() + ": " + (failed ? "\u2717 Failed" : "\u2713 Success") + "\n";
  }
  Log(GameLogType::GameInit, TrimEnd(text));
  // Cleared before onComplete, which therefore already sees IsDownloadingConfigFiles() as false.
  Downloads().isDownloadingConfigFiles = false;
  Invoke(batch->onComplete, batch->failed);
}

}  // namespace

// ---- settings and places ----

std::optional<std::string> VersionManifestDownloader::CDN_BASE_URL() {
  auto value = platform::DeploymentSetting(CDN_BASE_URL_SETTING);
  // The closing "/" is required because ContentUrl appends the file name directly. The emptiness
  // test must come before back(), which is undefined on an empty string.
  if (!value || value->empty() || value->back() != '/' || !platform::IsSecureOrLoopback(*value)) return std::nullopt;
  return value;
}

std::string VersionManifestDownloader::GetLocalDataPath() {
  return (fs::path(platform::Application::persistentDataPath()) / LOCAL_DATA_FOLDER_PATH).string();
}

bool VersionManifestDownloader::IsSafeFileName(std::string_view fileName) {
  // Refuses ".." anywhere, so a harmless looking "a..b.txt" is turned down as well.
  if (fileName.empty() || fileName == "." || fileName.find("..") != std::string_view::npos) return false;
  return std::none_of(fileName.begin(), fileName.end(), [](char c) {
    // Without the cast, bytes of non-ASCII names would count as control characters where char is
    // signed: 0xC3 would be -61, which is below 0x20.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

// ---- manifests ----

ManifestPtr VersionManifestDownloader::ParseManifest(std::string_view text) {
  // all_of is true for an empty range, so empty and blank text both end here instead of reaching
  // the parser, which would be given nothing to parse.
  if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
    return nullptr;
  platform::Json j = platform::ParseJson(text);
  if (j.is_null()) return nullptr;
  auto manifest = std::make_shared<VersionManifest>();
  platform::JsonRead(j, *manifest);
  return manifest;
}

// The file in the data folder wins; the copy in LocalPrefs is consulted only when that file does
// not exist. A file that cannot be read or parsed gives an empty manifest, while a blank one gives
// null.
ManifestPtr VersionManifestDownloader::LoadLocalVersionManifest() {
  try {
    std::string path = FilePath(VERSION_MANIFEST_FILENAME);
    if (FileExists(path)) return ParseManifest(ReadWholeFile(path, kMaxManifestBytes));
    return LocalPrefs::Load<ManifestPtr>(LOCAL_VERSION_MANIFEST_KEY);
  } catch (const std::exception& e) {
    Log(GameLogType::Warning, std::string("Failed to load local version manifest: ") + e.what());
    return std::make_shared<VersionManifest>();
  }
}

ManifestPtr VersionManifestDownloader::LocalVersionManifest() {
  DownloadState& s = Downloads();
  if (!s.local) s.local = LoadLocalVersionManifest();
  // A null load result is not stored, so the next call tries to load again.
  return s.local ? s.local : std::make_shared<VersionManifest>();
}

// Dropping the held manifest is what forces the load; changes that were not saved are lost.
void VersionManifestDownloader::ReloadLocalVersionManifest() {
  Downloads().local = nullptr;
  LocalVersionManifest();
}

// A missing or broken resource gives an empty manifest rather than null. ValidateConfigFiles then
// finds no built-in entry for any name and treats each as version -1.
ManifestPtr VersionManifestDownloader::LoadDefaultVersionManifest() {
  try {
    auto text = KDR::DataModels::LoadTextResource(DEFAULT_VERSION_MANIFEST_RESOURCE);
    if (!text || text->empty()) {
      Log(GameLogType::Warning,
          "Default version-manifest not found in Resources, using empty manifest (files will have version -1)");
      return std::make_shared<VersionManifest>();
    }
    return ParseManifest(*text);
  } catch (const std::exception& e) {
    Log(GameLogType::Warning, std::string("Failed to load default version manifest: ") + e.what());
    return std::make_shared<VersionManifest>();
  }
}

ManifestPtr VersionManifestDownloader::DefaultVersionManifest() {
  DownloadState& s = Downloads();
  if (!s.defaults) s.defaults = LoadDefaultVersionManifest();
  return s.defaults ? s.defaults : std::make_shared<VersionManifest>();
}

ManifestPtr VersionManifestDownloader::RemoteVersionManifest() { return Downloads().remote; }

// Memory is updated first, so a failed write is logged and the new manifest stays in use until the
// next reload. The file is written before the LocalPrefs copy; if the file write throws, that copy
// is left as it was.
void VersionManifestDownloader::SaveLocalVersionManifest(const ManifestPtr& manifest) {
  if (!manifest) return;
  Downloads().local = manifest;
  try {
    platform::WriteFileAtomic(FilePath(VERSION_MANIFEST_FILENAME), platform::ToJsonText(*manifest, 2), 0644);
    LocalPrefs::Save<ManifestPtr>(LOCAL_VERSION_MANIFEST_KEY, manifest);
  } catch (const std::exception& e) {
    Log(GameLogType::Error, std::string("Failed to save local version manifest: ") + e.what());
  }
}

// ---- flags and the gate ----

bool VersionManifestDownloader::IsDownloadingVersionManifest() { return Downloads().isDownloadingVersionManifest; }
bool VersionManifestDownloader::IsDownloadingConfigFiles() { return Downloads().isDownloadingConfigFiles; }

bool VersionManifestDownloader::IsDownloadingFile(const std::string& fileName) {
  auto& files = Downloads().downloadingFiles;
  auto it = files.find(fileName);
  return it != files.end() && it->second;
}

std::optional<platform::DateTime> VersionManifestDownloader::LastDownloadTime() { return Downloads().lastDownloadTime; }

bool VersionManifestDownloader::ShouldDownloadVersionManifest() {
  return ShouldDownloadVersionManifestAt(platform::DateTime::UtcNow());
}

bool VersionManifestDownloader::ShouldDownloadVersionManifestAt(platform::DateTime nowUtc) {
  const auto& last = Downloads().lastDownloadTime;
  // With the last download at 12:00, 12:09 gives false and 12:10 gives true.
  return !last || (nowUtc - *last).TotalMinutes() >= MANIFEST_REFRESH_MINUTES;
}

// ---- downloads ----

void VersionManifestDownloader::DownloadVersionManifest(SuccessCallback onSuccess, ErrorCallback onError) {
  DownloadState& s = Downloads();
  if (s.isDownloadingVersionManifest) return;
  s.isDownloadingVersionManifest = true;
  ManifestAttempt(std::make_shared<ManifestDownload>(ManifestDownload{std::move(onSuccess), std::move(onError)}), 1);
}

platform::Routine VersionManifestDownloader::DownloadVersionManifestCoroutine(SuccessCallback onSuccess,
                                                                              ErrorCallback onError) {
  // Shared with both callbacks, so the flag stays valid for them even if the routine is destroyed
  // before the answer arrives. They set it before calling on, so an exception in the caller's
  // function cannot keep the routine waiting.
  auto done = std::make_shared<bool>(false);
  DownloadVersionManifest(
      [done, onSuccess](const ManifestPtr& manifest) {
        *done = true;
        if (onSuccess) onSuccess(manifest);
      },
      [done, onError](const std::string& error) {
        *done = true;
        if (onError) onError(error);
      });
  while (!*done) co_yield nullptr;
}

// Decides for each remote entry whether the built-in copy, the downloaded copy or neither is good
// enough. Take stored version 5 with its file gone, built-in 3 and remote 5: the effective local
// version is 0, neither 3 nor 0 reaches 5, and the file is listed with localVersion 3 and "version
// mismatch".
std::vector<ConfigFileDownloadInfo> VersionManifestDownloader::ValidateConfigFiles(const ManifestPtr& remoteManifest) {
  std::vector<ConfigFileDownloadInfo> out;
  if (!remoteManifest) return out;
  ManifestPtr local = LocalVersionManifest();
  ManifestPtr defaults = DefaultVersionManifest();
  for (const auto& entry : remoteManifest->files) {
    const std::string name = entry.fileName.str();
    if (!IsSafeFileName(name)) {
      Log(GameLogType::Warning, "Refused file name in version-manifest: \"" + name + "\"");
      continue;
    }
    const int32_t remote = entry.version;
    const std::string path = FilePath(name);
    const bool exists = FileExists(path);
    const int32_t stored = local->GetVersion(name);
    // A recorded version of 1 or more counts only while the file is there; otherwise a deleted
    // file would pass as up to date.
    const int32_t effectiveLocal = (stored < 1 || exists) ? stored : 0;
    int32_t builtIn = defaults->GetVersion(name);
    // Tells "not built in" from "built in with version 0", which GetVersion alone reports alike.
    // With -1, a name that is not built in cannot pass the next test when the local and remote
    // versions are 0.
    if (builtIn == 0 && !defaults->ContainsFile(name)) builtIn = -1;
    // A built-in version at least as new as both others settles the matter before the file on disk
    // is hashed.
    if (builtIn >= effectiveLocal && builtIn >= remote) continue;

    bool hashDiffers = false;
    if (exists && !entry.hash.IsNullOrEmpty()) {
      platform::Str actual = CalculateFileHash(path);
      // A hash that cannot be computed counts as no difference, leaving the decision to the
      // versions.
      if (!actual.IsNullOrEmpty()) hashDiffers = actual.str() != entry.hash.str();
    }
    // A differing hash lists the file even when the versions agree: local 5 and remote 5 with
    // other content gives "hash mismatch". That reason is also the one given when both differ.
    if (effectiveLocal >= remote && !hashDiffers) continue;
    out.push_back(ConfigFileDownloadInfo{platform::Str(name), std::max(builtIn, effectiveLocal), remote, true,
                                         platform::Str(hashDiffers ? "hash mismatch" : "version mismatch")});
  }
  if (!out.empty()) {
    std::string text = std::to_string(out.size()) + " file(s) need download:\n";
    for (auto& f : out) text += "  - " + f.fileName.str() + " (" + f.reason.str() + ")\n";
    Log(GameLogType::GameInit, TrimEnd(text));
  }
  return out;
}

void VersionManifestDownloader::DownloadConfigFile(const std::string& fileName, std::function<void(bool)> onComplete) {
  if (!IsSafeFileName(fileName)) {
    Log(GameLogType::Warning, "Refused file name \"" + fileName + "\"");
    // Posted rather than called directly, so the caller gets its answer in a later frame, as with
    // a real download.
    platform::Engine::Current().dispatcher().Post([onComplete] { Invoke(onComplete, false); });
    return;
  }
  DownloadState& s = Downloads();
  if (IsDownloadingFile(fileName)) {
    s.fileWaiters[fileName].push_back(std::move(onComplete));
    return;
  }
  // Set before the first attempt, so that a second request for the name becomes a waiter.
  s.downloadingFiles[fileName] = true;
  std::error_code ec;
  fs::create_directories(GetLocalDataPath(), ec);
  auto job = std::make_shared<FileDownload>();
  job->fileName = fileName;
  job->target = FilePath(fileName);
  // Taken once at the start: all attempts check against this hash, even if another remote manifest
  // arrives meanwhile.
  job->expectedHash = s.remote ? s.remote->GetHash(fileName) : platform::Str::Null();
  job->onComplete = std::move(onComplete);
  FileAttempt(job, 1);
}

void VersionManifestDownloader::DownloadConfigFiles(const platform::List<ConfigFileDownloadInfo>& filesToDownload,
                                                    std::function<void(int, int)> onProgress,
                                                    std::function<void(const std::vector<std::string>&)> onComplete) {
  if (filesToDownload.empty()) {
    Invoke(onComplete, std::vector<std::string>());
    return;
  }
  Downloads().isDownloadingConfigFiles = true;
  auto batch = std::make_shared<Batch>();
  // The batch works on its own list, which has to outlive this call.
  batch->files = filesToDownload;
  batch->total = static_cast<int>(filesToDownload.size());
  batch->onProgress = std::move(onProgress);
  batch->onComplete = std::move(onComplete);
  CachedLocal();
  BatchNext(batch);
}

// With version 0 recorded, the next ValidateConfigFiles lists the file if the remote version is 1
// or more and the built-in one is older than the remote. The file on disk is left alone.
void VersionManifestDownloader::ResetFileVersionInLocalManifest(const std::string& fileName) {
  ManifestPtr local = CachedLocal();
  local->SetVersion(fileName, 0);
  SaveLocalVersionManifest(local);
  Log(GameLogType::GameInit, "Reset version for " + fileName + " to 0 in local manifest");
}

platform::Str VersionManifestDownloader::CalculateFileHash(const std::string& filePath) {
  try {
    auto hash = DataUtils::Sha256FileHex(filePath);
    return hash ? platform::Str(*hash) : platform::Str::Null();
  } catch (const std::exception& e) {
    Log(GameLogType::Error, std::string("Failed to calculate hash: ") + e.what());
    return platform::Str::Null();
  }
}

// Does nothing once a remote manifest is held or while a download runs. The null error callback is
// skipped by Invoke, so a final failure shows only in the log.
void VersionManifestDownloader::RetryDownloadVersionManifestOnLogout(SuccessCallback onSuccess) {
  DownloadState& s = Downloads();
  if (s.remote || s.isDownloadingVersionManifest) return;
  Log(GameLogType::GameInit, "Retrying version-manifest download on logout");
  DownloadVersionManifest(std::move(onSuccess), nullptr);
}
