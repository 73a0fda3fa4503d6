#pragma once
// A provider of IArenaTeamPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IArenaTeamPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArenaTeamPanel : public IArenaTeamPanel {
 public:
  void FollowArena(int32_t arenaId) override { (void)arenaId; }
};

#pragma GCC diagnostic pop
