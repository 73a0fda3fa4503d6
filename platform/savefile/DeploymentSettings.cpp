/*
 * Resolves a named setting by trying its sources in order and stopping at the first that supplies
 * it. DeploymentSetting asks the running engine's environment, then hands the candidate files to
 * ReadSettingsFile, which scans for the first matching line. Values are not cached, so a lookup
 * that gets as far as a file reads it again.
 */
#include "platform/savefile/DeploymentSettings.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

#ifndef GAME_DEVELOPMENT_SETTINGS_FILE
#define GAME_DEVELOPMENT_SETTINGS_FILE ""
#endif

namespace platform {

std::optional<std::string> ReadSettingsFile(const std::string& path, const std::string& name) {
  if (path.empty() || name.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The first '=' splits the line, and only the name is trimmed: " KEY = a=b" gives the name
    // "KEY" and the value " a=b".
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    std::size_t start = key.find_first_not_of(" \t");
    if (start == std::string::npos || key.compare(start, std::string::npos, name) != 0) continue;
    return line.substr(eq + 1);
  }
  return std::nullopt;
}

std::optional<std::string> DeploymentSetting(const std::string& name) {
  Environment& env = Engine::Current().environment();
  if (auto v = env.GetVariable(name)) return v;

  std::string deployment;
  // Here a variable set to the empty text counts as unset, unlike one that holds the setting
  // itself.
  if (auto f = env.GetVariable("GAME_SETTINGS_FILE"); f && !f->empty())
    deployment = *f;
  else
    deployment = (std::filesystem::path(env.resourcesPath()) / "deployment.cfg").string();
  if (auto v = ReadSettingsFile(deployment, name)) return v;

  if (auto v = ReadSettingsFile(GAME_DEVELOPMENT_SETTINGS_FILE, name)) {
    // Shared by all threads, so a name is warned about once per process, not at each lookup.
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    if (warned.insert(name).second)
      Debug::LogWarning("[DeploymentSettings] " + name +
                        " comes from the development settings; a deployment must supply its own");
    return v;
  }
  return std::nullopt;
}

}  // namespace platform
