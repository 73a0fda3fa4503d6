/*
 * Looks up and edits manifest entries by a linear scan over the file list, and defines the model
 * code of the two configuration classes. The list itself keeps its order and may hold duplicate
 * names, since only Add checks for them.
 */
#include "data/download/RemoteConfig.h"

#include <algorithm>

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(KdrRemoteConfig)

namespace {
bool Named(const DataManifestEntry& e, std::string_view fileName) {
  // An entry with a null name matches nothing, not even an empty name.
  return !e.fileName.IsNull() && std::string_view(e.fileName) == fileName;
}
}  // namespace

DataManifestEntry DataManifest::Get(std::string_view fileName) const {
  DataManifestEntry e;
  TryGetValue(fileName, e);
  return e;
}

// Later duplicates stay untouched. `value` keeps its own fileName, so an entry stored under a
// different name is not found by `fileName` afterwards.
void DataManifest::Set(std::string_view fileName, const DataManifestEntry& value) {
  for (auto& e : files)
    if (Named(e, fileName)) {
      e = value;
      return;
    }
  files.push_back(value);
}

bool DataManifest::TryGetValue(std::string_view fileName, DataManifestEntry& entry) const {
  for (const auto& e : files)
    if (Named(e, fileName)) {
      entry = e;
      return true;
    }
  // Clears whatever the caller's variable held before, so a miss never leaves old data in it.
  entry = DataManifestEntry{};
  return false;
}

bool DataManifest::ContainsKey(std::string_view fileName) const {
  return std::any_of(files.begin(), files.end(), [&](const DataManifestEntry& e) { return Named(e, fileName); });
}

void DataManifest::Remove(std::string_view fileName) {
  files.erase(
      std::remove_if(files.begin(), files.end(), [&](const DataManifestEntry& e) { return Named(e, fileName); }),
      files.end());
}

void DataManifest::Add(const DataManifestEntry& entry) {
  bool exists =
      std::any_of(files.begin(), files.end(), [&](const DataManifestEntry& e) { return e.fileName == entry.fileName; });
  if (!exists) files.push_back(entry);
}

}  // namespace KDR::DataModels::BaseModels

namespace KDR::Mmo::DataModels::Response {
GAME_MODEL_DEFINE(GetRemoteConfigResponse)
}  // namespace KDR::Mmo::DataModels::Response
