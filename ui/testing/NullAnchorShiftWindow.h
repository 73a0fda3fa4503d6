#pragma once
// A provider of IAnchorShiftWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IInventoryWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAnchorShiftWindow : public IAnchorShiftWindow {
 public:
  void ChangePosAnchorRefUI(float offset) override {}
};

#pragma GCC diagnostic pop
