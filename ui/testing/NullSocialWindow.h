#pragma once
// A provider of ISocialWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISocialWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSocialWindow : public ISocialWindow {
 public:
  void RefreshRewardState() override {}
};

#pragma GCC diagnostic pop
