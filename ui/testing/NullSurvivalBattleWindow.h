#pragma once
// A provider of ISurvivalBattleWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISurvivalBattleWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSurvivalBattleWindow : public ISurvivalBattleWindow {
 public:
};

#pragma GCC diagnostic pop
