#pragma once
// A provider of INpcClanWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INpcClanWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNpcClanWindow : public INpcClanWindow {
 public:
};

#pragma GCC diagnostic pop
