#pragma once
// A provider of IRoyalForceWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IRoyalForceWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullRoyalForceWindow : public IRoyalForceWindow {
 public:
};

#pragma GCC diagnostic pop
