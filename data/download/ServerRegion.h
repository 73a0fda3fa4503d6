#pragma once
// One game server entry, as the remote configuration lists them and the session picks them.
#include <cstdint>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

struct ServerRegion {
  platform::Str RegionId = platform::Str::Null();  // also the server id of the static server table
  platform::Str ServerIp = platform::Str::Null();  // an empty address makes the entry unusable
  platform::Str RegionName = platform::Str::Null();
  bool isNew = false;
  bool isHidden = false;
  uint16_t tcpPort = 3001;
  uint16_t udpPort = 3000;

  GAME_RECORD(ServerRegion, void, GAME_FIELD(RegionId), GAME_FIELD(ServerIp), GAME_FIELD(RegionName), GAME_FIELD(isNew),
              GAME_FIELD(isHidden), GAME_FIELD(tcpPort), GAME_FIELD(udpPort))
};
