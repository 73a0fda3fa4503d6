#pragma once
// A provider of IArenaWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IArenaWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArenaWindow : public IArenaWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) override {}
};

#pragma GCC diagnostic pop
