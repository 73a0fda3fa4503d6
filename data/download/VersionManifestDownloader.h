#pragma once
// The data-file download: the local, built-in and remote version manifests, which files must be
// fetched, and fetching them one at a time into the data folder with their SHA-256 checked.
//
// A static service whose state belongs to the running engine context. Main thread only; downloads
// and file writes run off the main thread and every callback comes on the main thread in a later
// frame. Failures are logged and turned into callbacks, never raised.
//
// The content host is the deployment setting CDN_BASE_URL: an absolute https address ending with "/"
// (plain http is accepted only for this machine, for local servers).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/download/VersionManifest.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"

class VersionManifestDownloader {
 public:
  using VersionManifest = KDR::DataModels::BaseModels::VersionManifest;
  using ManifestPtr = std::shared_ptr<VersionManifest>;
  using SuccessCallback = std::function<void(const ManifestPtr&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static constexpr const char* VERSION_MANIFEST_FILENAME = "version-manifest.txt";
  static constexpr const char* LOCAL_DATA_FOLDER_PATH = "data";
  static constexpr const char* LOCAL_VERSION_MANIFEST_KEY = "LOCAL_VERSION_MANIFEST_KEY";
  static constexpr const char* DEFAULT_VERSION_MANIFEST_RESOURCE = "Data/version-manifest";
  static constexpr int DOWNLOAD_TIMEOUT_SECONDS = 30;
  static constexpr int MAX_RETRY_COUNT = 3;
  static constexpr const char* CDN_BASE_URL_SETTING = "CDN_BASE_URL";
  // Gate of ShouldDownloadVersionManifest, in minutes.
  static constexpr double MANIFEST_REFRESH_MINUTES = 10;

  // The content host's base address, or none when the setting is missing or not an acceptable address.
  static std::optional<std::string> CDN_BASE_URL();

  // The persistent data folder joined with "data".
  static std::string GetLocalDataPath();
  // Whether a manifest's file name may become a path: a plain name, no separators, no "..".
  static bool IsSafeFileName(std::string_view fileName);

  // Loaded on first use; a new empty manifest (not kept) when there is nothing to load.
  static ManifestPtr LocalVersionManifest();
  static void ReloadLocalVersionManifest();
  static ManifestPtr RemoteVersionManifest();
  static ManifestPtr DefaultVersionManifest();

  static bool IsDownloadingVersionManifest();
  static bool IsDownloadingConfigFiles();
  static bool IsDownloadingFile(const std::string& fileName);

  // True before the first successful manifest download and 10 minutes or more after the last one.
  static bool ShouldDownloadVersionManifest();
  static bool ShouldDownloadVersionManifestAt(platform::DateTime nowUtc);
  static std::optional<platform::DateTime> LastDownloadTime();

  // Up to 3 attempts; onSuccess gets the parsed remote manifest, onError the last attempt's error.
  // Ignored (no callback at all) while a manifest download runs.
  static void DownloadVersionManifest(SuccessCallback onSuccess, ErrorCallback onError);
  // A routine around DownloadVersionManifest that ends on the frame after either callback.
  static platform::Routine DownloadVersionManifestCoroutine(SuccessCallback onSuccess, ErrorCallback onError);

  // The files of `remoteManifest` to fetch, in its order; empty for none.
  static std::vector<ConfigFileDownloadInfo> ValidateConfigFiles(const ManifestPtr& remoteManifest);

  // One file, up to 3 attempts, checked against the remote manifest's hash and written by a rename.
  // A second call while that file downloads starts nothing and gets the running download's outcome.
  static void DownloadConfigFile(const std::string& fileName, std::function<void(bool)> onComplete);
  // One file after the other; onProgress(completed, total) after every entry, onComplete with the
  // names that failed. A null or empty list completes at once.
  static void DownloadConfigFiles(const platform::List<ConfigFileDownloadInfo>& filesToDownload,
                                  std::function<void(int, int)> onProgress,
                                  std::function<void(const std::vector<std::string>&)> onComplete);

  static void ResetFileVersionInLocalManifest(const std::string& fileName);
  // 64 lower-case hex digits of the file's SHA-256; none when it does not exist or cannot be read.
  static platform::Str CalculateFileHash(const std::string& filePath);
  static void RetryDownloadVersionManifestOnLogout(SuccessCallback onSuccess);

  // The manifest of a text: none for an empty text or JSON null; throws on text that is not a manifest.
  static ManifestPtr ParseManifest(std::string_view text);

 private:
  friend struct VersionManifestDownloaderBatch;
  static ManifestPtr LoadLocalVersionManifest();
  static ManifestPtr LoadDefaultVersionManifest();
  static void SaveLocalVersionManifest(const ManifestPtr& manifest);
};
