#pragma once
// A provider of IArenaLocal that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/IEventManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArenaLocal : public IArenaLocal {
 public:
  int32_t arenaType() const override { return {}; }
  platform::Vector2 position() const override { return {}; }
  float cameraSize() const override { return {}; }
  int32_t ClientGetState() const override { return {}; }
};

#pragma GCC diagnostic pop
