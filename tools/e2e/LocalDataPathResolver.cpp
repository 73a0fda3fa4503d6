/*
 * Builds the path by text alone, without checking that the file or directory exists.
 */
#include "tools/e2e/LocalDataPathResolver.h"

#include <filesystem>

#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string LocalDataPathResolver::Resolve(std::string_view defaultFileName, std::string_view overrideDirectory) {
  if (TextChecks::IsBlank(defaultFileName))
    throw InvalidArgumentError("A local data file name is required.", "defaultFileName");
  const std::filesystem::path name{std::string(defaultFileName)};
  // Both separators are searched for by hand, since a backslash is an ordinary character in a
  // POSIX path.
  if (name.has_root_path() || defaultFileName.find_first_of("/\\") != std::string_view::npos)
    throw InvalidArgumentError("Local data paths must use a file name without directories.", "defaultFileName");
  if (TextChecks::IsBlank(overrideDirectory)) return std::string(defaultFileName);
  const std::filesystem::path directory{std::string(Trim(overrideDirectory))};
  // A relative directory is taken from the working directory: from "/work", "data/../tmp" and
  // "a.db" give "/work/tmp/a.db".
  return (std::filesystem::absolute(directory) / name).lexically_normal().string();
}

}  // namespace Corvane::Testing
