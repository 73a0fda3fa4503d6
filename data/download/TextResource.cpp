#include "data/download/TextResource.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace KDR::DataModels {

std::optional<std::string> LoadTextResource(std::string_view name) {
  namespace fs = std::filesystem;
  fs::path base = fs::path(platform::Application::resourcesPath()) / std::string(name);
  for (const char* extension : {".txt", ".json"}) {
    fs::path path = base;
    path += extension;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read resource " + path.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
  }
  return std::nullopt;
}

}  // namespace KDR::DataModels
