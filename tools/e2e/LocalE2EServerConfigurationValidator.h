#pragma once
// The local server scene of an end-to-end run: it makes isolated test accounts and takes quick
// logins.
#include <string_view>

namespace Corvane::Testing {

class LocalE2EServerConfigurationValidator {
 public:
  // Throws InvalidOperationError with the first rule that fails.
  static void Validate(bool canRegister, bool quickLogin, std::string_view minimumEditorClientVersion);
};

}  // namespace Corvane::Testing
