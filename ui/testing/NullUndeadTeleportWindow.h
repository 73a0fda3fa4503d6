#pragma once
// A provider of IUndeadTeleportWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IUndeadTeleportWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullUndeadTeleportWindow : public IUndeadTeleportWindow {
 public:
  void ViewUndeadLandPrize() override {}
};

#pragma GCC diagnostic pop
