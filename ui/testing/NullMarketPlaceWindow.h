#pragma once
// A provider of IMarketPlaceWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IMarketPlaceWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMarketPlaceWindow : public IMarketPlaceWindow {
 public:
};

#pragma GCC diagnostic pop
