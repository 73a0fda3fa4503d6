#pragma once
// Short-lived UI effects (the tap hint "HandTap") spawned from the object pools of the UI effect
// group and handed back after their lifetime. An effect never catches touches: its canvas groups and
// graphics stop taking pointer hits, and its animators restart from the beginning.
//
//   UIEffectPool::SpawnHandTap(panelRect, {120, -40});
//
// The group's templates are the pools named "UIEffect/<template>" of the running context
// (platform::ObjectPools); a template without a pool spawns nothing. Main thread only.
#include <string>

#include "platform/engine/Vector.h"
#include "platform/widgets/RectTransform.h"

struct UIEffectPool {
  static constexpr const char* kPoolName = "UIEffect";
  static constexpr const char* kHandTap = "HandTap";
  static constexpr float kMinLifetime = 0.01f;

  // The pool that holds `templateName` in the effect group.
  static std::string PoolFor(const std::string& templateName) { return std::string(kPoolName) + "/" + templateName; }

  // The spawned effect under `parent`, despawned after `lifetime` seconds of scaled time (at least
  // 0.01); null without a parent, a name, a pool, or when the instance is not a UI rectangle.
  static platform::RectTransform* Spawn(const std::string& templateName, platform::RectTransform* parent,
                                        platform::Vector2 anchoredPosition, float lifetime);
  static platform::RectTransform* SpawnHandTap(platform::RectTransform* parent, platform::Vector2 anchoredPosition) {
    return Spawn(kHandTap, parent, anchoredPosition, 1);
  }
};
