#pragma once
// A provider of IShipLandWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IShipLandWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullShipLandWindow : public IShipLandWindow {
 public:
};

#pragma GCC diagnostic pop
