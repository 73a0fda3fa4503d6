#pragma once
// A provider of IShopWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IShopWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullShopWindow : public IShopWindow {
 public:
  void ScrollBottom() override {}
  void ScrollQMBottom() override {}
  void ScrollToSkipAd() override {}
};

#pragma GCC diagnostic pop
