#pragma once
// Where a test keeps one local data file: the bare file name, or that name inside an override
// directory the caller took from "MMO_TEST_LOCAL_DATA_DIRECTORY".
#include <string>
#include <string_view>

namespace Corvane::Testing {

class LocalDataPathResolver {
 public:
  static constexpr std::string_view OverrideDirectoryEnvironmentVariable = "MMO_TEST_LOCAL_DATA_DIRECTORY";

  // Throws InvalidArgumentError naming "defaultFileName" for an empty name or one with a
  // directory in it.
  static std::string Resolve(std::string_view defaultFileName, std::string_view overrideDirectory);
};

}  // namespace Corvane::Testing
