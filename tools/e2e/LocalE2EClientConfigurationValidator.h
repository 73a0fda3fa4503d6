#pragma once
// The local client scene of an end-to-end run: a plain client that logs in through the ordinary
// login action to the local server.
#include <cstdint>
#include <string_view>

namespace Corvane::Testing {

class LocalE2EClientConfigurationValidator {
 public:
  static constexpr uint16_t kClientPort = 3000;
  // Throws InvalidOperationError with the first rule that fails.
  static void Validate(bool isLocalHost, bool isHostModeInEditor, bool isAutoLogin, bool runInBackground,
                       std::string_view host, uint16_t port);
};

}  // namespace Corvane::Testing
