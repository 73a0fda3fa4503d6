#pragma once
// A provider of IAdFlyer that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAdFlyer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAdFlyer : public IAdFlyer {
 public:
  void SetUpAd(platform::Vector3 adTargetLocal) override {}
};

#pragma GCC diagnostic pop
