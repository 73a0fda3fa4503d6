#pragma once
// A provider of ILoginWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ILoginWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLoginWindow : public ILoginWindow {
 public:
};

#pragma GCC diagnostic pop
