/*
 * Keeps one least text share for each engine context: the setter stores it, the getter reads it
 * back.
 */
#include "platform/widgets/WorldLabelRoom.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"

namespace platform {

namespace {

float& LeastWorldText() {
  static const ContextLocal<float> least;
  return least.Get();
}

}  // namespace

// The argument order turns NaN into 0 as well, since 0 < NaN is false.
void SetLeastWorldTextShare(float share) { LeastWorldText() = std::max(0.0f, share); }

float LeastWorldTextShare() { return LeastWorldText(); }

}  // namespace platform
