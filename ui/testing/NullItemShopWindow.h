#pragma once
// A provider of IItemShopWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IItemShopWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullItemShopWindow : public IItemShopWindow {
 public:
};

#pragma GCC diagnostic pop
