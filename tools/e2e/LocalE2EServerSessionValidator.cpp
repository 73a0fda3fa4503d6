/*
 * Checks a session record in order: present, named, right scene, localhost, client version, and
 * last its age. The age comes last because it needs the timestamp parsed and both times brought to
 * UTC.
 */
#include "tools/e2e/LocalE2EServerSessionValidator.h"

#include "core/time/DateTimeFormat.h"
#include "tools/e2e/LocalE2EServerSession.h"
#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {
namespace {

platform::DateTime AsUtc(platform::DateTime time) {
  if (time.kind == platform::DateTimeKind::Local) return time.ToUniversalTime();
  // Relabels the ticks without shifting them, so 08:00 of unspecified kind becomes 08:00 UTC.
  return platform::DateTime(time.ticks, platform::DateTimeKind::Utc);
}

}  // namespace

void LocalE2EServerSessionValidator::Validate(const LocalE2EServerSession* session, platform::DateTime nowUtc,
                                              platform::TimeSpan maximumAge, std::string_view expectedScene) {
  if (!session) throw MissingArgumentError("session");
  if (TextChecks::IsBlank(session->runId.str()))
    throw InvalidOperationError("The active Local E2E Server session has no run ID.");
  if (session->scene.IsNull() || session->scene.str() != expectedScene)
    throw InvalidOperationError("The active Local E2E Server session uses scene " + session->scene.str() +
                                " instead of " + std::string(expectedScene) + ".");
  if (session->host.IsNull() || session->host.str() != "localhost")
    throw InvalidOperationError("The Local E2E Server session must target localhost.");
  if (TextChecks::IsBlank(session->minimumEditorClientVersion.str()))
    throw InvalidOperationError("The Local E2E Server session has no minimum Editor client version.");
  platform::DateTime created;
  // A time without an offset reads with the unspecified kind, which counts as UTC here.
  if (session->createdUtc.IsNull() || !KDR::Time::TryParseLenient(session->createdUtc.str(), created))
    throw InvalidOperationError("The Local E2E Server session timestamp is invalid.");
  // Both sides go through AsUtc so that a local time and a UTC one are not subtracted with the
  // zone offset left in.
  const platform::TimeSpan age = AsUtc(nowUtc) - AsUtc(created);
  // Both ends pass: with a maximum of 10 minutes, a session exactly 10 minutes old is accepted,
  // while one created a second after now is refused.
  if (age < platform::TimeSpan::Zero() || age > maximumAge)
    throw InvalidOperationError("The Local E2E Server session is stale or from the future.");
}

}  // namespace Corvane::Testing
