/*
 * Resolves the data and resource folders, version and product name once, in the constructor, from
 * process variables with fixed fallbacks. Later lookups through GetVariable check the overrides
 * first and then the process, so an override set afterwards does not change those four values.
 * Arguments are kept as plain strings and searched in order. CreateFolders stands apart and works
 * on the file system directly.
 */
#include "platform/engine/Environment.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef GAME_DEFAULT_RESOURCES_DIR
#define GAME_DEFAULT_RESOURCES_DIR "resources"
#endif
#ifndef GAME_BUILD_VERSION
#define GAME_BUILD_VERSION "0.0.0"
#endif

namespace platform {

namespace {
std::optional<std::string> ProcessVariable(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}
}  // namespace

std::string CreateFolders(const std::string& path, unsigned mode) {
  if (path.empty()) return "no folder named";
  // Each pass that reaches a slash or the end makes the prefix before it, parents first: "/a/b"
  // makes "/a" at 2 and "/a/b" at 4. Starting at 1 skips the leading slash.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    if (path[at - 1] == '/') continue;  // "a//b" and a trailing slash
    const std::string part = path.substr(0, at);
    // mkdir's mode passes through the umask, which only takes bits away: owner-only stays so.
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
      return "cannot make the folder " + part + ": " + std::strerror(errno);
  }
  // mkdir also reports EEXIST when a plain file has that name, so only this check tells whether
  // the result is a folder.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "the path " + path + " is not a folder";
  return {};
}

Environment::Environment() {
  // For each of these settings a variable that is set but empty counts as absent, and the next
  // choice applies.
  if (auto d = ProcessVariable("GAME_DATA_DIR"); d && !d->empty()) {
    persistentDataPath_ = *d;
  } else if (auto x = ProcessVariable("XDG_DATA_HOME"); x && !x->empty()) {
    persistentDataPath_ = *x + "/rpg-game";
  } else if (auto h = ProcessVariable("HOME"); h && !h->empty()) {
    persistentDataPath_ = *h + "/.local/share/rpg-game";
  } else {
    persistentDataPath_ = "data";
  }
  if (auto r = ProcessVariable("GAME_RESOURCES_DIR"); r && !r->empty())
    resourcesPath_ = *r;
  else
    resourcesPath_ = GAME_DEFAULT_RESOURCES_DIR;
  auto v = ProcessVariable("GAME_VERSION");
  version_ = v && !v->empty() ? *v : GAME_BUILD_VERSION;
  auto n = ProcessVariable("GAME_PRODUCT_NAME");
  productName_ = n && !n->empty() ? *n : "RPG Game";
}

void Environment::SetCommandLineArgs(int argc, const char* const* argv) {
  args_.clear();
  // A null entry becomes an empty string, so the later arguments keep their positions.
  for (int i = 0; i < argc; ++i) args_.emplace_back(argv[i] ? argv[i] : "");
}

bool Environment::HasArg(const std::string& exact) const {
  for (auto& a : args_)
    if (a == exact) return true;
  return false;
}

std::optional<std::string> Environment::ArgValue(const std::string& prefix) const {
  // An argument equal to the prefix gives an empty string, not nullopt, so callers can tell
  // "-name=" from no such argument.
  for (auto& a : args_)
    if (a.size() >= prefix.size() && a.compare(0, prefix.size(), prefix) == 0) return a.substr(prefix.size());
  return std::nullopt;
}

std::optional<std::string> Environment::GetVariable(const std::string& name) const {
  // The stored value may itself be nullopt, put there by UnsetVariable; returning it hides a
  // variable the process does have.
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  return ProcessVariable(name);
}
void Environment::SetVariable(const std::string& name, std::string value) { overrides_[name] = std::move(value); }
void Environment::UnsetVariable(const std::string& name) { overrides_[name] = std::nullopt; }
void Environment::ClearVariable(const std::string& name) { overrides_.erase(name); }

}  // namespace platform
