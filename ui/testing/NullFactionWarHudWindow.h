#pragma once
// A provider of IFactionWarHudWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IFactionWarHudWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullFactionWarHudWindow : public IFactionWarHudWindow {
 public:
  void OnNotify(int32_t notifyType, float phaseRemain) override { (void)notifyType, (void)phaseRemain; }
};

#pragma GCC diagnostic pop
