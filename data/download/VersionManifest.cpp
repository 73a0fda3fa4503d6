/*
 * Looks up and edits manifest entries by file name. The accessors all go through Find, a linear
 * scan, and the setters change the first match in place or append an entry with the remaining
 * fields at 0 or null, so setting a name twice adds no duplicate.
 */
#include "data/download/VersionManifest.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(VersionManifest)

VersionManifestEntry* VersionManifest::Find(std::string_view fileName) {
  for (auto& e : files)
    if (!e.fileName.IsNull() && std::string_view(e.fileName) == fileName) return &e;
  return nullptr;
}

const VersionManifestEntry* VersionManifest::Find(std::string_view fileName) const {
  // The cast is sound because the other overload only reads.
  return const_cast<VersionManifest*>(this)->Find(fileName);
}

int32_t VersionManifest::GetVersion(std::string_view fileName) const {
  const VersionManifestEntry* e = Find(fileName);
  return e ? e->version : 0;
}

void VersionManifest::SetVersion(std::string_view fileName, int32_t version) {
  if (VersionManifestEntry* e = Find(fileName))
    e->version = version;
  else
    files.push_back(VersionManifestEntry{platform::Str(fileName), version, platform::Str::Null()});
}

// Adds in uint32_t so that overflow wraps instead of being undefined: 2147483647 plus 1 becomes
// -2147483648. A name without an entry starts from 0, so its version becomes the increment.
void VersionManifest::IncrementVersion(std::string_view fileName, int32_t increment) {
  if (VersionManifestEntry* e = Find(fileName))
    e->version = static_cast<int32_t>(static_cast<uint32_t>(e->version) + static_cast<uint32_t>(increment));
  else
    files.push_back(VersionManifestEntry{platform::Str(fileName), increment, platform::Str::Null()});
}

bool VersionManifest::ContainsFile(std::string_view fileName) const { return Find(fileName) != nullptr; }

void VersionManifest::SetHash(std::string_view fileName, platform::Str hash) {
  if (VersionManifestEntry* e = Find(fileName))
    e->hash = std::move(hash);
  else
    files.push_back(VersionManifestEntry{platform::Str(fileName), 0, std::move(hash)});
}

platform::Str VersionManifest::GetHash(std::string_view fileName) const {
  const VersionManifestEntry* e = Find(fileName);
  return e ? e->hash : platform::Str::Null();
}

}  // namespace KDR::DataModels::BaseModels
