/*
 * Checks the local client scene's settings one by one and throws at the first that is wrong, so a
 * later fault shows only after the earlier ones are mended.
 */
#include "tools/e2e/LocalE2EClientConfigurationValidator.h"

#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {

void LocalE2EClientConfigurationValidator::Validate(bool isLocalHost, bool isHostModeInEditor, bool isAutoLogin,
                                                    bool runInBackground, std::string_view host, uint16_t port) {
  if (!isLocalHost) throw InvalidOperationError("GameClient_Local must enable local-host routing.");
  if (isHostModeInEditor) throw InvalidOperationError("GameClient_Local must remain a client-only Editor scene.");
  if (isAutoLogin)
    throw InvalidOperationError(
        "GameClient_Local must keep auto login disabled so the normal login action stays explicit.");
  if (!runInBackground)
    throw InvalidOperationError("GameClient_Local must run in the background for two-Editor KDR tests.");
  // Compares names, not destinations: "LocalHost" passes, a numeric loopback address does not.
  if (!TextChecks::EqualsIgnoreCase(host, "localhost"))
    throw InvalidOperationError("GameClient_Local must connect to localhost.");
  // The message spells the port out, so it must change together with kClientPort.
  if (port != kClientPort) throw InvalidOperationError("GameClient_Local must use KCP port 3000.");
}

}  // namespace Corvane::Testing
