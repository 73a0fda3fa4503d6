#pragma once
// A provider of ICharacterBodyStatus that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterBodyStatus.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterBodyStatus : public ICharacterBodyStatus {
 public:
  void UpdateStatus(BodyStatus status, platform::Animator* animator) override {}
  BodyStatus Status() const override { return {}; }
};

#pragma GCC diagnostic pop
