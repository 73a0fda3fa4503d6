#pragma once
// A provider of IChangeNameWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IChangeNameWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullChangeNameWindow : public IChangeNameWindow {
 public:
};

#pragma GCC diagnostic pop
