#pragma once
// A provider of IAvatarVisualHost that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAvatarVisualHost.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAvatarVisualHost : public IAvatarVisualHost {
 public:
  void ReleaseInHierarchy(platform::Transform& root) override {}
  void ReleaseAll() override {}
};

#pragma GCC diagnostic pop
