#pragma once
// What an object spawned by a configuration-driven arena carries of its spawn entry: the arena, the
// team it fights for and what killing it is worth. A plain scene component, never replicated.
#include <cstdint>

#include "platform/engine/Component.h"

class NewArenaTeamTag : public platform::Component {
 public:
  int32_t arenaId = -1;
  int32_t teamIndex = -1;
  int32_t killTeamScore = 0;
  int32_t killMemberScore = 0;

  // Back to no arena, as a pooled object leaves the arena.
  void ResetData() {
    arenaId = -1;
    teamIndex = -1;
    killTeamScore = 0;
    killMemberScore = 0;
  }
};
