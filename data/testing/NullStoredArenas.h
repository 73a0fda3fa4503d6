#pragma once
// A provider of IStoredArenas that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IStoredArenas.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullStoredArenas : public IStoredArenas {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::ArenaData> GetStoredArena(std::string_view id) const override {
    return {};
  }
};

#pragma GCC diagnostic pop
