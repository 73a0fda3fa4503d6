#pragma once
// A provider of IJoystick that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IJoystick.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullJoystick : public IJoystick {
 public:
  float Vertical() const override { return {}; }
  float Horizontal() const override { return {}; }
  void SetInput(float horizontal, float vertical) override {}
};

#pragma GCC diagnostic pop
