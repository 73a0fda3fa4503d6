#pragma once
// A provider of IAutoDestroy that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/IAutoDestroy.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAutoDestroy : public IAutoDestroy {
 public:
  void PlayVFX() override {}
  bool SetRadiusEmitter(float startSize, float startLifetime, const platform::Vector3* position) override {
    (void)startSize, (void)startLifetime, (void)position;
    return false;
  }
  bool SetStartColor(platform::Color color) override {
    (void)color;
    return false;
  }
};

#pragma GCC diagnostic pop
