/*
 * Holds two pieces of state per engine context: the names waiting to be loaded and the manifest
 * version last loaded for each name. OnFilesDownloaded replaces the waiting list, and
 * ReloadDataHolderIfNeeded walks it, compares versions and passes each file's text to the
 * DataHolder. The reload leaves the waiting list as it is, so the version map is what keeps a
 * second call from loading the same files again.
 */
#include "session/ConfigFileReloader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/log/BattleManagerLog.h"
#include "data/download/VersionManifest.h"
#include "data/download/VersionManifestDownloader.h"
#include "data/static/DataHolder.h"
#include "platform/engine/ContextLocal.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

namespace {

struct State {
  std::vector<std::string> waiting;
  std::map<std::string, int> applied;
};

State& Current() {
  static const platform::ContextLocal<State> state;
  return state.Get();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::vector<std::string>& ConfigFileReloader::downloadedFilesToReload() { return Current().waiting; }
std::map<std::string, int>& ConfigFileReloader::appliedLocalConfigVersion() { return Current().applied; }

// Forgetting the applied versions matters as much as emptying the list: a file that is downloaded
// again is then loaded even if its version has not changed.
void ConfigFileReloader::ClearPendingDataHolderReinit() {
  Current().waiting.clear();
  Current().applied.clear();
}

void ConfigFileReloader::OnFilesDownloaded(const std::vector<std::string>& collected,
                                           const std::vector<std::string>& failed) {
  std::vector<std::string>& waiting = Current().waiting;
  waiting.clear();
  if (!failed.empty()) {
    BattleManagerLog::Log(GameLogType::Warning, "[LoginView]: Failed to download " + std::to_string(failed.size()) +
                                                    " files: " + Joined(failed));
    // Failed names carry ".txt" and collected ones do not, so the suffix is added for the lookup.
    // With collected "Item" and "Map" and failed "Map.txt", only "Item" waits.
    const std::set<std::string> refused(failed.begin(), failed.end());
    for (const std::string& name : collected)
      if (!refused.count(name + ".txt")) waiting.push_back(name);
    return;
  }
  BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: All config files downloaded successfully");
  waiting = collected;
}

std::size_t ConfigFileReloader::ReloadDataHolderIfNeeded() {
  State& state = Current();
  if (state.waiting.empty()) {
    BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: No downloaded files to reload");
    return 0;
  }
  std::vector<std::string> names;
  // The set only detects repeats; the vector keeps the order of first appearance, so A, B, A loads
  // as A, B.
  std::set<std::string> seen;
  for (const std::string& n : state.waiting)
    if (seen.insert(n).second) names.push_back(n);
  BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Reloading " + std::to_string(names.size()) +
                                                   " downloaded files: " + Joined(names));
  const auto manifest = VersionManifestDownloader::LocalVersionManifest();
  const std::filesystem::path folder = VersionManifestDownloader::GetLocalDataPath();
  std::size_t reloaded = 0;
  for (const std::string& name : names) {
    // Without a local manifest every name counts as version 0. The test below is for equality, so
    // a lower version number is loaded too.
    const int version = manifest ? manifest->GetVersion(name + ".txt") : 0;
    if (auto it = state.applied.find(name); it != state.applied.end() && it->second == version) {
      BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Skip reload " + name + " (already applied version " +
                                                       std::to_string(version) + ")");
      continue;
    }
    const std::filesystem::path path = folder / (name + ".txt");
    try {
      // With an error_code the file check returns false instead of throwing. The name is tested
      // first, so the disk is not asked about a rejected one.
      std::error_code missing;
      if (!VersionManifestDownloader::IsSafeFileName(name + ".txt") ||
          !std::filesystem::is_regular_file(path, missing)) {
        BattleManagerLog::Log(GameLogType::Warning,
                              "[LoginView]: Downloaded file " + name + " not found at " + path.string() + ", skipping");
        continue;
      }
      std::ifstream file(path, std::ios::binary);
      std::stringstream text;
      text << file.rdbuf();
      // A file that did not open has its fail bit set without end-of-file, so it ends up in the
      // catch below and the loop goes on with the next name.
      if (!file.good() && !file.eof()) throw std::runtime_error("the file could not be read");
      BM::DataHolder::Instance().Reload(name, platform::Str(text.str()));
      BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Reloaded " + name + " from downloaded file");
      // Recorded only after Reload has returned: if it throws, the old entry stays and the next
      // call tries the file again.
      state.applied[name] = version;
      ++reloaded;
    } catch (const std::exception& e) {
      BattleManagerLog::Log(GameLogType::Error, "[LoginView]: Failed to reload " + name + ": " + e.what());
    }
  }
  // One refresh after the whole batch, not one per file.
  if (reloaded > 0)
    if (UIManager* ui = UIManager::instance()) ui->RefreshDataCaches();
  return reloaded;
}
