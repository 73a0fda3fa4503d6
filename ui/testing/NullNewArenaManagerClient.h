#pragma once
// A provider of INewArenaManagerClient that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INewArenaManagerClient.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNewArenaManagerClient : public INewArenaManagerClient {
 public:
  const IArenaProxy* TryGetProxy(int32_t arenaId) const override { return {}; }
  const KDR::DataModels::BaseModels::NewArenaConfig* GetArenaConfig(int32_t arenaId) const override {
    (void)arenaId;
    return nullptr;
  }
  std::vector<int32_t> GetArenaIds() const override { return {}; }
  bool TryGetArena(int32_t arenaId, std::string& landName) const override {
    (void)arenaId, (void)landName;
    return false;
  }
};

#pragma GCC diagnostic pop
