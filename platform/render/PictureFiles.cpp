/*
 * Resolves a bare name to a PNG path, checking the disk for a downloaded file on each call but
 * answering built-in names from a map. The map is filled on the first call that gets that far and
 * again when the resources path changes. Files added later under the same path are therefore not
 * noticed.
 */
#include "platform/render/PictureFiles.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/engine/Application.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

bool PlainName(std::string_view name) {
  // The explicit length of 3 keeps the NUL character in the searched set.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string PictureFiles::Find(std::string_view name) {
  if (!PlainName(name)) return {};
  std::error_code ec;
  const std::string& data = Application::persistentDataPath();
  if (!data.empty()) {
    const fs::path downloaded = fs::path(data) / "data" / (std::string(name) + ".png");
    if (fs::is_regular_file(downloaded, ec)) return downloaded.string();
  }
  const std::string& root = Application::resourcesPath();
  if (!indexed_ || indexedRoot_ != root) {
    indexed_ = true;
    indexedRoot_ = root;
    builtIn_.clear();
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".png" && it->is_regular_file(ec)) found.push_back(it->path());
    // Directory order is unspecified; sorting first makes emplace, which keeps the earlier entry
    // for a repeated stem, choose the same file each time.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) builtIn_.emplace(p.stem().string(), p.string());
  }
  const auto it = builtIn_.find(name);
  return it == builtIn_.end() ? std::string() : it->second;
}

}  // namespace platform
