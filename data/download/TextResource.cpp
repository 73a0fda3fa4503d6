/*
 * Tries the resource name with ".txt" first and ".json" second and returns the bytes of the first
 * regular file found, unchanged.
 */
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
    // `+=` adds to the name as it stands; replace_extension would turn "a.b" into "a.txt".
    path += extension;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read resource " + path.string());
    // Read in blocks: the data tables run to megabytes.
    std::string text;
    const auto size = fs::file_size(path, ec);
    // Only saves regrowth; the loop reads to the end whatever the size was.
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw std::runtime_error("Cannot read resource " + path.string());
    return text;
  }
  return std::nullopt;
}

}  // namespace KDR::DataModels
