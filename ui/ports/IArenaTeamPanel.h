#pragma once
// The arena team panel (`ArenaUI`, arenas/) as a window of an earlier folder embeds it: the window
// names the arena whose teams it lists, and the panel follows that arena's changes on its own.
#include <cstdint>

class IArenaTeamPanel {
 public:
  virtual ~IArenaTeamPanel() = default;
  virtual void FollowArena(int32_t arenaId) = 0;
};
