#pragma once
// A provider of IWorldMapWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IWorldMapWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullWorldMapWindow : public IWorldMapWindow {
 public:
  void RefreshAreaClashMap() override {}
};

#pragma GCC diagnostic pop
