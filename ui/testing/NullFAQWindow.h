#pragma once
// A provider of IFAQWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IFAQWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullFAQWindow : public IFAQWindow {
 public:
};

#pragma GCC diagnostic pop
