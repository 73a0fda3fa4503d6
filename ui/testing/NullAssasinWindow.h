#pragma once
// A provider of IAssasinWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAssasinWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAssasinWindow : public IAssasinWindow {
 public:
};

#pragma GCC diagnostic pop
