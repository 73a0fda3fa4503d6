#pragma once
#include "platform/engine/EngineForward.h"
// The animated avatars shown inside windows (`AvatarVisualHost`, quests/profile/), which go back to
// their pool. Reached through platform::Service<IAvatarVisualHost>::Get(), bound by the avatar pool
// group; null without avatars.

class IAvatarVisualHost {
 public:
  virtual ~IAvatarVisualHost() = default;
  virtual void ReleaseInHierarchy(platform::Transform& root) = 0;
  virtual void ReleaseAll() = 0;
};
