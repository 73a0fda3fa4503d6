#pragma once
// The running local server session an end-to-end run talks to: named, for the expected scene, on
// the local host, and fresh.
#include <string_view>

#include "platform/records/DateTime.h"

namespace Corvane::Testing {

struct LocalE2EServerSession;

class LocalE2EServerSessionValidator {
 public:
  // `nowUtc` of local kind is converted to UTC; other kinds are taken as UTC. Throws
  // MissingArgumentError without a session, else InvalidOperationError with the first rule that
  // fails.
  static void Validate(const LocalE2EServerSession* session, platform::DateTime nowUtc, platform::TimeSpan maximumAge,
                       std::string_view expectedScene);
};

}  // namespace Corvane::Testing
