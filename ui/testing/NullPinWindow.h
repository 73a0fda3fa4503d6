#pragma once
// A provider of IPinWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPinWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPinWindow : public IPinWindow {
 public:
  void SetPendingSuccess(std::function<void()> onSuccess) override {}
};

#pragma GCC diagnostic pop
