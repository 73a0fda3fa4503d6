#pragma once
// A provider of IArenaMatchHud that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IArenaMatchHud.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArenaMatchHud : public IArenaMatchHud {
 public:
  void StartMatchCountdown(int32_t seconds) override { (void)seconds; }
  void StartProgressCountdown(int32_t seconds) override { (void)seconds; }
  void CloseMenuPanel() override {}
};

#pragma GCC diagnostic pop
