#pragma once
// The ports the game's own code calls (`platform::Service<I>::Get`, outside tests and test support),
// read from the source tree beside the built-in resources: the programs' port lists are checked
// against it.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine/Environment.h"

namespace called_ports {

// The source tree's root (the parent of the resources folder), with or without a running context.
inline std::filesystem::path SourceRoot() {
  return std::filesystem::path(platform::Environment().resourcesPath()).parent_path();
}

inline std::set<std::string> PortsTheCodeCalls() {
  namespace fs = std::filesystem;
  const std::regex call(R"(Service<(?:\w+::)*(I[A-Z]\w*)>::Get)");
  std::set<std::string> called;
  for (auto it = fs::recursive_directory_iterator(SourceRoot()); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (name == "build" || name == "tests" || name == "testing" || name.starts_with('.'))
        it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), call); m != std::sregex_iterator(); ++m)
      called.insert((*m)[1].str());
  }
  return called;
}

}  // namespace called_ports
