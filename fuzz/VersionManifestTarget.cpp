// The version manifest as it comes from the content host: parsed, looked up and checked against
// the local data files. No file the manifest names may lead outside the data folder.
#include <unistd.h>

#include <filesystem>

#include "data/download/VersionManifest.h"
#include "data/download/VersionManifestDownloader.h"
#include "fuzz/FuzzTargets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
namespace BM = KDR::DataModels::BaseModels;

using ManifestPtr = VersionManifestDownloader::ManifestPtr;

struct Context {
  platform::Engine engine{platform::EngineOptions{"fuzz-manifest", true, -1}};
  fs::path folder;
  Context() {
    platform::Debug::SetConsoleOutput(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("game-fuzz-manifest-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine.environment().SetPersistentDataPath(folder.string());
  }
};

// Removes the scratch folder when the process ends; the rest lives as long as the process does.
struct FolderRemover {
  fs::path path;
  ~FolderRemover() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

Context& TheContext() {
  static Context* context = new Context;
  static FolderRemover remover{context->folder};
  return *context;
}

}  // namespace

int VersionManifest(const uint8_t* data, std::size_t size) {
  Context& context = TheContext();
  platform::EngineScope scope(context.engine);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VersionManifestDownloader::IsSafeFileName(text);
  ManifestPtr manifest;
  try {
    manifest = VersionManifestDownloader::ParseManifest(text);
  } catch (const std::exception&) {
    return 0;  // not a manifest: the one held before stays
  }
  if (!manifest) return 0;
  for (const auto& entry : manifest->files) {
    if (entry.fileName.IsNull()) continue;
    const std::string name = entry.fileName.str();
    Require(manifest->ContainsFile(name), "a named file is in the manifest");
    const BM::VersionManifestEntry* first = nullptr;
    for (const auto& e : manifest->files)
      if (!e.fileName.IsNull() && e.fileName.str() == name) {
        first = &e;
        break;
      }
    Require(first && manifest->GetVersion(name) == first->version, "the first entry of a name counts");
  }
  const fs::path root = fs::weakly_canonical(VersionManifestDownloader::GetLocalDataPath());
  for (const auto& info : VersionManifestDownloader::ValidateConfigFiles(manifest)) {
    const std::string name = info.fileName.str();
    Require(VersionManifestDownloader::IsSafeFileName(name), "only safe names are fetched");
    const fs::path target = fs::weakly_canonical(root / name);
    Require(target.parent_path() == root, "a fetched file stays in the data folder");
  }
  // Local edits of a parsed manifest keep to 32 bits.
  if (!manifest->files.empty() && !manifest->files[0].fileName.IsNull())
    manifest->IncrementVersion(manifest->files[0].fileName.str(), manifest->files[0].version);
  return 0;
}

}  // namespace fuzz
