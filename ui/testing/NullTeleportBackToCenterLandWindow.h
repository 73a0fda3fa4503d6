#pragma once
// A provider of ITeleportBackToCenterLandWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITeleportBackToCenterLandWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTeleportBackToCenterLandWindow : public ITeleportBackToCenterLandWindow {
 public:
};

#pragma GCC diagnostic pop
