#pragma once
// What a character template says its death is worth in an arena: `Score` points to an arena of type
// `ArenaTypeTarget`. Both are set with the template and never replicated, so the component carries
// no synchronised state of its own; nothing awards the score yet.
#include <cstdint>

#include "data/records/Arena.h"
#include "platform/replication/NetworkBehaviour.h"

class AddArenaScoreOnDeath : public platform::NetworkBehaviour {
 public:
  int32_t Score = 0;
  KDR::DataModels::BaseModels::ArenaType ArenaTypeTarget = KDR::DataModels::BaseModels::ArenaType::None;
};
