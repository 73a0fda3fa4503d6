#pragma once
// A provider of ITeleportWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITeleportWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTeleportWindow : public ITeleportWindow {
 public:
};

#pragma GCC diagnostic pop
