#pragma once
// The 2D colliders of one context in the order they were added, kept as they are added so that the
// spatial queries never look through every component for them (each player brings many). A collider
// destroyed since reads as null until the list is swept.
#include <cstdint>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Object.h"

namespace platform {

class Collider2D;

class ColliderList {
 public:
  static ColliderList& Of(Engine& engine);

  const std::vector<Ref<Collider2D>>& colliders() const { return list_; }
  // Rises whenever entries move to other places: what holds places in the list starts afresh.
  uint64_t generation() const { return generation_; }
  // Drops the destroyed entries once the list has grown to twice what it held after the last sweep.
  // Not while the list is being walked.
  void SweepIfGrown();

 private:
  friend class GameObject;
  void Add(Collider2D* collider);

  std::vector<Ref<Collider2D>> list_;
  std::size_t sweptSize_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace platform
