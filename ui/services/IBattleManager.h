#pragma once
// What the UI asks of the data hub (`BattleManager`): whether the game tuning values and the
// character have arrived, the server's clock and its configuration's server index.
#include <cstdint>

#include "platform/records/DateTime.h"

class IBattleManager {
 public:
  virtual ~IBattleManager() = default;
  virtual bool HasGameDataConfig() const = 0;
  virtual void ClearGameDataConfig() = 0;
  virtual bool IsCharacterLoaded() const = 0;
  virtual void SetCharacterLoaded(bool loaded) = 0;
  // The device clock plus the server's offset.
  virtual platform::DateTime CurrentTime() const = 0;
  // The server configuration's hour offset and server index.
  virtual int32_t serverOffsetTime() const = 0;
  virtual int32_t serverIndex() const = 0;
};
