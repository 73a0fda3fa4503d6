#pragma once
// A provider of INewsGameWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INewsGameWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNewsGameWindow : public INewsGameWindow {
 public:
  bool PresentationReady() const override { return {}; }
  void RefreshLoadState() override {}
};

#pragma GCC diagnostic pop
