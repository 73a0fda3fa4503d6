#pragma once
// A provider of ITooltipWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITooltipWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTooltipWindow : public ITooltipWindow {
 public:
};

#pragma GCC diagnostic pop
