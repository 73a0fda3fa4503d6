#pragma once
// Command-line arguments, environment variables and the data folders, behind one accessor per engine
// context that tests can override.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Makes `path` and each folder above it that is missing, with `mode` (0700 for the folders of player
// data and keys, the default); folders that exist keep theirs. Answers an empty string, or why not.
std::string CreateFolders(const std::string& path, unsigned mode = 0700);

class Environment {
 public:
  Environment();

  const std::vector<std::string>& GetCommandLineArgs() const { return args_; }
  void SetCommandLineArgs(std::vector<std::string> args) { args_ = std::move(args); }
  void SetCommandLineArgs(int argc, const char* const* argv);
  bool HasArg(const std::string& exact) const;
  // The text after `prefix` of the first argument that starts with it ("-username=" -> "bob").
  std::optional<std::string> ArgValue(const std::string& prefix) const;

  // An override (even an empty one) hides the process environment; ClearVariable removes the override.
  std::optional<std::string> GetVariable(const std::string& name) const;
  void SetVariable(const std::string& name, std::string value);
  void UnsetVariable(const std::string& name);  // reads as absent
  void ClearVariable(const std::string& name);

  // Where the program keeps its files between runs ("GAME_DATA_DIR", else ~/.local/share/rpg-game).
  const std::string& persistentDataPath() const { return persistentDataPath_; }
  void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
  // The built-in resources ("GAME_RESOURCES_DIR", else the source tree's resources/).
  const std::string& resourcesPath() const { return resourcesPath_; }
  void SetResourcesPath(std::string path) { resourcesPath_ = std::move(path); }

  // The program's version ("GAME_VERSION", else the build's) and product name ("GAME_PRODUCT_NAME",
  // else "RPG Game").
  const std::string& version() const { return version_; }
  void SetVersion(std::string v) { version_ = std::move(v); }
  const std::string& productName() const { return productName_; }
  void SetProductName(std::string n) { productName_ = std::move(n); }

 private:
  std::vector<std::string> args_;
  std::map<std::string, std::optional<std::string>> overrides_;
  std::string persistentDataPath_;
  std::string resourcesPath_;
  std::string version_;
  std::string productName_;
};

}  // namespace platform
