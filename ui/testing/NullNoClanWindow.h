#pragma once
// A provider of INoClanWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INoClanWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNoClanWindow : public INoClanWindow {
 public:
};

#pragma GCC diagnostic pop
