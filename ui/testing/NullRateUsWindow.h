#pragma once
// A provider of IRateUsWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IRateUsWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullRateUsWindow : public IRateUsWindow {
 public:
};

#pragma GCC diagnostic pop
