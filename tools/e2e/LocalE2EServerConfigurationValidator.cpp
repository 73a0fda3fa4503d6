/*
 * Checks three server settings in a fixed order and throws at the first that fails, so one run
 * reports one problem. A blank version counts as undeclared; any other text is accepted without
 * looking at its format.
 */
#include "tools/e2e/LocalE2EServerConfigurationValidator.h"

#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {

void LocalE2EServerConfigurationValidator::Validate(bool canRegister, bool quickLogin,
                                                    std::string_view minimumEditorClientVersion) {
  if (!canRegister)
    throw InvalidOperationError("GameServer_Local must enable account registration for isolated test identities.");
  if (!quickLogin)
    throw InvalidOperationError("GameServer_Local must enable quick login for the connected smoke journey.");
  if (TextChecks::IsBlank(minimumEditorClientVersion))
    throw InvalidOperationError("GameServer_Local must declare a minimum Editor client version.");
}

}  // namespace Corvane::Testing
