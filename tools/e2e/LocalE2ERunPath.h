#pragma once
// Where a local end-to-end run keeps its files: one directory per run id, always inside
// "TestResults/LocalE2E" below the project root. Nothing is created on disk.
#include <string>
#include <string_view>

namespace Corvane::Testing {

class LocalE2ERunPath {
 public:
  static constexpr std::string_view RelativeRoot = "TestResults/LocalE2E";
  static constexpr std::size_t kMaxRunIdLength = 96;

  // The full path of the run's directory. Throws InvalidArgumentError naming "projectRoot" or
  // "runId".
  static std::string Build(std::string_view projectRoot, std::string_view runId);
  // Letters and digits of any script, '-', '.' and '_'; 1 to 96 characters (UTF-16 units, as the
  // harness counts them). Throws InvalidArgumentError naming "runId".
  static void ValidateRunId(std::string_view runId);
};

}  // namespace Corvane::Testing
