/*
 * Gives each registry test a private engine whose resources and persistent folders lie in one
 * scratch folder, so tests share no files. Helpers write data files as raw bytes and build
 * manifests as JSON text from short entry lists. The downloaded side asks
 * VersionManifestDownloader for its folder, so those helpers depend on the engine scope that the
 * fixture holds.
 */
#pragma once
// An engine context with its own built-in resources folder and persistent data folder, for the
// static data registry's tests: built-in files, downloaded files and both version manifests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/download/VersionManifestDownloader.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/testing/LocalHttpServer.h"

namespace registry_test {

namespace fs = std::filesystem;
using KDR::DataModels::BaseModels::DataHolder;

struct ManifestEntry {
  std::string fileName;
  int version;
};

// The hash is left empty in each entry: A.txt at version 3 becomes
// {"files":[{"fileName":"A.txt","version":3,"hash":""}]}.
inline std::string ManifestText(const std::vector<ManifestEntry>& entries) {
  platform::Json files = platform::Json::array();
  for (const auto& e : entries) files.push_back({{"fileName", e.fileName}, {"version", e.version}, {"hash", ""}});
  return platform::Json{{"files", files}}.dump();
}

class RegistryFixture : public ::testing::Test {
 protected:
  RegistryFixture() : engine_(platform::EngineOptions{"registry-test", true, -1}), scope_(engine_) {
    auto& env = engine_.environment();
    env.SetResourcesPath((scratch_.path() / "resources").string());
    env.SetPersistentDataPath((scratch_.path() / "persistent").string());
    env.SetVariable("ENCRYPTION_PASSWORD", "registry-test-password");
    env.UnsetVariable("GAME_DATA_EDIT_DIR");
  }

  // Takes the name without its extension: "Card" gives resources/Data/Card.txt under the scratch
  // folder.
  fs::path BuiltInPath(const std::string& name) const {
    return scratch_.path() / "resources" / "Data" / (name + ".txt");
  }
  fs::path DownloadedPath(const std::string& name) const {
    return fs::path(VersionManifestDownloader::GetLocalDataPath()) / (name + ".txt");
  }
  void PutBuiltIn(const std::string& name, const std::string& text) {
    platform::testing::WriteFileBytes(BuiltInPath(name), text);
  }
  void PutDownloaded(const std::string& name, const std::string& text) {
    platform::testing::WriteFileBytes(DownloadedPath(name), text);
  }
  // The built-in manifest is read once per context: set it before the first load.
  void SetBuiltInManifest(const std::vector<ManifestEntry>& entries) {
    platform::testing::WriteFileBytes(scratch_.path() / "resources" / "Data" / "version-manifest.txt",
                                      ManifestText(entries));
  }
  void SetLocalManifest(const std::vector<ManifestEntry>& entries) {
    platform::testing::WriteFileBytes(fs::path(VersionManifestDownloader::GetLocalDataPath()) / "version-manifest.txt",
                                      ManifestText(entries));
    // A local manifest that was already loaded is cached, so the new text is seen only after this
    // reload.
    VersionManifestDownloader::ReloadLocalVersionManifest();
  }
  const fs::path& root() const { return scratch_.path(); }

  // The order matters: scope_ is built from engine_, and both end before the scratch folder that
  // holds their files.
  platform::testing::ScratchFolder scratch_;
  platform::Engine engine_;
  platform::EngineScope scope_;
  platform::LogCapture log_;
};

}  // namespace registry_test
