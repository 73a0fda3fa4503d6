#pragma once
// A provider of IEntityMove that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/IEntityMove.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullEntityMove : public IEntityMove {
 public:
  void InitMove(platform::Vector3 start, platform::Vector3 target, float duration,
                std::function<void(platform::GameObject&)> onDestroy) override {}
};

#pragma GCC diagnostic pop
