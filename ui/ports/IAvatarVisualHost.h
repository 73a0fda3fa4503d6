#pragma once
#include "platform/engine/EngineForward.h"
// The animated avatars shown inside windows (`AvatarVisualHost`, appearance/), which go back to
// their pool. Reached through platform::Service<IAvatarVisualHost>::Get(); null without avatars.

class IAvatarVisualHost {
 public:
  virtual ~IAvatarVisualHost() = default;
  virtual void ReleaseInHierarchy(platform::Transform& root) = 0;
  virtual void ReleaseAll() = 0;
};
