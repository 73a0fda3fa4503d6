#pragma once
// A provider of IFactionWarUnregisterWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IFactionWarUnregisterWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullFactionWarUnregisterWindow : public IFactionWarUnregisterWindow {
 public:
};

#pragma GCC diagnostic pop
