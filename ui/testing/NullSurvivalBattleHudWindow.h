#pragma once
// A provider of ISurvivalBattleHudWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISurvivalBattleHudWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSurvivalBattleHudWindow : public ISurvivalBattleHudWindow {
 public:
  void ShowPendingNotify() override {}
};

#pragma GCC diagnostic pop
