#pragma once
// A provider of ICharacterCamera that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICharacterCamera.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterCamera : public ICharacterCamera {
 public:
  void FollowLocalPlayer(bool smooth, float size) override {}
  void SetMode(FlowMode mode, platform::Vector2 position, float size) override {}
  void SetOrthographicSize(float size) override {}
};

#pragma GCC diagnostic pop
