#pragma once
// What the local end-to-end server writes about the session it runs, for the harness to check
// before it trusts a run.
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace Corvane::Testing {

struct LocalE2EServerSession {
  platform::Str runId = platform::Str::Null();
  platform::Str createdUtc = platform::Str::Null();  // a date and time with offset
  platform::Str scene = platform::Str::Null();
  platform::Str host = platform::Str::Null();
  platform::Str minimumEditorClientVersion = platform::Str::Null();
  platform::Str serverProjectPath = platform::Str::Null();
  platform::Str serverRunDirectory = platform::Str::Null();

  GAME_RECORD(LocalE2EServerSession, void, GAME_FIELD(runId), GAME_FIELD(createdUtc), GAME_FIELD(scene),
              GAME_FIELD(host), GAME_FIELD(minimumEditorClientVersion), GAME_FIELD(serverProjectPath),
              GAME_FIELD(serverRunDirectory))
};

}  // namespace Corvane::Testing
