#pragma once
// One item of the game web API's news feed. Here rather than with the web API's other records so
// that the news window and the web API's port can both name it.
#include <cstdint>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Common {

// One item of the news feed; the time members stay as the server wrote them.
struct GameNewsRecord {
  int64_t id = 0;
  platform::Str gamePrefix = platform::Str::Null();
  platform::Str serverId = platform::Str::Null();
  platform::Str type = platform::Str::Null();
  platform::Str title = platform::Str::Null();
  platform::Str summary = platform::Str::Null();
  platform::Str content = platform::Str::Null();
  platform::Str imageUrl = platform::Str::Null();
  platform::Str linkUrl = platform::Str::Null();
  platform::Str platform = platform::Str::Null();
  platform::Str version = platform::Str::Null();
  int32_t status = 0;
  platform::Str startAt = platform::Str::Null();
  platform::Str endAt = platform::Str::Null();
  int32_t priority = 0;
  platform::Str allowList = platform::Str::Null();
  platform::Str denyList = platform::Str::Null();
  platform::Str created = platform::Str::Null();
  platform::Str modified = platform::Str::Null();

  GAME_RECORD(GameNewsRecord, void, GAME_FIELD(id), GAME_FIELD(gamePrefix), GAME_FIELD(serverId), GAME_FIELD(type),
              GAME_FIELD(title), GAME_FIELD(summary), GAME_FIELD(content), GAME_FIELD(imageUrl), GAME_FIELD(linkUrl),
              GAME_FIELD(platform), GAME_FIELD(version), GAME_FIELD(status), GAME_FIELD(startAt), GAME_FIELD(endAt),
              GAME_FIELD(priority), GAME_FIELD(allowList), GAME_FIELD(denyList), GAME_FIELD(created),
              GAME_FIELD(modified))
};

}  // namespace KDR::Mmo::DataModels::Common
