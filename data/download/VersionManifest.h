#pragma once
// The data-file manifest: every data file with its version and SHA-256, and what must be fetched.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct VersionManifestEntry {
  platform::Str fileName = platform::Str::Null();  // the data type's name + ".txt"
  int32_t version = 0;                             // larger is newer
  platform::Str hash = platform::Str::Null();      // 64 lower-case hex digits; null or empty: not given

  GAME_RECORD(VersionManifestEntry, void, GAME_FIELD(fileName), GAME_FIELD(version), GAME_FIELD(hash))
};

// File names compare exactly; the first entry of a name is the one that counts.
struct VersionManifest : BaseModel {
  platform::List<VersionManifestEntry> files;

  // 0 when no entry has that name.
  int32_t GetVersion(std::string_view fileName) const;
  void SetVersion(std::string_view fileName, int32_t version);
  void IncrementVersion(std::string_view fileName, int32_t increment);
  bool ContainsFile(std::string_view fileName) const;
  void SetHash(std::string_view fileName, platform::Str hash);
  // Null when no entry has that name.
  platform::Str GetHash(std::string_view fileName) const;

  GAME_MODEL(VersionManifest, BaseModel, GAME_FIELD(files))

 private:
  VersionManifestEntry* Find(std::string_view fileName);
  const VersionManifestEntry* Find(std::string_view fileName) const;
};

}  // namespace KDR::DataModels::BaseModels

// One data file that must be fetched.
struct ConfigFileDownloadInfo {
  platform::Str fileName;
  int32_t localVersion = 0;  // the larger of the built-in and the effective local version
  int32_t remoteVersion = 0;
  bool needsDownload = true;  // a batch skips entries without it
  platform::Str reason;       // "hash mismatch" or "version mismatch"

  GAME_RECORD(ConfigFileDownloadInfo, void, GAME_FIELD(fileName), GAME_FIELD(localVersion), GAME_FIELD(remoteVersion),
              GAME_FIELD(needsDownload), GAME_FIELD(reason))
};
