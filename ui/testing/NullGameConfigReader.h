#pragma once
// A provider of IGameConfigReader that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ILoadingView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullGameConfigReader : public IGameConfigReader {
 public:
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) override {}
};

#pragma GCC diagnostic pop
