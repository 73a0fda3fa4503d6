#pragma once
// The window names the game's own code finds and opens windows by (every "...View" text outside
// tests, test support and the scene's own code), read from the source tree: the client's scene is
// checked to hold a window of each, so that a lookup by name never finds nothing at run time.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "apps/tests/CalledPorts.h"

namespace opened_window_names {

// Texts of that form that name no window, each with what it names.
inline const std::map<std::string, std::string>& NotWindows() {
  static const std::map<std::string, std::string> names{
      {"ClanSearchCellView", "a row of the clan search list, made under the clan manager"},
      {"OtherClanQuestCellView", "a row of the clan quest list, made under the clan window"},
      {"RequestJoinClanCellView", "a row of the join requests, made under the clan window"},
      {"CollectViews", "a step of the UI's start-up"},
      {"InitializeViews", "a step of the UI's start-up"},
      {"OpenCoreViews", "a step of the UI's start-up"},
      {"NotifyMyCharacterInfoView", "the name a side guard's warning gives its operation"},
  };
  return names;
}

// Each name and a file that names it.
inline std::map<std::string, std::string> NamesTheCodeOpens() {
  namespace fs = std::filesystem;
  const fs::path root = called_ports::SourceRoot();
  const std::regex literal(R"re("([A-Z][A-Za-z0-9_]*View[A-Za-z0-9_]*)")re");
  // The scene builds the windows under these names; the programs and the batch session compose it.
  const std::set<std::string> skipped{"build", "tests", "testing", "uiscene", "apps", "fuzz", "bench", "resources"};
  std::map<std::string, std::string> names;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (skipped.count(name) || name.starts_with('.')) it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), literal); m != std::sregex_iterator(); ++m)
      names.emplace((*m)[1].str(), fs::relative(it->path(), root).string());
  }
  return names;
}

}  // namespace opened_window_names
